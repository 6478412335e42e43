// The password change, saving and closing, and opening from the study window.
#include "manager_fixture.h"

#include "state/study_settings.h"
#include "study/word_grid_model.h"
#include "study/word_position.h"
#include "study/word_study.h"
#include "tests/support/trace_log.h"

#include <QFile>
#include <QTimer>

namespace msg = lexi::account_messages;

// Every refused case must show exactly its dialogs, leave nothing to save and keep the fixture's
// password "pw".
TEST_F(ManagerTest, PasswordChangePaths) {
    struct Case {
        QString password, check;
        QStringList shown;
    };
    // txtUser holds the new password and txtPass its repetition; a whitespace-only repetition
    // counts as empty.
    const Case refused[] = {
        {"", "abc", {"密码不能为空!"}},
        {"abc", "   ", {"密码不能为空!"}},
        {"abc", "abd", {}}, // mismatch: silently ignored
        {"密码密码密码", "密码密码密码", {msg::kPasswordTooLong}},
        {"a\tb", "a\tb", {msg::kPasswordNotAllowed}},
        {"ab😀", "ab😀", {msg::kNotGbk}},
    };
    for (const Case& c : refused) {
        w->txtUser->setText(c.password);
        w->txtPass->setText(c.check);
        // A fresh script per case, so texts() holds only the dialogs of this click.
        lexitest::CheckedDialogScript script;
        w->cmdModifyPassWordClick();
        EXPECT_EQ(script.texts(), c.shown) << c.password.toStdString();
        EXPECT_FALSE(knowledge().bNeedSave());
        EXPECT_EQ(lexi::app().CurrentUser.Password, "pw");
    }

    lexitest::TraceLog log;
    // The spaces around " new1 " are dropped before comparing with "new1", and "new1" is what is
    // stored.
    w->txtUser->setText(" new1 ");
    w->txtPass->setText("new1");
    w->cmdModifyPassWordClick();
    EXPECT_EQ(dialogs.texts(), QStringList{"密码修改成功,保存才能生效!"});
    EXPECT_TRUE(knowledge().bNeedSave());
    EXPECT_TRUE(knowledge().Login("amy", "new1"));
    EXPECT_EQ(lexi::app().CurrentUser.Password, "new1");
    // No trace line may contain the new password.
    for (const QString& line : log.lines())
        EXPECT_FALSE(line.contains("new1")) << line.toStdString();

    // Closing without saving keeps it in memory only; the file still has the old one.
    w->comdNoSaveExitClick();
    EXPECT_EQ(frmKnowLedge::loaded(), nullptr);
    EXPECT_TRUE(knowledge().bNeedSave());
    EXPECT_TRUE(lexi::catalogue().Login("amy", "pw"));
    EXPECT_TRUE(knowledge().Save());
    EXPECT_TRUE(lexi::catalogue().Login("amy", "new1"));
}

TEST_F(ManagerTest, SaveReportsDoneOnlyWhenTheFileWasWritten) {
    knowledge().AddKnowLedge(1, 0, 5);
    {
        // The limit lasts only for this block, so the later saves write in full.
        lexitest::FileSizeLimit full(100); // as on a full disk
        w->comdSaveThisClick();
    }
    ASSERT_EQ(dialogs.texts().size(), 1);
    // A failed write reports kFailurePrefix and keeps bNeedSave, so the change is not lost.
    EXPECT_TRUE(dialogs.texts()[0].startsWith(cKnowledge::kFailurePrefix));
    EXPECT_TRUE(knowledge().bNeedSave());

    // The file deleted while the window is open is written again.
    ASSERT_TRUE(QFile::remove(knowledgeFile));
    // The file removed while the window is open is created again by the next save.
    w->comdSaveThisClick();
    EXPECT_EQ(dialogs.texts().last(), "用户知识库保存完毕!");
    EXPECT_FALSE(knowledge().bNeedSave());
    cKnowledge reloaded;
    ASSERT_TRUE(reloaded.LoadUserFile(knowledgeFile));
    EXPECT_EQ(reloaded.KnowLedgeData(1, 1, 0), 5);

    // With its folder gone the save fails and says so.
    knowledge().AddKnowLedge(1, 0, 6);
    // With the folder gone the file cannot be created, so this save must fail.
    ASSERT_TRUE(QDir(word).removeRecursively());
    w->comdSaveThisClick();
    EXPECT_TRUE(dialogs.texts().last().startsWith(cKnowledge::kFailurePrefix));
    EXPECT_TRUE(knowledge().bNeedSave());
}

TEST_F(ManagerTest, TheHiddenSaveAndExitSavesOnlyWhatChangedAndCloses) {
    const QByteArray before = lexitest::readBytes(knowledgeFile);
    // The button is hidden, but its click handler still runs.
    EXPECT_TRUE(w->comdSaveKnow->isHidden());
    // With nothing changed it closes the window without any dialog.
    w->comdSaveKnowClick();
    EXPECT_EQ(frmKnowLedge::loaded(), nullptr);
    EXPECT_TRUE(dialogs.texts().isEmpty());
    // Runs the deferred deletes, so the closed window is gone before a new one is loaded.
    lexitest::flushDeletes();

    w = frmKnowLedge::load();
    ASSERT_TRUE(w->OpenUser(knowledgeFile, lexi::app().knowledge));
    knowledge().AddIKnow(3, 0, 10);
    w->comdSaveKnowClick();
    EXPECT_FALSE(knowledge().bNeedSave());
    // After a change the same click writes the file.
    EXPECT_NE(lexitest::readBytes(knowledgeFile), before);
}

TEST_F(ManagerTest, ClosingDropsTheWindowsHoldOnTheKnowledgeBaseOnly) {
    // The window holds one share of the knowledge base; closing must give up that share and
    // nothing else.
    const long before = lexi::app().knowledge.use_count();
    knowledge().AddIKnow(3, 0, 10);
    w->labCloseClick();
    EXPECT_EQ(frmKnowLedge::loaded(), nullptr);
    EXPECT_EQ(lexi::app().knowledge.use_count(), before - 1);
    EXPECT_TRUE(knowledge().bNeedSave());
}

namespace {

// The study window over the same folder; the manager is opened by its node, modally.
class StudyOpensManagerTest : public ManagerTest {
protected:
    // The fixture must not open the manager itself; the study window opens it.
    StudyOpensManagerTest() { openWindow = false; }
    // Resets the study globals left by earlier tests, then logs in as amy through the study
    // window, which must load the knowledge base.
    void SetUp() override {
        ManagerTest::SetUp();
        lexi::setStartDefaults(lexi::StudySettings);
        lexi::CurPos = {};
        lexi::LastRow = 0;
        lexi::app().knowledge.reset();
        lexi::app().CurrentUser = {};
        study = WordStudy::load();
        study->show();
        study->txtUser->setText("amy");
        study->txtPass->setText("pw");
        study->cmdLoginClick();
        ASSERT_TRUE(lexi::app().knowledge);
    }
    void TearDown() override {
        // The study window goes before the fixture's own teardown.
        WordStudy::unload();
        ManagerTest::TearDown();
    }
    WordStudy* study = nullptr;
};

} // namespace

TEST_F(StudyOpensManagerTest, TimersStopWhileTheManagerIsOpenAndTheLessonReachesTheStudyWindow) {
    study->Timer1->start();
    bool timerWhileOpen = true;
    bool modal = false;
    // lessonNodeClick blocks while the manager is open modally, so this runs inside that loop; if
    // no manager is loaded it returns and timerWhileOpen stays true, failing the check below.
    QTimer::singleShot(0, [&] {
        frmKnowLedge* m = frmKnowLedge::loaded();
        if (!m)
            return;
        timerWhileOpen = study->Timer1->isActive();
        modal = m->isModal() && m->isVisible();
        // A newcomer's course: find words, collect them into a lesson, commit, save.
        m->txtEnglish->setText("word2");
        m->cmdSearchEnglishClick();
        m->treeView2NodeClick(m->TreeView2->node("User_Lesson_1"));
        m->comdOpenLessClick();
        m->gridADoubleClick(2, 2); // word20
        m->gridADoubleClick(1, 3); // word2
        m->comdSaveClick();
        m->comdSaveThisClick();
        m->comdNoSaveExitClick();
    });
    study->lessonNodeClick(study->TreeLession->node("User_KnowLedge"));
    EXPECT_FALSE(timerWhileOpen);
    EXPECT_TRUE(modal);
    // The timer runs again once the manager has closed.
    EXPECT_TRUE(study->Timer1->isActive());
    EXPECT_EQ(frmKnowLedge::loaded(), nullptr);
    EXPECT_EQ(dialogs.texts(), QStringList{"用户知识库保存完毕!"});
    study->Timer1->stop();

    study->lessonNodeClick(study->TreeLession->node("User_Lesson_1"));
    // Rows 1 and 2 hold the two words in the order they were added.
    ASSERT_EQ(study->gridRows(), 3);
    EXPECT_EQ(study->gridModel->cell(1, 2), "word20");
    EXPECT_EQ(study->gridModel->cell(2, 2), "word2");
    cKnowledge onDisk;
    ASSERT_TRUE(onDisk.LoadUserFile(knowledgeFile));
    // The save made in the manager reached the file: two entries.
    EXPECT_EQ(onDisk.KnowLedgeCount(1, 0), 2);
}

TEST_F(StudyOpensManagerTest, AMissingKnowledgeFileKeepsTheManagerClosed) {
    ASSERT_TRUE(QFile::remove(knowledgeFile));
    study->lessonNodeClick(study->TreeLession->node("User_KnowLedge"));
    EXPECT_EQ(dialogs.texts(), QStringList{"用户知识库未找到!"});
    EXPECT_EQ(frmKnowLedge::loaded(), nullptr);
}

TEST_F(StudyOpensManagerTest, LessonsAddedRenamedAndRemovedInTheManagerShowInTheStudyTree) {
    // Names under User_Lesson in the study tree, or an empty list when that node is missing.
    const auto studyLessons = [this] {
        QStringList names;
        QTreeWidgetItem* lessons = study->TreeLession->node("User_Lesson");
        for (int i = 0; lessons && i < lessons->childCount(); ++i)
            names << lessons->child(i)->text(0);
        return names;
    };
    QStringList whileOpen;
    QTimer::singleShot(0, [&] {
        frmKnowLedge* m = frmKnowLedge::loaded();
        if (!m)
            return;
        // setNextText answers the next input dialog with this name.
        dialogs.setNextText("生词本");
        m->comdAddLessClick();
        whileOpen = studyLessons();
        dialogs.setNextText("第一单元");
        // Renames the first lesson, 第一课, to 第一单元.
        m->renameLesson(1);
        m->treeView2NodeClick(m->TreeView2->node("User_Lesson_2"));
        // Confirms the delete of the selected User_Lesson_2.
        dialogs.setNextAnswer(true);
        m->comdDeleLessClick();
        m->comdNoSaveExitClick();
    });
    study->lessonNodeClick(study->TreeLession->node("User_KnowLedge"));
    EXPECT_EQ(lexitest::newBoxes(dialogs).size(), 3);
    // The study tree already shows the new lesson while the manager is still open.
    EXPECT_EQ(whileOpen, (QStringList{"第一课", "第二课", "第三课", "生词本"}));
    EXPECT_EQ(studyLessons(), (QStringList{"第一单元", "第三课", "生词本"}));
    // The user's subtree keeps its shape: the lessons first, then the manager and the save node.
    QTreeWidgetItem* root = study->TreeLession->node("UserRoot");
    // Only the first and last of the three children are checked.
    ASSERT_EQ(root->childCount(), 3);
    EXPECT_EQ(lexi::KeyedTree::key(root->child(0)), "User_Lesson");
    EXPECT_EQ(lexi::KeyedTree::key(root->child(2)), "User_Save");
    // The new lesson loads, empty.
    study->lessonNodeClick(study->TreeLession->node("User_Lesson_4"));
    EXPECT_EQ(study->GridA->toolTip(), "自定义课程单词总数=0");
    // The manager closed without saving, so the added, renamed and removed lessons wait to be
    // saved.
    EXPECT_TRUE(lexi::app().knowledge->bNeedSave());
}
