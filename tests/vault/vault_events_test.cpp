// Lexivault driven through real mouse and key events on its widgets, and its closing with
// changes a save has not yet written.
#include "tests/support/lock_holder.h"
#include "tests/support/real_events.h"
#include "tests/vault/vault_fixture.h"

#include <QTableView>
#include <optional>

namespace {

using Col = lexi::WordListModel::Column;

class VaultEventsTest : public VaultTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(VaultTest::SetUp());
        ASSERT_EQ(start(), lexi::VaultStart::Running);
        ASSERT_NO_FATAL_FAILURE(lexitest::showExposed(w));
    }
    // Types the name and password and presses Enter, which presses "打开用户知识库"; the file
    // dialog is answered with file.
    void openByKeys(const QString& name, const QString& pass, const QString& file) {
        lexitest::typeInto(w->txtUser, name);
        lexitest::typeInto(w->txtPass, pass);
        dialogs.setNextFileName(file);
        QTest::keyClick(w->txtPass, Qt::Key_Return);
    }
    QModelIndex cellA(int gridRow, int column) const {
        return w->gridAModel->index(gridRow - 1, column);
    }
    // amy's lesson 1 open with word 3 (the second row of "复习") committed by a save that
    // failed for a full disk: in memory, not in the file.
    void pendingWord() {
        openByKeys("amy", "pw", amyFile);
        ASSERT_EQ(lexitest::newBoxes(dialogs), (QStringList{kOpenWarning, kOpenFileCaption}));
        ASSERT_NE(w->myKnowLedge(), nullptr);
        lexitest::clickItem(w->TreeView1, w->TreeView1->node("Less_4"));
        lexitest::clickItem(w->TreeView2, w->TreeView2->node("User_Lesson_1"));
        QTest::mouseClick(w->comdOpenLess, Qt::LeftButton);
        ASSERT_EQ(w->OpenLessonIndex(), 1);
        lexitest::doubleClickCell(w->GridA, cellA(2, Col::English));
        {
            lexitest::FileSizeLimit full(100);
            QTest::mouseClick(w->comdSave, Qt::LeftButton);
        }
        const QStringList boxes = lexitest::newBoxes(dialogs);
        ASSERT_EQ(boxes.size(), 1);
        ASSERT_TRUE(boxes[0].startsWith(cKnowledge::kFailurePrefix)) << boxes[0].toStdString();
        ASSERT_TRUE(w->myKnowLedge()->bNeedSave());
        ASSERT_TRUE(storedWords(amyFile, 1).empty());
    }
};

} // namespace

TEST_F(VaultEventsTest, OpenByEnterThenBuildALessonWithTheMouse) {
    openByKeys("amy", "pw", amyFile);
    EXPECT_EQ(lexitest::newBoxes(dialogs), (QStringList{kOpenWarning, kOpenFileCaption}));
    ASSERT_NE(w->myKnowLedge(), nullptr);
    EXPECT_EQ(w->myKnowLedge()->UserName(), "amy");

    // The system lesson "复习" (words 7, 3, 5) and the custom lesson "第二课" from their items.
    lexitest::clickItem(w->TreeView1, w->TreeView1->node("Less_4"));
    ASSERT_EQ(columnA(Col::English), (QStringList{"word7", "word3", "word5"}));
    lexitest::clickItem(w->TreeView2, w->TreeView2->node("User_Lesson_2"));
    EXPECT_EQ(w->txtLesson->text(), "第二课");
    QTest::mouseClick(w->comdOpenLess, Qt::LeftButton);
    ASSERT_EQ(w->OpenLessonIndex(), 2);

    lexitest::doubleClickCell(w->GridA, cellA(3, Col::English));
    lexitest::doubleClickCell(w->GridA, cellA(1, Col::Chinese));
    EXPECT_EQ(w->gridBModel->cell(1, 2), "word5");
    EXPECT_EQ(w->gridBModel->cell(2, 2), "word7");
    EXPECT_EQ(w->gridBModel->cell(1, 4), "");
    QTest::mouseClick(w->comdSave, Qt::LeftButton);
    EXPECT_EQ(storedWords(amyFile, 2), (std::vector<int32_t>{5, 7}));
    // Shown stored at once: numbered and marked "yes".
    for (int row : {1, 2}) {
        EXPECT_EQ(w->gridBModel->cell(row, 0), QString::number(row));
        EXPECT_EQ(w->gridBModel->cell(row, 4), "yes");
    }
    EXPECT_EQ(w->gridBModel->cell(2, 2), "word7");

    // Enter in the English box searches (starts-with).
    lexitest::typeInto(w->txtEnglish, "word2");
    QTest::keyClick(w->txtEnglish, Qt::Key_Return);
    EXPECT_EQ(w->gridAModel->words(), 11);
    QTest::mouseClick(w->comdCloseLess, Qt::LeftButton);
    EXPECT_EQ(w->OpenLessonIndex(), 0);
}

TEST_F(VaultEventsTest, AnAccountOpenInLexipetIsRefusedBeforeTheReminderAndTheFileDialog) {
    lexitest::LockHolder lexipet;
    ASSERT_TRUE(lexipet.start(tmp.path(), "Lexipet", amyFile));
    lexitest::typeInto(w->txtUser, "amy");
    lexitest::typeInto(w->txtPass, "pw");
    QTest::keyClick(w->txtPass, Qt::Key_Return);
    const QStringList boxes = lexitest::newBoxes(dialogs);
    ASSERT_EQ(boxes.size(), 1) << boxes.join(" | ").toStdString();
    EXPECT_TRUE(boxes[0].contains("背单词乐词仔(Lexipet)")) << boxes[0].toStdString();
    EXPECT_EQ(w->myKnowLedge(), nullptr);

    // Once Lexipet has let go, the same Enter opens it: the reminder, then the file dialog.
    lexipet.kill();
    dialogs.setNextFileName(amyFile);
    QTest::keyClick(w->txtPass, Qt::Key_Return);
    EXPECT_EQ(lexitest::newBoxes(dialogs), (QStringList{kOpenWarning, kOpenFileCaption}));
    ASSERT_NE(w->myKnowLedge(), nullptr);
}

TEST_F(VaultEventsTest, EnglishTypedIntoTheChineseBoxIsSearchedAsEnglish) {
    lexitest::typeInto(w->txtChinese, "word1");
    QTest::mouseClick(w->cmdSearchChinese, Qt::LeftButton);
    EXPECT_EQ(w->gridAModel->words(), 11) << "word1 and word10..word19";
    EXPECT_EQ(w->labLoadData->text(), "查询英文:11 个词汇");
    EXPECT_EQ(w->labLoadData->toolTip(), "中文查询框中的 [word1] 是英文,已按英文查找");
    lexitest::typeInto(w->txtEnglish, "词2");
    QTest::keyClick(w->txtEnglish, Qt::Key_Return);
    EXPECT_EQ(w->gridAModel->words(), 11) << "词2 and 词20..词29";
    EXPECT_EQ(w->labLoadData->text(), "查询中文:11 个词汇");
}

// Closing with a change an earlier save could not write: the close saves again; when that fails
// too the learner is asked whether to quit anyway.
TEST_F(VaultEventsTest, ClosingWritesWhatAFailedSaveLeftOrAsksBeforeDroppingIt) {
    struct Case {
        const char* name;
        bool diskFull; // at the close
        int answer;    // to the question: -1 none asked
        bool closed;
        std::vector<int32_t> stored;
    };
    const QByteArray original = lexitest::readBytes(amyFile);
    const Case cases[] = {
        {"working save", false, -1, true, {3}},
        {"failing save, quit anyway", true, 1, true, {}},
        {"failing save, stay", true, 0, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!w) {
            ASSERT_EQ(start(), lexi::VaultStart::Running);
            ASSERT_NO_FATAL_FAILURE(lexitest::showExposed(w));
        }
        ASSERT_NO_FATAL_FAILURE(pendingWord());
        if (c.answer >= 0)
            dialogs.setNextAnswer(c.answer == 1);
        bool closed = false;
        {
            std::optional<lexitest::FileSizeLimit> full;
            if (c.diskFull)
                full.emplace(100);
            closed = w->close();
        }
        const QStringList boxes = lexitest::newBoxes(dialogs);
        if (c.answer < 0) {
            EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
        } else {
            ASSERT_EQ(boxes.size(), 2);
            EXPECT_TRUE(boxes[0].startsWith(cKnowledge::kFailurePrefix));
            EXPECT_EQ(boxes[1], kQuitAnyway);
        }
        EXPECT_EQ(closed, c.closed);
        EXPECT_EQ(w->isVisible(), !c.closed);
        EXPECT_EQ(storedWords(amyFile, 1), c.stored);
        // What is left of the file is always whole: Lexipet logs in to it.
        cUser catalogue(folder);
        ASSERT_TRUE(catalogue.LoadUserDefine(word + "System.mdb"));
        lexi::endVault(); // the program's end, letting go of the file
        w = nullptr;
        const std::shared_ptr<cKnowledge> amy = catalogue.Login("amy", "pw");
        ASSERT_NE(amy, nullptr);
        EXPECT_EQ(amy->KnowLedgeCount(amy->GetLessIDArrInex(1), 0), int(c.stored.size()));
        lexitest::writeBytes(amyFile, original); // each case starts from the same file
    }
}
