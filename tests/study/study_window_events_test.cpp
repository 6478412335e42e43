// The study window driven through real mouse and key events on its widgets: the connections
// that turn a tree item or a view index into a handler's argument, and the event filters.
#include "study_window_fixture.h"

#include "desktop/bar_menu.h"
#include "desktop/frm_assist.h"
#include "desktop/word_frm.h"
#include "knowledge/knowledge.h"
#include "study/study_chrome.h"
#include "tests/support/real_events.h"
#include "widgets/popup_menu.h"

#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>

using lexi::CurPos;
namespace msg = lexi::account_messages;

namespace {

const QString kSaveQuestion = "当前用户的设置或是词库改变后还没有保存,如果不保存,那么下次进入时,"
                              "这次的改变将会无效,是否需要保存?,";
const QString kQuitQuestion = "您是否要退出 《乐词仔青岚版》 ?";

class StudyEventsTest : public StudyWindowTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StudyWindowTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(lexitest::showExposed(w));
        QObject::connect(&lexi::studyWindowSignals(), &lexi::StudyWindowSignals::programEnding,
                         &startup, [this] { ++endings; });
    }
    void TearDown() override {
        cPopupMenu::setChooser({});
        StudyWindowTest::TearDown();
    }
    // Types the name and the password and presses Enter in the password box.
    void logInByKeys(const QString& name, const QString& pass) {
        lexitest::typeInto(w->txtUser, name);
        lexitest::typeInto(w->txtPass, pass);
        QTest::keyClick(w->txtPass, Qt::Key_Return);
    }
    void clickTab(int index) {
        QTabBar* bar = w->SSTab1->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
    }
    QModelIndex gridIndex(int gridRow, int column) const {
        return w->gridModel->index(gridRow - 1, column);
    }
    int storedCount(int english) const {
        cKnowledge saved;
        EXPECT_TRUE(saved.LoadUserFile(word + "/amyLibrary.know"));
        return saved.FindIKnowReturnValue(english, 0).lCount;
    }
    int endings = 0;
};

// A left click at a point of the window, delivered to the widget there as the window system
// would: a control that moved away no longer gets it.
QWidget* clickAt(QWidget* window, QPoint at) {
    QWidget* target = window->childAt(at);
    if (!target)
        target = window;
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(window, at));
    return target;
}

} // namespace

TEST_F(StudyEventsTest, LogInOpenALessonChooseAWordStudyItAndSaveWithTheMouseAndKeys) {
    addAccount("amy", "pw");
    // Typing the password makes log-in the default; moving over the grid takes that back.
    lexitest::typeInto(w->txtPass, "x");
    EXPECT_TRUE(w->cmdLogin->isDefault());
    lexitest::sendMouse(w->GridA->viewport(), QEvent::MouseMove, QPoint(5, 5), Qt::NoButton,
                        Qt::NoButton);
    EXPECT_FALSE(w->cmdLogin->isDefault());

    logInByKeys("amy", "pw");
    ASSERT_EQ(lexi::app().CurrentUser.Name, "amy");
    EXPECT_EQ(w->SSTab1->currentIndex(), 1) << "the lesson tab comes forward";

    // The lesson's item in the tree (its group opened by scrolling to it).
    lexitest::clickItem(w->TreeLession, w->TreeLession->node("Less_4"));
    ASSERT_EQ(w->gridRows(), 4);
    EXPECT_EQ(column(2), QStringList({"word7", "word3", "word5"}));
    lexitest::clickItem(w->TreeLession, w->TreeLession->node("Less_1"));
    ASSERT_EQ(w->gridRows(), 7);
    EXPECT_EQ(CurPos.lRow, 1);

    // A double-click on the fourth row's English cell makes word4 the current word.
    lexitest::doubleClickCell(w->GridA, gridIndex(4, 2));
    EXPECT_EQ(CurPos.lRow, 4);
    EXPECT_EQ(w->labEnglish->text(), "word4");
    // The last row, and a click on the meaning column.
    lexitest::doubleClickCell(w->GridA, gridIndex(6, 3));
    EXPECT_EQ(CurPos.lRow, 6);
    EXPECT_EQ(w->labEnglish->text(), "word6");
    lexitest::doubleClickCell(w->GridA, gridIndex(2, 0));
    EXPECT_EQ(w->labEnglish->text(), "word2");

    // The familiarity button counts the current word and moves on.
    QTest::mouseClick(w->comdStudyOne, Qt::LeftButton);
    EXPECT_EQ(lexi::app().knowledge->FindIKnowReturnValue(2, 0).lCount, 1);
    EXPECT_EQ(lexi::app().knowledge->FindIKnowReturnValue(1, 0).lCount, 0);
    EXPECT_EQ(lexi::app().knowledge->FindIKnowReturnValue(3, 0).lCount, 0);
    EXPECT_EQ(CurPos.lRow, 3);
    EXPECT_EQ(storedCount(2), 0) << "not saved yet";

    // The save item of the user's subtree.
    lexitest::clickItem(w->TreeLession, w->TreeLession->node("User_Save"));
    EXPECT_EQ(lexitest::newBoxes(dialogs), QStringList{"用户知识库保存完毕!"});
    EXPECT_EQ(storedCount(2), 1);
    EXPECT_FALSE(lexi::app().knowledge->bNeedSave());
}

TEST_F(StudyEventsTest, TheLogInButtonAndTheUserListTakeClicks) {
    addAccount("amy", "pw");
    addAccount("bob", "pb");
    clickTab(0);
    ASSERT_EQ(w->SSTab1->currentIndex(), 0);
    // A click on bob's item copies his name into the log-in box.
    lexitest::clickItem(w->TreeView2,
                        w->TreeView2->node("Key_" + QString::number(lexi::catalogue().UserID(2))));
    EXPECT_EQ(w->txtUser->text(), "bob");
    lexitest::typeInto(w->txtPass, "pb");
    QTest::mouseClick(w->cmdLogin, Qt::LeftButton);
    EXPECT_EQ(lexi::app().CurrentUser.Name, "bob");
    // A wrong password by Enter: refused, bob stays.
    logInByKeys("amy", "nope");
    EXPECT_EQ(lexitest::newBoxes(dialogs), QStringList{"登录失败!"});
    EXPECT_EQ(lexi::app().CurrentUser.Name, "bob");
}

TEST_F(StudyEventsTest, ARightPressOnTheTitleBarOpensTheStudyMenuAndItsQuitEnds) {
    QStringList entries;
    cPopupMenu::setChooser([&](QMenu& menu, const QPoint&) -> QAction* {
        for (QAction* a : menu.actions())
            entries << (a->isSeparator() ? "-" : a->text());
        return menu.actions()[7]; // 退出背单词
    });
    dialogs.setNextAnswer(true); // quit
    QTest::mousePress(w->chrome->picDragTitle, Qt::RightButton, Qt::NoModifier, QPoint(200, 8));
    QTest::mouseRelease(w->chrome->picDragTitle, Qt::RightButton, Qt::NoModifier, QPoint(200, 8));
    EXPECT_EQ(entries,
              (QStringList{"关于乐词仔", "-", "帮助 &Help", "-", "显示窗口 (&Show Windows)",
                           "最小化 (&Mini Windows)", "-", "退出背单词 (&E)"}));
    EXPECT_EQ(lexitest::newBoxes(dialogs), QStringList{kQuitQuestion});
    EXPECT_EQ(endings, 1);
    lexitest::flushDeletes();
    EXPECT_EQ(WordStudy::loaded(), nullptr);
}

// The title bar's close label with a change not saved: each pair of answers and what it leaves.
TEST_F(StudyEventsTest, ClosingWithUnsavedChangesKeepsOrDropsThemAsAnswered) {
    struct Case {
        bool save, quit;
        int stored;       // word 3's count in the file afterwards
        bool ended;       // the program ends
        bool stillToSave; // the change is still in memory, to be saved
    };
    const Case cases[] = {
        {false, true, 0, true, true},   // not saved, quit: the change is lost with the program
        {false, false, 0, false, true}, // not saved, stayed: the change is still there to save
        {true, false, 2, false, false}, // saved, stayed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "save " << c.save << ", quit " << c.quit);
        if (!WordStudy::loaded()) { // the program ended: start again
            lexi::app().knowledge.reset();
            lexi::app().CurrentUser = {};
            w = WordStudy::load();
            ASSERT_NO_FATAL_FAILURE(lexitest::showExposed(w));
        }
        const QString user = c.save ? "carol" : c.quit ? "amy" : "bob";
        addAccount(user, "pw");
        logInByKeys(user, "pw");
        ASSERT_EQ(lexi::app().CurrentUser.Name, user);
        lexi::app().knowledge->AddIKnow(3, 0, 2);
        endings = 0;
        dialogs.setNextAnswer(c.save);
        dialogs.setNextAnswer(c.quit);
        QTest::mouseClick(w->chrome->labClose, Qt::LeftButton);
        EXPECT_EQ(lexitest::newBoxes(dialogs), (QStringList{kSaveQuestion, kQuitQuestion}));
        cKnowledge saved;
        ASSERT_TRUE(saved.LoadUserFile(word + "/" + user + "Library.know"));
        EXPECT_EQ(saved.FindIKnowReturnValue(3, 0).lCount, c.stored);
        EXPECT_EQ(endings, c.ended ? 1 : 0);
        lexitest::flushDeletes();
        EXPECT_EQ(WordStudy::loaded() == nullptr, c.ended);
        EXPECT_EQ(lexi::app().knowledge->bNeedSave(), c.stillToSave);
        if (c.stillToSave && !c.ended) {
            // A change kept by staying is saved by the next close.
            dialogs.setNextAnswer(true);
            dialogs.setNextAnswer(false);
            QTest::mouseClick(w->chrome->labClose, Qt::LeftButton);
            EXPECT_EQ(lexitest::newBoxes(dialogs), (QStringList{kSaveQuestion, kQuitQuestion}));
            ASSERT_TRUE(saved.LoadUserFile(word + "/" + user + "Library.know"));
            EXPECT_EQ(saved.FindIKnowReturnValue(3, 0).lCount, 2);
        }
    }
}

TEST_F(StudyEventsTest, TheLoggedInAccountCannotBeDeletedFromTheWindow) {
    addAccount("amy", "pw");
    addAccount("bob", "pb");
    logInByKeys("amy", "pw");
    ASSERT_EQ(lexi::app().CurrentUser.Name, "amy");
    lexi::app().knowledge->AddIKnow(5, 0, 1);
    const QString amyKey = "Key_" + QString::number(lexi::catalogue().UserID(1));
    const QString amyFile = word + "/amyLibrary.know";
    const QByteArray catalogueBefore = lexitest::readBytes(word + "/System.mdb");

    clickTab(0);
    lexitest::clickItem(w->TreeView2, w->TreeView2->node(amyKey));
    ASSERT_EQ(w->txtUser->text(), "amy");
    lexitest::typeInto(w->txtPass, "pw");
    // Refused at once: no question whose "Yes" is then refused.
    QTest::mouseClick(w->comDeleUser, Qt::LeftButton);
    EXPECT_EQ(lexitest::newBoxes(dialogs), QStringList{msg::kDeleteLoggedIn});
    // Nothing is gone: the record, the file, the item, the log-in and its change.
    EXPECT_EQ(lexi::catalogue().UserCount(), 2);
    EXPECT_EQ(lexitest::readBytes(word + "/System.mdb"), catalogueBefore);
    EXPECT_TRUE(QFile::exists(amyFile));
    EXPECT_NE(w->TreeView2->node(amyKey), nullptr);
    EXPECT_EQ(lexi::app().CurrentUser.Name, "amy");
    ASSERT_TRUE(lexi::app().knowledge->Save());
    EXPECT_EQ(storedCount(5), 1);
    cUser reloaded(folder);
    ASSERT_TRUE(reloaded.LoadUserDefine(word + "/System.mdb"));
    EXPECT_NE(reloaded.Login("amy", "pw"), nullptr);

    // Once another account is logged in, amy's own credentials delete her.
    logInByKeys("bob", "pb");
    clickTab(0);
    lexitest::clickItem(w->TreeView2, w->TreeView2->node(amyKey));
    lexitest::typeInto(w->txtPass, "pw");
    dialogs.setNextAnswer(true);
    QTest::mouseClick(w->comDeleUser, Qt::LeftButton);
    EXPECT_EQ(lexitest::newBoxes(dialogs), QStringList{"你要删除用户 amy 吗?"});
    EXPECT_EQ(lexi::catalogue().UserCount(), 1);
    EXPECT_FALSE(QFile::exists(amyFile));
    EXPECT_EQ(w->TreeView2->node(amyKey), nullptr);
}

TEST_F(StudyEventsTest, NextClickedAtOnePlaceMovesOneWordAtATimeAndEveryRowShowsBesideThePanel) {
    lexitest::clickItem(w->TreeLession, w->TreeLession->node("Less_2"));
    ASSERT_EQ(w->gridRows(), 41);
    const QPoint onNext = w->comdWordNext->mapTo(w, w->comdWordNext->rect().center());
    const QRect panel = w->FramWordTool->geometry();
    QWidget* viewport = w->GridA->viewport();
    int top = w->TopRow();
    for (int row = 2; row <= 40; ++row) {
        SCOPED_TRACE(row);
        ASSERT_EQ(clickAt(w, onNext), w->comdWordNext);
        ASSERT_EQ(CurPos.lRow, row);
        EXPECT_EQ(w->FramWordTool->geometry(), panel);
        // The current row is in the grid's sight, and the panel does not cover it.
        const QRect cell = w->GridA->visualRect(gridIndex(row, 2));
        EXPECT_TRUE(viewport->rect().contains(cell));
        const QRect onPanelsParent(viewport->mapTo(w->picHidMang, cell.topLeft()), cell.size());
        EXPECT_FALSE(onPanelsParent.intersects(panel));
        // Reading on, the list never jumps back.
        EXPECT_GE(w->TopRow(), top);
        top = w->TopRow();
    }
}

TEST_F(StudyEventsTest, AClickOrAnArrowKeyInTheGridChoosesTheWordAndEachKeyPressMovesOnce) {
    lexitest::clickItem(w->TreeLession, w->TreeLession->node("Less_1"));
    ASSERT_EQ(CurPos.lRow, 1);
    lexitest::clickCell(w->GridA, gridIndex(4, 3));
    EXPECT_EQ(CurPos.lRow, 4);
    EXPECT_EQ(w->labEnglish->text(), "word4");
    EXPECT_EQ(w->gridModel->rowColour(4), QColor(167, 210, 254));
    EXPECT_EQ(w->gridModel->rowColour(1), QColor(Qt::white));
    // Two quick presses of a key move twice.
    QTest::keyClick(w->GridA, Qt::Key_Down);
    QTest::keyClick(w->GridA, Qt::Key_Down);
    EXPECT_EQ(CurPos.lRow, 6);
    EXPECT_EQ(w->labEnglish->text(), "word6");
    QTest::keyClick(w->GridA, Qt::Key_Up);
    EXPECT_EQ(CurPos.lRow, 5);
    QTest::keyClick(w->GridA, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(CurPos.lRow, 1);
    // So do the panel buttons' keys, however quickly they follow each other.
    for (int row = 2; row <= 4; ++row) {
        QTest::keyClick(w, Qt::Key_N, Qt::AltModifier);
        EXPECT_EQ(CurPos.lRow, row);
    }
    QTest::keyClick(w, Qt::Key_P, Qt::AltModifier);
    QTest::keyClick(w, Qt::Key_P, Qt::AltModifier);
    EXPECT_EQ(CurPos.lRow, 2);
    // Sorting keeps the row number, whatever word moves into it.
    lexitest::clickCell(w->GridA, gridIndex(3, 2));
    ASSERT_EQ(CurPos.lRow, 3);
    w->optOrderD->click();
    EXPECT_EQ(CurPos.lRow, 3);
    EXPECT_EQ(w->labEnglish->text(), "word4");
}

TEST_F(StudyEventsTest, LoggingInShowsTheOpenLessonWithTheNewAccountsCountsAndStatus) {
    addAccount("amy", "pw");
    addAccount("bob", "pb");
    logInByKeys("amy", "pw");
    lexitest::clickItem(w->TreeLession, w->TreeLession->node("Less_1"));
    for (int i = 0; i < 4; ++i)
        QTest::mouseClick(w->comdStudyOne, Qt::LeftButton);
    ASSERT_EQ(column(5), QStringList({"1", "1", "1", "1", "0", "0"}));
    lexitest::clickCell(w->GridA, gridIndex(3, 2));
    ASSERT_EQ(CurPos.lRow, 3);

    dialogs.setNextAnswer(true); // save amy's counts
    logInByKeys("bob", "pb");
    EXPECT_EQ(lexitest::newBoxes(dialogs), QStringList{kSaveQuestion});
    ASSERT_EQ(lexi::app().CurrentUser.Name, "bob");
    EXPECT_EQ(column(5), QStringList({"0", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(column(6), QStringList({"未学", "未学", "未学", "未学", "未学", "未学"}));
    EXPECT_EQ(CurPos.lRow, 3) << "the learner's place stays";
    EXPECT_EQ(w->labEnglish->text(), "word3");

    logInByKeys("amy", "pw");
    EXPECT_EQ(column(5), QStringList({"1", "1", "1", "1", "0", "0"}));
    EXPECT_EQ(column(6), QStringList({"已学", "已学", "已学", "已学", "未学", "未学"}));
}

TEST_F(StudyEventsTest, ACustomLessonIsReadAgainAtItsOwnersLogInAndEmptiedAtAnothers) {
    addAccount("amy", "pw");
    addAccount("bob", "pb");
    logInByKeys("amy", "pw");
    cKnowledge& k = *lexi::app().knowledge;
    k.AddKnowLedge(k.GetLessIDArrInex(2), 0, 5);
    k.AddKnowLedge(k.GetLessIDArrInex(2), 0, 2);
    k.AddIKnow(2, 0, 3);
    lexitest::clickItem(w->TreeLession, w->TreeLession->node("User_Lesson_2"));
    ASSERT_EQ(column(2), QStringList({"word5", "word2"}));
    lexitest::clickCell(w->GridA, gridIndex(2, 2));
    // amy again, her changes saved: her lesson, read again, and her place in it.
    dialogs.setNextAnswer(true);
    logInByKeys("amy", "pw");
    EXPECT_EQ(lexitest::newBoxes(dialogs), QStringList{kSaveQuestion});
    EXPECT_EQ(column(2), QStringList({"word5", "word2"}));
    EXPECT_EQ(column(5), QStringList({"0", "3"}));
    EXPECT_EQ(CurPos.lRow, 2);
    // bob: amy's lesson is not his.
    logInByKeys("bob", "pb");
    EXPECT_EQ(w->gridRows(), 1);
    EXPECT_EQ(CurPos.lRow, 0);
    EXPECT_EQ(w->labChinese->text(), "请选择词库!");
}

// As a learner corrects a number: the whole text selected, the new one typed over it.
void typeOver(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}

TEST_F(StudyEventsTest, AShorterAutoPeriodTypedWhileItRunsRestartsTheCountdownWithinIt) {
    lexitest::clickItem(w->TreeLession, w->TreeLession->node("Less_1"));
    clickTab(2);
    typeOver(w->txtAutoSecond, "315"); // a slip of the finger
    ASSERT_EQ(lexi::StudySettings.iAutoSeconds, 315);
    QTest::mouseClick(w->chkAuto, Qt::LeftButton);
    ASSERT_TRUE(w->chkAuto->isChecked());
    QTest::mouseClick(w->chkShowTopWin, Qt::LeftButton);
    ASSERT_NE(WordFrm::loaded(), nullptr);
    for (int i = 0; i < 20; ++i)
        w->Timer1Tick();
    EXPECT_EQ(CurPos.lRow, 1);
    typeOver(w->txtAutoSecond, "3");
    ASSERT_EQ(lexi::StudySettings.iAutoSeconds, 3);
    // 03->3, 02->3, 01->3, then the next word; the bar never counts below zero.
    QStringList shown;
    for (int i = 0; i < 4 && CurPos.lRow == 1; ++i) {
        w->Timer1Tick();
        shown << w->labTimerShow->text();
        EXPECT_FALSE(WordFrm::loaded()->statusLine().contains("CT=[-"))
            << WordFrm::loaded()->statusLine().toStdString();
    }
    EXPECT_EQ(CurPos.lRow, 2);
    EXPECT_EQ(shown, QStringList({"03->3", "02->3", "01->3", "03->3"}));
    // A longer period applies from the next word on, as before.
    typeOver(w->txtAutoSecond, "10");
    EXPECT_EQ(lexi::StudySettings.iAutoLeft, 2);

    // The tips' period likewise.
    typeOver(w->txtTipNumber, "30");
    QTest::mouseClick(w->chkTipWin, Qt::LeftButton);
    ASSERT_EQ(lexi::StudySettings.iTipSeconds, 30);
    lexi::StudySettings.iTipLeft = 25;
    typeOver(w->txtTipNumber, "8");
    w->Timer1Tick();
    EXPECT_EQ(w->labTipMessage->text(), "07->08");
}

TEST_F(StudyEventsTest, AMinimisedStudyWindowComesBackFromTheBarTheOwlAndTheirMenus) {
    lexitest::clickItem(w->TreeLession, w->TreeLession->node("Less_1"));
    clickTab(2);
    QTest::mouseClick(w->chkShowTopWin, Qt::LeftButton);
    WordFrm* bar = WordFrm::loaded();
    ASSERT_NE(bar, nullptr);
    frmAssist* owl = frmAssist::load();
    owl->show();
    const auto minimise = [this] {
        QTest::mouseClick(w->chrome->labMini, Qt::LeftButton);
        ASSERT_TRUE(w->isMinimized());
    };
    const auto expectBack = [this](const char* how) {
        EXPECT_FALSE(w->isMinimized()) << how;
        EXPECT_TRUE(w->isVisible()) << how;
        EXPECT_EQ(lexi::StudySettings.bRememberMode, 0) << how;
        EXPECT_FALSE(w->chkRemberWord->isChecked()) << how;
    };
    const auto doubleClick = [](QWidget* target) {
        const QPoint at = target->rect().center();
        QTest::mouseClick(target, Qt::LeftButton, {}, at);
        QTest::mouseDClick(target, Qt::LeftButton, {}, at);
        QTest::mouseRelease(target, Qt::LeftButton, {}, at);
    };
    int entry = 0; // the bar menu's entry to choose, counted from 1
    cPopupMenu::setChooser(
        [&entry](QMenu& menu, const QPoint&) { return menu.actions().value(entry - 1); });

    minimise();
    doubleClick(bar->clsEng->PicChinese); // on the meaning
    expectBack("the bar's double-click");

    minimise();
    doubleClick(owl);
    expectBack("the owl's double-click");

    for (QWidget* menuOf :
         {static_cast<QWidget*>(bar->clsEng->picEngWord), static_cast<QWidget*>(owl)}) {
        minimise();
        entry = 3; // "显示主窗口"
        QTest::mouseClick(menuOf, Qt::RightButton, {}, menuOf->rect().center());
        expectBack("显示主窗口");
    }

    // Memorising mode hides the window at each tick; "学习模式" from the menu brings it back,
    // also when it had been minimised meanwhile.
    QTest::mouseClick(w->chkAuto, Qt::LeftButton);
    QTest::mouseClick(w->chkRemberWord, Qt::LeftButton);
    w->Timer1Tick();
    ASSERT_FALSE(w->isVisible());
    w->showMinimized();
    entry = 11;
    ASSERT_EQ(lexi::barMenuEntries().value(entry - 1), "学习模式");
    QTest::mouseClick(bar->picTool, Qt::RightButton, {}, QPoint(3, 3));
    expectBack("学习模式");
    w->Timer1Tick();
    EXPECT_TRUE(w->isVisible()) << "the next tick leaves it";
}

TEST_F(StudyEventsTest, GoingRoundTheEndOfTheLessonIsSaidOnThePanelUntilTheNextMove) {
    lexitest::clickItem(w->TreeLession, w->TreeLession->node("Less_1"));
    const QString title = "词条工具   =>   [第一课]";
    ASSERT_EQ(w->FramWordTool->title(), title);
    for (int i = 0; i < 5; ++i)
        QTest::mouseClick(w->comdWordNext, Qt::LeftButton);
    ASSERT_EQ(CurPos.lRow, 6);
    EXPECT_EQ(w->FramWordTool->title(), title);
    QTest::mouseClick(w->comdWordNext, Qt::LeftButton);
    EXPECT_EQ(CurPos.lRow, 1);
    EXPECT_EQ(w->FramWordTool->title(), title + "   (已学到最后一个单词,从头开始)");
    QTest::mouseClick(w->comdWordNext, Qt::LeftButton);
    EXPECT_EQ(w->FramWordTool->title(), title);
    QTest::mouseClick(w->comdWordPrevious, Qt::LeftButton);
    QTest::mouseClick(w->comdWordPrevious, Qt::LeftButton);
    EXPECT_EQ(CurPos.lRow, 6);
    EXPECT_EQ(w->FramWordTool->title(), title + "   (已学到第一个单词,从最后开始)");
    // Automatic advance says it too.
    QTest::mouseClick(w->comdFirst, Qt::LeftButton);
    EXPECT_EQ(w->FramWordTool->title(), title);
    w->txtAutoSecond->setText("0");
    w->chkAuto->setChecked(true);
    for (int i = 0; i < 6; ++i)
        w->Timer1Tick();
    EXPECT_EQ(CurPos.lRow, 1);
    EXPECT_EQ(w->FramWordTool->title(), title + "   (已学到最后一个单词,从头开始)");
}
