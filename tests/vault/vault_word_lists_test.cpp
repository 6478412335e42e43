// Lexivault's custom lessons and word lists through real events: every change reaches the
// knowledge file at once, as the lessons' other changes do there; a save that fails keeps the
// change in memory and says why.
#include "tests/support/list_windows.h"
#include "tests/support/real_events.h"
#include "tests/vault/vault_fixture.h"
#include "widgets/popup_menu.h"

#include <QAction>
#include <QMenu>
#include <QStackedWidget>
#include <QTableView>

namespace {

using Col = lexi::WordListModel::Column;

// The window is shown and exposed so that real mouse and key events reach it. The forms file maps
// word3s to word 3, which the import relies on.
class VaultWordListsTest : public VaultTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(VaultTest::SetUp());
        ASSERT_EQ(start(), lexi::VaultStart::Running);
        ASSERT_NO_FATAL_FAILURE(lexitest::showExposed(w));
        lexitest::writeForms(word, {{"word3s", 3}});
    }
    void TearDown() override {
        // Clearing the chooser keeps one test's menu choice from answering a later test's popup.
        cPopupMenu::setChooser({});
        VaultTest::TearDown();
    }
    // Lesson names are read from a fresh cKnowledge loaded from the file, so they show what was
    // written, not what is in memory. Ids run from 1 to LessonCount.
    static QStringList lessonsOnDisk(const QString& file) {
        cKnowledge k;
        EXPECT_TRUE(k.LoadUserFile(file));
        QStringList names;
        for (int32_t i = 1; i <= k.LessonCount(); ++i)
            names << k.LessonName(i);
        return names;
    }
    void clickLesson(int id) {
        lexitest::clickItem(w->TreeView2, w->TreeView2->node("User_Lesson_" + QString::number(id)));
    }
};

} // namespace

TEST_F(VaultWordListsTest, NothingToWorkOnBeforeAKnowledgeBaseIsOpen) {
    // Before any knowledge base is open, each of the five buttons shows the same single box.
    for (QPushButton* b :
         {w->comdAddLess, w->comdDeleLess, w->comdRenameLess, w->comdImport, w->comdExport}) {
        QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_EQ(lexitest::newBoxes(dialogs), QStringList{"请先打开用户知识库!"})
            << b->objectName().toStdString();
    }
}

TEST_F(VaultWordListsTest, LessonsAddedRenamedAndRemovedAreWrittenAtOnce) {
    open("amy", "pw", amyFile);
    dialogs.setNextText("生词本");
    // The added lesson goes to the end, after the three existing ones, and is in the file at once.
    QTest::mouseClick(w->comdAddLess, Qt::LeftButton);
    EXPECT_EQ(lexitest::newBoxes(dialogs), QStringList{"课程名称(最多25个汉字或50个字母):"});
    EXPECT_EQ(lessonsOnDisk(amyFile), (QStringList{"第一课", "第二课", "第三课", "生词本"}));
    EXPECT_EQ(w->labEnglish->text(), "已增加课程“生词本”");
    EXPECT_EQ(w->txtLesson->text(), "生词本");

    clickLesson(1);
    dialogs.setNextText("Unit 1");
    // F2 on the chosen lesson renames it through the queued text. Deleting lesson 3 needs the Yes
    // answer queued before it.
    QTest::keyClick(w->TreeView2, Qt::Key_F2);
    (void)dialogs.texts();
    dialogs.setNextAnswer(true);
    clickLesson(3);
    QTest::mouseClick(w->comdDeleLess, Qt::LeftButton);
    (void)dialogs.texts();
    EXPECT_EQ(lessonsOnDisk(amyFile), (QStringList{"Unit 1", "第二课", "生词本"}));
    EXPECT_FALSE(w->myKnowLedge()->bNeedSave());

    // A full disk keeps the change in memory and says so; the next change writes both.
    {
        // With the limit in place the rename fails. The two boxes are the name prompt and the
        // failure. The label notes that nothing was written, the file keeps its old names and
        // bNeedSave is set.
        lexitest::FileSizeLimit full(100);
        dialogs.setNextText("Unit 2");
        clickLesson(2);
        QTest::mouseClick(w->comdRenameLess, Qt::LeftButton);
    }
    const QStringList boxes = lexitest::newBoxes(dialogs);
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_TRUE(boxes[1].startsWith(cKnowledge::kFailurePrefix)) << boxes[1].toStdString();
    EXPECT_EQ(w->labEnglish->text(), "课程“第二课”改名为“Unit 2” (没有写入文件)");
    EXPECT_EQ(lessonsOnDisk(amyFile), (QStringList{"Unit 1", "第二课", "生词本"}));
    EXPECT_TRUE(w->myKnowLedge()->bNeedSave());
    dialogs.setNextText("Unit 3");
    // Without the limit, this next rename writes the whole file, so lesson 2 appears on disk as
    // Unit 3.
    QTest::mouseClick(w->comdRenameLess, Qt::LeftButton);
    (void)dialogs.texts();
    EXPECT_EQ(lessonsOnDisk(amyFile), (QStringList{"Unit 1", "Unit 3", "生词本"}));
}

TEST_F(VaultWordListsTest, AWordTakenOutOfTheOpenLessonIsWrittenAtOnce) {
    open("amy", "pw", amyFile);
    // These words are added in memory only. The removal below writes the lesson, and with it the
    // remaining word 3.
    w->myKnowLedge()->AddKnowLedge(1, 0, 7);
    w->myKnowLedge()->AddKnowLedge(1, 0, 3);
    clickLesson(1);
    QTest::mouseClick(w->comdOpenLess, Qt::LeftButton);
    // The chooser answers the popup with its first action, and the right-click on the first word
    // row takes word 7 out.
    cPopupMenu::setChooser([](QMenu& menu, const QPoint&) { return menu.actions().value(0); });
    lexitest::clickCell(w->GridB, w->gridBModel->index(0, 2), Qt::RightButton);
    EXPECT_EQ(storedWords(amyFile, 1), std::vector<int32_t>{3});
    EXPECT_EQ(w->gridBModel->cell(1, 2), "word3");
    // Delete removes the remaining word, and the file's lesson is empty at once.
    QTest::keyClick(w->GridB, Qt::Key_Delete);
    EXPECT_TRUE(storedWords(amyFile, 1).empty());
    EXPECT_EQ(w->labEnglish->text(), "已从课程“第一课”中删除“word3”");
}

TEST_F(VaultWordListsTest, AListImportedIntoTheOpenLessonAndExportedBack) {
    open("amy", "pw", amyFile);
    clickLesson(2);
    QTest::mouseClick(w->comdOpenLess, Qt::LeftButton);
    const QString list = tmp.path() + "/deck.txt";
    // The list carries flashcard-export header lines and is read that way. The bold tags around
    // word12 are stripped. word3s matches word 3 through its form, and missing matches no word, so
    // 12 and 3 are added.
    lexitest::writeFile(list, "#separator:tab\n#html:true\n#columns:Front\tBack\n"
                              "<b>word12</b>\t词\nword3s\tx\nmissing\ty\n");
    dialogs.setNextFileName(list);
    QTest::mouseClick(w->comdImport, Qt::LeftButton);
    lexi::ImportListDialog* d = lexitest::importWindow(w);
    ASSERT_NE(d, nullptr);
    (void)dialogs.texts();
    EXPECT_TRUE(d->labRead->text().startsWith("读作抽认卡导出"))
        << d->labRead->text().toStdString();
    EXPECT_EQ(d->cboLesson->currentText(), "第二课");
    QTest::mouseClick(d->cmdMatch, Qt::LeftButton);
    ASSERT_EQ(d->pages->currentIndex(), 1);
    QTest::mouseClick(d->cmdAdd, Qt::LeftButton);
    EXPECT_EQ(storedWords(amyFile, 2), (std::vector<int32_t>{12, 3}));
    EXPECT_EQ(w->gridBModel->cell(2, 2), "word3") << "the open lesson shows them";
    QTest::mouseClick(d->cmdClose, Qt::LeftButton);

    const QString csv = tmp.path() + "/out.csv";
    dialogs.setNextFileName(csv);
    QTest::mouseClick(w->comdExport, Qt::LeftButton);
    lexi::ExportListDialog* e = lexitest::exportWindow(w);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->cboWhat->currentText(), "课程: 第二课 (2个单词)");
    QTest::mouseClick(e->cmdExport, Qt::LeftButton);
    const QStringList boxes = lexitest::newBoxes(dialogs);
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[1], "课程“第二课”的2个单词已导出到“" + csv + "”");
    const QByteArray bytes = lexitest::readFile(csv);
    // The exported file starts with the UTF-8 byte-order mark.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << "a byte-order mark for spreadsheet programs";
    EXPECT_TRUE(bytes.contains("word12,")) << bytes.toStdString();

    // The name offered is the lesson's, in the folder last used, and never a file's there.
    lexitest::writeFile(tmp.path() + "/第二课.csv", "the learner's own list\n");
    // A null answer leaves the export dialog with the name it offered. Since 第二课.csv already
    // exists in the last-used folder, " (2)" is added, so an existing file is never offered.
    dialogs.setNextFileName(QString());
    QTest::mouseClick(w->comdExport, Qt::LeftButton);
    e = lexitest::exportWindow(w);
    ASSERT_NE(e, nullptr);
    QTest::mouseClick(e->cmdExport, Qt::LeftButton);
    EXPECT_EQ(dialogs.shown().back().text, tmp.path() + "/第二课 (2).csv");
    (void)dialogs.texts();
    QTest::mouseClick(e->cmdCancel, Qt::LeftButton);
}
