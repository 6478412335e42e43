// The study window as the floating bar, the tip window, the assistant and the knowledge manager
// reach it: through lexi::studyLink() only.
#include "study_window_fixture.h"

#include "state/study_link.h"

#include <QLabel>

TEST_F(StudyWindowTest, TheLoadedWindowIsReachedThroughItsLinkUntilItIsUnloaded) {
    lexi::StudyLink* link = lexi::studyLink();
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->studyWindow(), static_cast<QWidget*>(w));

    // No word yet: the panel's no-word texts are not handed out as a word.
    EXPECT_EQ(w->labEnglish->text(), "Please Select An English Library!");
    EXPECT_EQ(link->currentEnglish(), "");
    EXPECT_EQ(link->currentChinese(), "");
    EXPECT_EQ(link->currentPron(), "");

    clickNode("Less_1");
    EXPECT_EQ(link->currentEnglish(), "word1");
    EXPECT_EQ(link->currentPron(), "[abc1]");
    EXPECT_EQ(link->currentChinese(), "词1");

    // The tip's skip button: the count set to 0, then one tick at once.
    lexi::StudySettings.iAutoLeft = 0;
    link->skipWord();
    EXPECT_EQ(lexi::CurPos.lRow, 2);
    EXPECT_EQ(link->currentEnglish(), "word2");

    lexi::CurPos.lRow = 5;
    lexi::CurPos.lIndex = 5;
    link->showWord();
    EXPECT_EQ(w->labEnglish->text(), "word5");
    EXPECT_EQ(w->labNumber->text(), "0005==>0006");

    // Closing asks the quit question; No keeps the window and its link.
    dialogs.setNextAnswer(false);
    link->closeStudyWindow();
    EXPECT_EQ(dialogs.texts(), QStringList{"您是否要退出 《乐词仔青岚版》 ?"});
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(lexi::studyLink(), link);

    WordStudy::unload();
    EXPECT_EQ(lexi::studyLink(), nullptr);
    lexitest::flushDeletes();
    EXPECT_EQ(lexi::studyLink(), nullptr);
    w = WordStudy::load();
    EXPECT_EQ(lexi::studyLink(), static_cast<lexi::StudyLink*>(w));
}
