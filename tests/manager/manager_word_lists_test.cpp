// The knowledge manager's custom lessons and word lists through real events: lessons added,
// renamed and removed, words taken out, a list imported through its report, lessons and the
// familiarity table exported and imported back, and bad input that changes nothing.
#include "manager_fixture.h"

#include "library/text_codec.h"
#include "tests/support/list_windows.h"
#include "tests/support/real_events.h"
#include "widgets/popup_menu.h"
#include "wordlists/list_reader.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>

namespace {

using Col = lexi::WordListModel::Column;
using Kind = lexi::ShownDialog::Kind;

// Runs each test with the window shown and exposed, an inflected form for word3, and the tab at
// index 2 chosen by a real click. The helpers drive menus, file dialogs and the import and export
// windows through real events, then read the knowledge base back.
class ManagerWordListsTest : public ManagerTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ManagerTest::SetUp());
        // Real mouse and key events land at on-screen positions, so the window must be shown and
        // exposed before any click.
        ASSERT_NO_FATAL_FAILURE(lexitest::showExposed(w));
        // "word3s" is an inflected form of word3 (English number 3).
        lexitest::writeForms(word, {{"word3s", 3}});
        // Tab 2 enables the lesson controls such as comdOpenLess, and the other tabs disable them.
        clickTab(2);
    }
    void TearDown() override {
        // The chooser lambda captures this, so it is cleared before the fixture goes away, even
        // when a test stopped with it still set.
        cPopupMenu::setChooser({});
        ManagerTest::TearDown();
    }
    void clickTab(int index) {
        QTabBar* bar = w->SSTab1->tabBar();
        // Clicking the tab's centre goes through the tab bar's own handling, the same path a
        // learner's click takes.
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
        ASSERT_EQ(w->SSTab1->currentIndex(), index);
    }
    void clickLesson(int id) {
        lexitest::clickItem(w->TreeView2, w->TreeView2->node("User_Lesson_" + QString::number(id)));
    }
    // The menu entry starting with text is chosen from the next menu; its entries are kept.
    void chooseFromMenu(const QString& text) {
        // The chooser picks in place of the learner: it records every entry's text in menuEntries
        // and returns the first entry whose text starts with text, or null when none does. It
        // stays installed for later menus until it is replaced or cleared in TearDown.
        cPopupMenu::setChooser([this, text](QMenu& menu, const QPoint&) -> QAction* {
            menuEntries.clear();
            QAction* chosen = nullptr;
            for (QAction* a : menu.actions()) {
                menuEntries << a->text();
                if (!chosen && a->text().startsWith(text))
                    chosen = a;
            }
            return chosen;
        });
    }
    // The words of the lesson with that name, in lesson order.
    std::vector<int32_t> wordsOf(const cKnowledge& k, const QString& name) const {
        std::vector<int32_t> words;
        const int32_t index = k.FindLessonByName(name);
        // A lesson's entries are numbered from 1 to KnowLedgeCount inclusive; the last argument is
        // 0 throughout this file.
        for (int32_t i = 1; i <= k.KnowLedgeCount(index, 0); ++i)
            words.push_back(k.KnowLedgeData(index, i, 0));
        return words;
    }
    QStringList lessonNodes() const {
        QStringList names;
        QTreeWidgetItem* lessons = w->TreeView2->node("User_Lesson");
        // When the lessons node is missing, the loop does not run and the list comes back empty.
        for (int i = 0; lessons && i < lessons->childCount(); ++i)
            names << lessons->child(i)->text(0);
        return names;
    }
    // Clicks "导入词表…" with file chosen in the file dialog; the import window, if one opened.
    lexi::ImportListDialog* startImport(const QString& file) {
        // The file name is queued before the click, so the file dialog that the button opens
        // answers with it. A file the reader refuses opens no import window, and null is returned.
        dialogs.setNextFileName(file);
        QTest::mouseClick(w->comdImport, Qt::LeftButton);
        lexi::ImportListDialog* d = lexitest::importWindow(w);
        if (d)
            lexitest::showExposed(d);
        return d;
    }
    // Imports file whole into a new lesson of that name through the window's buttons.
    void importIntoNewLesson(const QString& file, const QString& name) {
        lexi::ImportListDialog* d = startImport(file);
        ASSERT_NE(d, nullptr);
        // Only one new box may appear, the file dialog captioned '导入词表'; any other box means the
        // import was refused or asked something.
        ASSERT_EQ(lexitest::newBoxes(dialogs), QStringList{"导入词表"});
        QTest::mouseClick(d->optNewLesson, Qt::LeftButton);
        lexitest::typeInto(d->txtNewLesson, name);
        // cmdMatch moves to the report page at index 1, and cmdAdd then writes the words into the
        // new lesson.
        QTest::mouseClick(d->cmdMatch, Qt::LeftButton);
        ASSERT_EQ(d->pages->currentIndex(), 1);
        QTest::mouseClick(d->cmdAdd, Qt::LeftButton);
        // The QPointer turns null once the closed window is deleted, and flushDeletes runs that
        // pending deletion so the check can see it.
        QPointer<lexi::ImportListDialog> gone(d);
        QTest::mouseClick(d->cmdClose, Qt::LeftButton);
        lexitest::flushDeletes();
        EXPECT_TRUE(gone.isNull());
    }
    // Exports the lesson (or the familiarity table) through the window into path.
    void exportTo(const QString& what, bool csv, const QString& path) {
        dialogs.setNextFileName(path);
        QTest::mouseClick(w->comdExport, Qt::LeftButton);
        lexi::ExportListDialog* d = lexitest::exportWindow(w);
        ASSERT_NE(d, nullptr);
        lexitest::showExposed(d);
        // Items are found by prefix, so '课程: 第二课' picks that lesson's entry; the index is then
        // reached with arrow keys so the box changes as it would from the keyboard.
        const int item = d->cboWhat->findText(what, Qt::MatchStartsWith);
        ASSERT_GE(item, 0) << what.toStdString();
        d->cboWhat->setFocus();
        while (d->cboWhat->currentIndex() != item)
            QTest::keyClick(d->cboWhat,
                            d->cboWhat->currentIndex() < item ? Qt::Key_Down : Qt::Key_Up);
        QTest::mouseClick(csv ? d->optCsv : d->optFlashcard, Qt::LeftButton);
        QTest::mouseClick(d->cmdExport, Qt::LeftButton);
        // A successful export shows two boxes, the file dialog and a message naming the path; the
        // window then closes and is deleted.
        const QStringList boxes = lexitest::newBoxes(dialogs);
        ASSERT_EQ(boxes.size(), 2);
        EXPECT_EQ(boxes[0], "导出到文件");
        EXPECT_TRUE(boxes[1].contains("已导出到")) << boxes[1].toStdString();
        lexitest::flushDeletes();
        EXPECT_EQ(lexitest::exportWindow(w), nullptr);
    }

    QStringList menuEntries;
};

} // namespace

TEST_F(ManagerWordListsTest, LessonsAddedRenamedAndRemovedWithTheCoresReasonsForRefusals) {
    const QString tooLong(26, QChar(0x957F)); // 52 bytes in GBK, the field holds 50
    // The three names are refused for different reasons: length, a name lesson 1 already has, and
    // a character the name field cannot store.
    const QString refusedNames[] = {tooLong, "第一课", "smile " + QString::fromUcs4(U"\U0001F600")};
    // Answers are queued in order, each refused name and then the accepted '生词本', and a single
    // click uses them all.
    for (const QString& name : refusedNames)
        dialogs.setNextText(name);
    dialogs.setNextText("生词本");
    QTest::mouseClick(w->comdAddLess, Qt::LeftButton);

    // Each refusal tells the knowledge base's reason; the box is asked again with what was typed.
    const std::vector<lexi::ShownDialog> shown = dialogs.shown();
    // Seven dialogs appear: the first prompt, then for each refusal a message and the prompt
    // again, 1 + 3 × 2 = 7.
    ASSERT_EQ(shown.size(), 7u);
    EXPECT_EQ(shown[0].kind, Kind::EnterText);
    EXPECT_EQ(shown[0].caption, "增加课程");
    for (int i = 0; i < 3; ++i) {
        // Each refusal text is CheckLessonName's own result, and the repeated prompt is filled
        // with what was typed.
        EXPECT_EQ(shown[1 + 2 * i].text, knowledge().CheckLessonName(refusedNames[i]));
        EXPECT_EQ(shown[2 + 2 * i].value, refusedNames[i]);
    }
    EXPECT_TRUE(shown[1].text.contains("太长"));
    EXPECT_TRUE(shown[5].text.contains("不能保存的字符"));
    EXPECT_EQ(lessonNodes(), (QStringList{"第一课", "第二课", "第三课", "生词本"}));
    EXPECT_EQ(w->txtLesson->text(), "生词本");
    EXPECT_TRUE(w->labLoadData->text().startsWith("已增加课程“生词本”"));
    // The new lesson lives only in memory: bNeedSave is set while the file still holds three
    // lessons.
    EXPECT_TRUE(knowledge().bNeedSave());
    cKnowledge onDisk;
    ASSERT_TRUE(onDisk.LoadUserFile(knowledgeFile));
    EXPECT_EQ(onDisk.LessonCount(), 3) << "kept in memory until 保存知识库";

    // F2 on a lesson renames it; the box starts with its name.
    clickLesson(2);
    dialogs.setNextText("第二单元");
    // F2 opens an eighth prompt, filled with the lesson's current name.
    QTest::keyClick(w->TreeView2, Qt::Key_F2);
    ASSERT_EQ(dialogs.shown().size(), 8u);
    EXPECT_EQ(dialogs.shown().back().value, "第二课");
    EXPECT_EQ(w->TreeView2->node("User_Lesson_2")->text(0), "第二单元");
    EXPECT_EQ(w->txtLesson->text(), "第二单元");

    // The lesson's menu renames too; a name another lesson has is refused.
    chooseFromMenu("课程改名");
    // Two names are queued: the first repeats lesson 2's new name and is refused, and the second
    // is accepted for lesson 3.
    dialogs.setNextText("第二单元");
    dialogs.setNextText("复习课");
    lexitest::clickCell(w->TreeView2,
                        w->TreeView2->indexFromItem(w->TreeView2->node("User_Lesson_3")),
                        Qt::RightButton);
    // The menu lists every lesson command, and the rename entry shows its F2 shortcut after a tab.
    EXPECT_EQ(menuEntries, (QStringList{"打开课程", "课程改名\tF2", "删除课程", "增加课程",
                                        "导入词表…", "导出…"}));
    EXPECT_EQ(lexitest::newBoxes(dialogs),
              (QStringList{"课程“第三课”的新名称:", "已经有一个名为“第二单元”的课程!",
                           "课程“第三课”的新名称:"}));
    EXPECT_EQ(lessonNodes(), (QStringList{"第一课", "第二单元", "复习课", "生词本"}));

    // "删除课程" asks first; No keeps the lesson.
    clickLesson(1);
    // One stored word in lesson 1 makes the confirmation report a count of 1.
    knowledge().AddKnowLedge(1, 0, 7);
    // Answering No keeps all four lessons; the next click is answered Yes.
    dialogs.setNextAnswer(false);
    QTest::mouseClick(w->comdDeleLess, Qt::LeftButton);
    EXPECT_EQ(dialogs.texts().last(), "你要删除课程“第一课”吗?\n课程中的 1 个单词会随课程一起删除"
                                      "(词库中的单词不受影响).");
    EXPECT_EQ(knowledge().LessonCount(), 4);
    dialogs.setNextAnswer(true);
    QTest::mouseClick(w->comdDeleLess, Qt::LeftButton);
    (void)dialogs.texts();
    EXPECT_EQ(lessonNodes(), (QStringList{"第二单元", "复习课", "生词本"}));
    EXPECT_EQ(w->txtLesson->text(), "") << "the removed lesson is no longer chosen";
    // With the removed lesson no longer chosen, a third click only asks for a lesson to be chosen.
    QTest::mouseClick(w->comdDeleLess, Qt::LeftButton);
    EXPECT_EQ(dialogs.texts().last(), "请先在上面的列表中选择要删除的课程!");

    // Written with the knowledge base; the ids stay with their lessons.
    QTest::mouseClick(w->comdSaveThis, Qt::LeftButton);
    EXPECT_EQ(dialogs.texts().last(), "用户知识库保存完毕!");
    ASSERT_TRUE(onDisk.LoadUserFile(knowledgeFile));
    ASSERT_EQ(onDisk.LessonCount(), 3);
    // Positions close up after the removal but ids do not change: position 1 is now '第二单元' with id
    // 2, and '生词本' keeps id 4 at position 3.
    EXPECT_EQ(onDisk.LessonName(1), "第二单元");
    EXPECT_EQ(onDisk.LessonID(1), 2);
    EXPECT_EQ(onDisk.LessonName(3), "生词本");
    EXPECT_EQ(onDisk.LessonID(3), 4);
}

TEST_F(ManagerWordListsTest, AWordTakenOutOfTheOpenLessonByDeleteAndByItsMenu) {
    // Lesson 1 is stored as word7, word3, word5, in that order.
    for (int32_t word : {7, 3, 5})
        knowledge().AddKnowLedge(1, 0, word);
    loadSystemLesson(2); // word26..word30
    clickLesson(1);
    QTest::mouseClick(w->comdOpenLess, Qt::LeftButton);
    // Double-clicking word26 puts it in GridB as a row that is not stored, with an empty position
    // and no stored mark.
    lexitest::doubleClickCell(w->GridA, w->gridAModel->index(0, Col::English)); // word26
    ASSERT_EQ(w->gridBModel->gridRows(), 6);

    // Delete on a stored word takes it out of the lesson; the next row becomes current.
    lexitest::clickCell(w->GridB, w->gridBModel->index(1, 2));
    // Model row 1 is the second grid row, word3. Delete removes it from the knowledge base at
    // once, and word5 moves up to become current.
    QTest::keyClick(w->GridB, Qt::Key_Delete);
    EXPECT_EQ(rowB(1), (QStringList{"1", "7", "word7", "词7", "yes"}));
    EXPECT_EQ(rowB(2), (QStringList{"2", "5", "word5", "词5", "yes"}));
    EXPECT_EQ(rowB(3), (QStringList{"", "26", "word26", "词26", ""}));
    EXPECT_EQ(w->GridB->currentIndex().row(), 1);
    EXPECT_EQ(knowledge().KnowLedgeCount(1, 0), 2);
    // The status names the lesson and the word, and says the file changes only when the knowledge
    // base is saved.
    EXPECT_EQ(w->labLoadData->text(), "已从课程“第一课”中删除“word3” (保存知识库后写入文件)");

    // The menu on the word only put on screen takes it off the screen.
    chooseFromMenu("从课程中删除");
    // Right-clicking word26 offers a single entry naming the word, with Del as its shortcut.
    // Choosing it removes only the on-screen row and leaves both stored words.
    lexitest::clickCell(w->GridB, w->gridBModel->index(2, 2), Qt::RightButton);
    EXPECT_EQ(menuEntries, QStringList{"从课程中删除“word26”\tDel"});
    EXPECT_EQ(w->gridBModel->gridRows(), 3);
    EXPECT_EQ(w->OpenLessonWordCount(), 2);
    // Saving the lesson keeps the stored count at 2, because word26 was never stored.
    QTest::mouseClick(w->comdSave, Qt::LeftButton);
    EXPECT_EQ(knowledge().KnowLedgeCount(1, 0), 2);

    // With the familiarity list in GridB, Delete takes nothing out.
    w->GridBMode = frmKnowLedge::GridBFamiliarity;
    lexitest::clickCell(w->GridB, w->gridBModel->index(0, 2));
    QTest::keyClick(w->GridB, Qt::Key_Delete);
    EXPECT_EQ(knowledge().KnowLedgeCount(1, 0), 2);
}

TEST_F(ManagerWordListsTest, AListImportedThroughItsReportIntoANewLesson) {
    const QString list = tmp.path() + "/cet words.csv";
    // Rows: a header, word1, WORD2 in another case, the inflected form word3s, nosuch, word1
    // again, and a 200-letter line that the reader skips. That makes 5 words read and 1 line left
    // out.
    lexitest::writeFile(list, "\xEF\xBB\xBF英文,中文\nword1,词一\nWORD2,词二\nword3s,词三\n"
                              "nosuch,没有\nword1,重复\n" +
                                  QByteArray(200, 'a') + ",太长\n");
    lexi::ImportListDialog* d = startImport(list);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(lexitest::newBoxes(dialogs), QStringList{"导入词表"});
    EXPECT_TRUE(
        d->labRead->text().startsWith("读作CSV (UTF-8 (BOM)),单词在第1列“英文”,第一行是列名"))
        << d->labRead->text().toStdString();
    EXPECT_TRUE(d->labRead->text().contains("5个单词,1行没有读入"));
    EXPECT_TRUE(d->optNewLesson->isChecked());
    // The new lesson's default name is the file name without its extension.
    EXPECT_EQ(d->txtNewLesson->text(), "cet words");

    // The second column read as the words instead finds none of them.
    d->spinColumn->setFocus();
    // Two steps up read column 2 as the words, and two steps down bring the box back to 0.
    QTest::keyClick(d->spinColumn, Qt::Key_Up);
    QTest::keyClick(d->spinColumn, Qt::Key_Up);
    EXPECT_TRUE(d->labRead->text().contains("单词在第2列“中文”"));
    QTest::keyClick(d->spinColumn, Qt::Key_Down);
    QTest::keyClick(d->spinColumn, Qt::Key_Down);
    EXPECT_EQ(d->spinColumn->value(), 0);

    lexitest::typeInto(d->txtNewLesson, "我的词表");
    QTest::mouseClick(d->cmdMatch, Qt::LeftButton);
    ASSERT_EQ(d->pages->currentIndex(), 1);
    // The counts are 3 found (word1 twice and WORD2), 1 found through its base form, 1 not found
    // and 1 skipped line.
    EXPECT_EQ(d->tabReport->tabText(0), "找到 (3)");
    EXPECT_EQ(d->tabReport->tabText(1), "按原形找到 (1)");
    EXPECT_EQ(d->tabReport->tabText(2), "没有找到 (1)");
    EXPECT_EQ(d->tabReport->tabText(3), "没有读入的行 (1)");
    const auto row = [](QTableView* grid, int r) {
        QStringList cells;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            cells << grid->model()->index(r, c).data().toString();
        return cells;
    };
    EXPECT_EQ(row(d->gridMatched, 1), (QStringList{"3", "WORD2", "word2"}));
    EXPECT_EQ(row(d->gridByBase, 0), (QStringList{"4", "word3s", "word3"}));
    EXPECT_EQ(row(d->gridNotFound, 0), (QStringList{"5", "nosuch", "词库中没有"}));
    EXPECT_EQ(row(d->gridSkipped, 0).value(0), "7");
    // The 4 words to add are the 3 found plus the 1 found by its base form.
    EXPECT_TRUE(d->labSummary->text().contains("找到的4个单词将加入新课程“我的词表”"));

    // The words not found saved as text.
    const QString notFound = tmp.path() + "/not found.txt";
    dialogs.setNextFileName(notFound);
    QTest::mouseClick(d->cmdSaveNotFound, Qt::LeftButton);
    // The file dialog offers the list's name with '-未找到' added, in the same folder. The queued
    // answer picks another path, and that file gets the one word not found.
    EXPECT_EQ(dialogs.shown()[dialogs.shown().size() - 2].text,
              tmp.path() + "/cet words-未找到.txt");
    EXPECT_TRUE(dialogs.texts().last().startsWith("1个没有找到的词已保存到"));
    EXPECT_EQ(lexitest::readFile(notFound), "nosuch\n");

    // Nothing changed before "加入课程".
    EXPECT_EQ(knowledge().LessonCount(), 3);
    EXPECT_FALSE(knowledge().bNeedSave());
    // Adding gives word numbers 1, 2 and 3. The repeated word1 counts as already in the lesson, so
    // 3 are added and 1 is reported as present.
    QTest::mouseClick(d->cmdAdd, Qt::LeftButton);
    EXPECT_EQ(wordsOf(knowledge(), "我的词表"), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_TRUE(d->labSummary->text().contains("课程“我的词表”加入3个单词,1个已经在课程中"));
    // Add is disabled after one use, and cmdClose now reads '关闭'.
    EXPECT_FALSE(d->cmdAdd->isEnabled());
    EXPECT_EQ(d->cmdClose->text(), "关闭");
    EXPECT_EQ(lessonNodes().last(), "我的词表");
    EXPECT_EQ(w->txtLesson->text(), "我的词表");
    EXPECT_TRUE(w->labLoadData->text().startsWith("课程“我的词表”加入3个单词"));
    QTest::mouseClick(d->cmdClose, Qt::LeftButton);
    lexitest::flushDeletes();
    EXPECT_EQ(lexitest::importWindow(w), nullptr);
}

TEST_F(ManagerWordListsTest, AnImportIntoTheOpenLessonShowsThereAtOnce) {
    // Lesson 2 already holds word9, so of word9, word10 and word11 only the last two are new; the
    // lines mix LF and CRLF endings.
    knowledge().AddKnowLedge(2, 0, 9);
    clickLesson(2);
    QTest::mouseClick(w->comdOpenLess, Qt::LeftButton);
    const QString list = tmp.path() + "/more.txt";
    lexitest::writeFile(list, "word9\nword10\r\nword11\n");
    lexi::ImportListDialog* d = startImport(list);
    ASSERT_NE(d, nullptr);
    (void)dialogs.texts();
    // The open lesson is the one offered.
    EXPECT_TRUE(d->optExistingLesson->isChecked());
    EXPECT_EQ(d->cboLesson->currentText(), "第二课");
    EXPECT_FALSE(d->spinColumn->isEnabled()) << "one word a line has no columns";
    QTest::mouseClick(d->cmdMatch, Qt::LeftButton);
    QTest::mouseClick(d->cmdAdd, Qt::LeftButton);
    // GridB changes at once: word11 is the third row, after word9 and word10.
    EXPECT_EQ(rowB(3), (QStringList{"3", "11", "word11", "词11", "yes"}));
    // labEnglish keeps the count from when the lesson was opened.
    EXPECT_EQ(w->labEnglish->text(), "用户自定义课程: 个数:1") << "the count as opened";
    QTest::mouseClick(d->cmdClose, Qt::LeftButton);
}

TEST_F(ManagerWordListsTest, ExportedLessonsAndFamiliarityComeBackTheSame) {
    // Lesson 2 gets 9, 4, 27, 3 in that order, and two words get familiarity entries, 12 first and
    // then 5; the round trips must keep both orders.
    for (int32_t word : {9, 4, 27, 3})
        knowledge().AddKnowLedge(2, 0, word);
    knowledge().AddIKnow(12, 0, 30);
    knowledge().AddIKnow(5, 0, 10);
    clickLesson(2);
    const QString csv = tmp.path() + "/第二课.csv";
    ASSERT_NO_FATAL_FAILURE(exportTo("课程: 第二课", true, csv));
    // The CSV starts with a UTF-8 byte-order mark and a header row.
    EXPECT_TRUE(lexitest::readFile(csv).startsWith("\xEF\xBB\xBF英文,音标,中文"));
    const QString cards = tmp.path() + "/cards.txt";
    ASSERT_NO_FATAL_FAILURE(exportTo("课程: 第二课", false, cards));
    EXPECT_TRUE(lexitest::readFile(cards).startsWith("#separator:tab"));
    const QString table = tmp.path() + "/familiarity.csv";
    ASSERT_NO_FATAL_FAILURE(exportTo("单词熟悉程度表", true, table));

    // Each exported file is imported into its own new lesson, and each lesson must hold the
    // exported words in the same order.
    ASSERT_NO_FATAL_FAILURE(importIntoNewLesson(csv, "往返CSV"));
    ASSERT_NO_FATAL_FAILURE(importIntoNewLesson(cards, "往返卡片"));
    ASSERT_NO_FATAL_FAILURE(importIntoNewLesson(table, "熟悉的词"));
    (void)dialogs.texts();
    const std::vector<int32_t> lesson{9, 4, 27, 3};
    EXPECT_EQ(wordsOf(knowledge(), "往返CSV"), lesson);
    EXPECT_EQ(wordsOf(knowledge(), "往返卡片"), lesson);
    EXPECT_EQ(wordsOf(knowledge(), "熟悉的词"), (std::vector<int32_t>{12, 5}));
}

TEST_F(ManagerWordListsTest, BadListsAreRefusedWithTheReaderReasonAndChangeNothing) {
    // The same text is stored in UTF-8 and then in GBK, so no single encoding reads the whole
    // file.
    QByteArray mixed = "word1\n" + QString("中文").toUtf8() + "\n";
    mixed += lexi::gbkEncode("中文");
    mixed += "\n";
    const struct {
        const char* name;
        QByteArray bytes;
        qint64 size = -1; // a sparse file of that size instead
    } cases[] = {
        {"binary", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
        {"empty", QByteArray()},
        {"huge", QByteArray(), 17 * 1024 * 1024},
        {"mixed encodings", mixed},
        {"one line of 100 000 characters", QByteArray(100000, 'a')},
    };
    for (const auto& c : cases) {
        const QString file = tmp.path() + "/" + c.name + ".txt";
        lexitest::writeFile(file, c.bytes);
        // Resizing makes a 17 MiB sparse file without writing that much data.
        if (c.size >= 0) {
            ASSERT_TRUE(QFile::resize(file, c.size));
        }
        // The reader is called first to get its own message, and the window must show exactly that
        // message after the file name.
        const lexi::WordListRead read = lexi::readWordListFile(file);
        ASSERT_FALSE(read.ok) << c.name;
        // A refused file opens no import window, and the only boxes are the file dialog and the
        // refusal.
        EXPECT_EQ(startImport(file), nullptr) << c.name;
        EXPECT_EQ(
            lexitest::newBoxes(dialogs),
            (QStringList{"导入词表", "不能导入“" + QString(c.name) + ".txt”:\n" + read.message}))
            << c.name;
    }
    // None of the five refusals touched the knowledge base.
    EXPECT_EQ(knowledge().LessonCount(), 3);
    EXPECT_FALSE(knowledge().bNeedSave());

    // A name too long for the lesson's field is refused before matching, with the reason.
    const QString list = tmp.path() + "/words.txt";
    lexitest::writeFile(list, "word1\n");
    lexi::ImportListDialog* d = startImport(list);
    ASSERT_NE(d, nullptr);
    (void)dialogs.texts();
    // Thirty of one CJK character are more than the lesson name field holds, so CheckLessonName's
    // message appears and matching stays on page 0.
    const QString tooLong(30, QChar(0x8BCD));
    lexitest::typeInto(d->txtNewLesson, tooLong);
    QTest::mouseClick(d->cmdMatch, Qt::LeftButton);
    EXPECT_EQ(lexitest::newBoxes(dialogs), QStringList{knowledge().CheckLessonName(tooLong)});
    EXPECT_EQ(d->pages->currentIndex(), 0);
    // A format the file is not refuses it in the window: nothing to match.
    d->cboFormat->setFocus();
    // The format box is stepped to index 2 by key presses. The file is then rewritten with an
    // unmatched quote, and readAgain rereads it under that format.
    while (d->cboFormat->currentIndex() != 2)
        QTest::keyClick(d->cboFormat, Qt::Key_Down);
    lexitest::writeFile(list, "\"word1\n");
    d->readAgain();
    // A failed read disables matching and shows the reader's message in labRead.
    EXPECT_FALSE(d->cmdMatch->isEnabled());
    EXPECT_EQ(d->labRead->text(), d->listRead().message);
    QTest::mouseClick(d->cmdCancel, Qt::LeftButton);
    // Cancel leaves the lessons and the save flag as they were.
    EXPECT_EQ(knowledge().LessonCount(), 3);
    EXPECT_FALSE(knowledge().bNeedSave());
}

TEST_F(ManagerWordListsTest, AFullDiskKeepsTheOldFilesAndSaysWhy) {
    knowledge().AddKnowLedge(1, 0, 4);
    clickLesson(1);
    const QString csv = tmp.path() + "/old.csv";
    lexitest::writeFile(csv, "old contents\n");
    dialogs.setNextFileName(csv);
    QTest::mouseClick(w->comdExport, Qt::LeftButton);
    lexi::ExportListDialog* d = lexitest::exportWindow(w);
    ASSERT_NE(d, nullptr);
    {
        // FileSizeLimit caps file writes while it is in scope. Ten bytes are too few for the
        // export, which must fail and leave the old file whole.
        lexitest::FileSizeLimit full(10);
        QTest::mouseClick(d->cmdExport, Qt::LeftButton);
    }
    const QStringList boxes = lexitest::newBoxes(dialogs);
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_TRUE(boxes[1].startsWith("导出失败,文件“" + csv + "”没有写成:"))
        << boxes[1].toStdString();
    EXPECT_EQ(lexitest::readFile(csv), "old contents\n");
    // The export window stays open after the failure so the export can be tried again.
    EXPECT_NE(lexitest::exportWindow(w), nullptr) << "the window stays for another try";
    QTest::mouseClick(d->cmdCancel, Qt::LeftButton);

    const QString list = tmp.path() + "/list.txt";
    lexitest::writeFile(list, "nosuch\nword2\n");
    lexi::ImportListDialog* i = startImport(list);
    ASSERT_NE(i, nullptr);
    QTest::mouseClick(i->cmdMatch, Qt::LeftButton);
    dialogs.setNextFileName(tmp.path() + "/nf.txt");
    {
        // A 3-byte cap makes the not-found save fail too, and no file is left behind.
        lexitest::FileSizeLimit full(3);
        QTest::mouseClick(i->cmdSaveNotFound, Qt::LeftButton);
    }
    EXPECT_TRUE(dialogs.texts().last().startsWith("没有找到的词没有保存:"));
    EXPECT_FALSE(QFile::exists(tmp.path() + "/nf.txt"));
    QTest::mouseClick(i->cmdClose, Qt::LeftButton);
}
