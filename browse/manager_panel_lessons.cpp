// The custom lessons the learner manages, the same in both knowledge managers: adding, renaming
// and removing a lesson, taking a word out of the open one, and the import and export windows.
#include "browse/custom_lesson_editor.h"
#include "browse/export_list_dialog.h"
#include "browse/grid_text_model.h"
#include "browse/import_list_dialog.h"
#include "browse/lesson_trees.h"
#include "browse/manager_panel.h"
#include "browse/view_events.h"
#include "knowledge/knowledge.h"
#include "platform/dialogs.h"
#include "widgets/keyed_tree.h"
#include "widgets/popup_menu.h"
#include "wordlists/library_words.h"
#include "wordlists/list_reader.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>

namespace lexi {

namespace {

// The longest text the name box takes; a name too long for the file is refused with the reason.
constexpr int kNameBoxLength = 100;

// The limit is in bytes, so a Chinese character counts as two: a kLessonNameBytes of 20 would read
// as 10 Chinese characters or 20 letters.
QString namePrompt() {
    return QStringLiteral("课程名称(最多%1个汉字或%2个字母):")
        .arg(cKnowledge::kLessonNameBytes / 2)
        .arg(cKnowledge::kLessonNameBytes);
}

// Where the file dialogs start: the folder of the last list read or written in this run, else
// the documents folder.
QString& listFolder() {
    // Static, so the folder lasts for the rest of the run and is shared by import and export;
    // comdImportClick assigns to it and the export window gets its address.
    static QString folder;
    // Filled only while empty: the documents folder when there is one that exists, else the home
    // folder.
    if (folder.isEmpty()) {
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (folder.isEmpty() || !QDir(folder).exists())
            folder = QDir::homePath();
    }
    return folder;
}

} // namespace

// GridB shows a lesson whenever one is open; subclasses may decide otherwise.
bool ManagerPanel::gridBShowsLesson() const {
    return OpenLessonIndex() > 0;
}

// Every connection uses the window as its context object, so each ends with the window; call this
// once, after the buttons, the user tree and GridB exist, or the handlers are connected twice.
void ManagerPanel::attachLessonCommands() {
    QWidget* window = panelWindow();
    QObject::connect(comdAddLess, &QPushButton::clicked, window, [this] { comdAddLessClick(); });
    QObject::connect(comdDeleLess, &QPushButton::clicked, window, [this] { comdDeleLessClick(); });
    QObject::connect(comdRenameLess, &QPushButton::clicked, window,
                     [this] { comdRenameLessClick(); });
    QObject::connect(comdImport, &QPushButton::clicked, window, [this] { comdImportClick(); });
    QObject::connect(comdExport, &QPushButton::clicked, window, [this] { comdExportClick(); });
    onKey(TreeView2, Qt::Key_F2, [this] {
        // F2 renames only a custom lesson's node, known by its key prefix, whose tag holds the
        // lesson id; any other node gives id 0 and nothing happens.
        const int32_t id = KeyedTree::key(TreeView2->currentItem()).startsWith(u"User_Lesson_")
                               ? KeyedTree::tag(TreeView2->currentItem()).toInt()
                               : 0;
        if (id > 0)
            renameLesson(id);
    });
    onRightClick(TreeView2, [this] { treeView2Menu(); });
    onKey(GridB, Qt::Key_Delete, [this] {
        if (GridB->currentIndex().isValid())
            removeLessonWord(GridB->currentIndex().row() + 1);
    });
    onRightClick(GridB, [this] { gridBMenu(); });
}

bool ManagerPanel::needKnowledge() {
    // Each lesson command starts here: without an open knowledge base the user is told and the
    // command stops.
    if (lessons_->knowledge())
        return true;
    Dialogs::inform(panelWindow(), QStringLiteral("请先打开用户知识库!"));
    return false;
}

int32_t ManagerPanel::chosenLessonIndex() const {
    const auto& k = lessons_->knowledge();
    bool isNumber = false;
    // txtLesson's tag holds a lesson id, not an index; it is checked against the knowledge base
    // and turned into the table index.
    const int32_t id = txtLesson->property("tag").toString().toInt(&isNumber);
    // A tag that is missing, not a number, not positive or an id no longer present gives 0.
    if (!k || !isNumber || id <= 0 || !k->CheckID(id))
        return 0;
    return k->GetLessIDArrInex(id);
}

void ManagerPanel::refreshUserTree() {
    const auto& k = lessons_->knowledge();
    if (!k)
        return;
    // The tree is rebuilt first; then txtLesson follows its lesson: a renamed one shows its new
    // name, a removed one clears the box and gets tag "0", which chosenLessonIndex reads as no
    // choice.
    RefreshUserLessonNodes(TreeView2, *k);
    bool isNumber = false;
    const int32_t id = txtLesson->property("tag").toString().toInt(&isNumber);
    if (!isNumber || id <= 0)
        return;
    if (k->CheckID(id)) {
        txtLesson->setText(k->LessonName(k->GetLessIDArrInex(id)));
    } else {
        txtLesson->clear();
        txtLesson->setProperty("tag", QStringLiteral("0"));
    }
}

void ManagerPanel::chooseLessonId(int32_t lessonId) {
    // Node keys are "User_Lesson_" plus the id, so id 7 is "User_Lesson_7"; an id with no node
    // leaves the choice as it was.
    if (QTreeWidgetItem* node =
            TreeView2->node(QStringLiteral("User_Lesson_") + QString::number(lessonId))) {
        TreeView2->setCurrentItem(node);
        TreeView2->scrollToItem(node);
        chooseLesson(node);
    }
}

void ManagerPanel::comdAddLessClick() {
    if (!needKnowledge())
        return;
    cKnowledge& k = *lessons_->knowledge();
    QString name;
    // The loop ends only when AddLesson gives an index above 0 or the box is cancelled; each
    // refusal shows its reason and asks again, starting from the text typed.
    for (;;) {
        const std::optional<QString> typed = Dialogs::enterText(
            panelWindow(), QStringLiteral("增加课程"), namePrompt(), name, kNameBoxLength);
        if (!typed)
            return;
        name = *typed;
        QString reason;
        if (const int32_t index = k.AddLesson(name, &reason); index > 0) {
            // The tree is rebuilt before the new lesson is chosen, since its node does not exist
            // until then.
            refreshUserTree();
            chooseLessonId(k.LessonID(index));
            lessonsChanged(QStringLiteral("已增加课程“%1”").arg(k.LessonName(index)));
            return;
        }
        // Asked again with what was typed, so a name too long can be shortened.
        Dialogs::inform(panelWindow(), reason);
    }
}

void ManagerPanel::comdDeleLessClick() {
    if (!needKnowledge())
        return;
    const int32_t index = chosenLessonIndex();
    if (index <= 0) {
        Dialogs::inform(panelWindow(), QStringLiteral("请先在上面的列表中选择要删除的课程!"));
        return;
    }
    cKnowledge& k = *lessons_->knowledge();
    const QString name = k.LessonName(index);
    if (!Dialogs::ask(panelWindow(),
                      QStringLiteral("你要删除课程“%1”吗?\n课程中的 %2 个单词会随课程一起删除"
                                     "(词库中的单词不受影响).")
                          .arg(name)
                          .arg(k.KnowLedgeCount(index, 0))))
        return;
    // A failed RemoveLesson ends the command with the tree and the choice left as they were and no
    // message.
    if (!k.RemoveLesson(index))
        return;
    refreshUserTree();
    lessonsChanged(QStringLiteral("已删除课程“%1”").arg(name));
}

void ManagerPanel::comdRenameLessClick() {
    if (!needKnowledge())
        return;
    const int32_t index = chosenLessonIndex();
    if (index <= 0) {
        Dialogs::inform(panelWindow(), QStringLiteral("请先在上面的列表中选择要改名的课程!"));
        return;
    }
    // The index is turned back into an id, as renameLesson takes ids, like F2 and the tree menu
    // give.
    renameLesson(lessons_->knowledge()->LessonID(index));
}

void ManagerPanel::renameLesson(int32_t lessonId) {
    if (!needKnowledge())
        return;
    cKnowledge& k = *lessons_->knowledge();
    // An id no longer in the knowledge base ends the command without a message.
    const int32_t index = k.CheckID(lessonId) ? k.GetLessIDArrInex(lessonId) : 0;
    if (index <= 0)
        return;
    const QString old = k.LessonName(index);
    QString name = old;
    for (;;) {
        const std::optional<QString> typed =
            Dialogs::enterText(panelWindow(), QStringLiteral("课程改名"),
                               QStringLiteral("课程“%1”的新名称:").arg(old), name, kNameBoxLength);
        // Cancelling, or keeping the old name apart from spaces at either end, ends without a
        // change; any other text is tried, and a refusal shows its reason and asks again with that
        // text.
        if (!typed || typed->trimmed() == old)
            return;
        name = *typed;
        QString reason;
        if (k.RenameLesson(index, name, &reason)) {
            refreshUserTree();
            lessonsChanged(QStringLiteral("课程“%1”改名为“%2”").arg(old, k.LessonName(index)));
            return;
        }
        Dialogs::inform(panelWindow(), reason);
    }
}

void ManagerPanel::removeLessonWord(int gridRow) {
    // Acts only while GridB shows the open lesson and gridRow, 1-based, is one of its word rows.
    if (!gridBShowsLesson() || !lessons_->isWordRow(gridRow))
        return;
    QString english;
    const CustomLessonEditor::Removed removed = lessons_->removeWord(gridRow, &english);
    if (removed == CustomLessonEditor::Removed::Nothing)
        return;
    // rows is gridRows() less one, read after the removal; the current index goes to gridRow, or
    // to row rows when gridRow is past it, less one for the view. Example: gridRow 5 with rows 4
    // selects view row 3; with rows 0 nothing is selected.
    const int rows = gridBModel->gridRows() - 1;
    if (rows > 0)
        GridB->setCurrentIndex(gridBModel->index(std::min(gridRow, rows) - 1, 1));
    const cKnowledge& k = *lessons_->knowledge();
    const QString lesson = k.LessonName(OpenLessonIndex());
    // A word only put on screen was never in the lesson: nothing to keep.
    if (removed == CustomLessonEditor::Removed::Stored)
        lessonsChanged(QStringLiteral("已从课程“%1”中删除“%2”").arg(lesson, english));
}

void ManagerPanel::treeView2Menu() {
    if (!lessons_->knowledge())
        return;
    QTreeWidgetItem* node = TreeView2->currentItem();
    // A custom lesson's node also becomes the chosen lesson, so open, rename, remove and export
    // act on it; any other node gets only add, import and export.
    const bool lessonNode = KeyedTree::key(node).startsWith(u"User_Lesson_");
    if (lessonNode)
        chooseLesson(node);
    enum Action { Open, Rename, Remove, Add, Import, Export };
    std::vector<std::pair<Action, QString>> items;
    if (lessonNode)
        items = {{Open, QStringLiteral("打开课程")},
                 {Rename, QStringLiteral("课程改名\tF2")},
                 {Remove, QStringLiteral("删除课程")}};
    items.push_back({Add, QStringLiteral("增加课程")});
    items.push_back({Import, QStringLiteral("导入词表…")});
    items.push_back({Export, QStringLiteral("导出…")});
    QStringList texts;
    for (const auto& item : items)
        texts << item.second;
    cPopupMenu menu;
    const int32_t chosen = menu.Popup(texts);
    // Popup gives a 1-based position in texts; anything outside 1 to items.size(), such as a
    // dismissed menu, does nothing. Example: on a lesson node 4 is add, on any other node 1 is.
    if (chosen < 1 || chosen > static_cast<int32_t>(items.size()))
        return;
    switch (items[static_cast<size_t>(chosen - 1)].first) {
    case Open:
        comdOpenLess->click();
        break;
    case Rename:
        // Rename is listed only on a lesson node, whose tag holds the id.
        renameLesson(KeyedTree::tag(node).toInt());
        break;
    case Remove:
        comdDeleLessClick();
        break;
    case Add:
        comdAddLessClick();
        break;
    case Import:
        comdImportClick();
        break;
    case Export:
        comdExportClick();
        break;
    }
}

void ManagerPanel::gridBMenu() {
    const int gridRow = GridB->currentIndex().row() + 1;
    if (!gridBShowsLesson() || !lessons_->isWordRow(gridRow))
        return;
    cPopupMenu menu;
    const QString english = gridBModel->cell(gridRow, 2);
    // The menu names the word by column 2's text, or by column 1's when that is empty.
    const QString word = english.isEmpty() ? gridBModel->cell(gridRow, 1) : english;
    if (menu.Popup({QStringLiteral("从课程中删除“%1”\tDel").arg(word)}) == 1)
        removeLessonWord(gridRow);
}

void ManagerPanel::comdImportClick() {
    if (!needKnowledge())
        return;
    const QString file =
        Dialogs::openFile(panelWindow(), QStringLiteral("导入词表"), listFolder(),
                          QStringLiteral("单词表 (*.txt *.csv *.tsv *.tab);;所有文件 (*)"));
    if (file.isEmpty())
        return;
    // The folder is remembered even when the file then proves unreadable.
    listFolder() = QFileInfo(file).absolutePath();
    // A file that is no word list at all (not text, empty, too big) is told before any window.
    WordListRead read = readWordListFile(file);
    if (!read.ok) {
        Dialogs::inform(
            panelWindow(),
            QStringLiteral("不能导入“%1”:\n%2").arg(QFileInfo(file).fileName(), read.message));
        return;
    }
    // The file's read result is moved into the window; its imported signal, connected with the
    // window as context, is handled by importedInto.
    auto* dialog = new ImportListDialog(panelWindow(), lessons_->knowledge(),
                                        LibraryPaths::fromCatalogue(*catalogue_), file,
                                        std::move(read), chosenLessonIndex());
    QObject::connect(
        dialog, &ImportListDialog::imported, panelWindow(),
        [this](int32_t index, const QString& message) { importedInto(index, message); });
    dialog->open();
}

void ManagerPanel::importedInto(int32_t lessonIndex, const QString& message) {
    const auto& k = lessons_->knowledge();
    if (!k)
        return;
    // The tree is refreshed first so an imported lesson's node exists. Import into the open lesson
    // reloads GridB when it shows that lesson; into another while none is open, that lesson
    // becomes the chosen one; while another is open the choice stays.
    refreshUserTree();
    if (lessonIndex == OpenLessonIndex()) {
        if (gridBShowsLesson())
            lessons_->showLesson();
    } else if (OpenLessonIndex() <= 0) {
        chooseLessonId(k->LessonID(lessonIndex));
    }
    lessonsChanged(message);
}

void ManagerPanel::comdExportClick() {
    if (!needKnowledge())
        return;
    // The open lesson is preselected before the chosen one, and the window gets the shared folder
    // by address.
    auto* dialog = new ExportListDialog(
        panelWindow(), lessons_->knowledge(), LibraryPaths::fromCatalogue(*catalogue_),
        OpenLessonIndex() > 0 ? OpenLessonIndex() : chosenLessonIndex(), &listFolder());
    dialog->open();
}

} // namespace lexi
