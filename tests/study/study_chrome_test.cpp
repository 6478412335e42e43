/*
 * Checks the StudyChrome window frame: its title bar and bottom bar, the hot labels on the title
 * bar, and the switch between standard and wide layouts. The fixture builds a frameless window
 * with a tab widget, a panel holding a grid, a tool frame and a hidden horizontal scroll bar,
 * hands these to setLayoutWidgets and shows the window. Mouse events are sent straight to the
 * widgets, and the tests then check label emphasis, the request signals emitted and the window's
 * position. The popup chooser replaces the title-bar menu's interactive choice, and TearDown
 * resets it so later tests get the default.
 */
#include "about/cls_url.h"
#include "about/frm_about.h"
#include "about/frm_message.h"
#include "platform/program_info.h"
#include "platform/twips.h"
#include "study/study_chrome.h"
#include "tests/support/gui_support.h"
#include "widgets/popup_menu.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QUrl>
#include <gtest/gtest.h>

using lexi::StudyChrome;

using lexitest::sendMouse;

namespace {

// Moves the pointer over point (2,2) of the widget with no button held.
void moveOver(QWidget* w) {
    sendMouse(w, QEvent::MouseMove, QPoint(2, 2), Qt::NoButton, Qt::NoButton);
}

// Sends a press and then a release at the same point; the release reports no buttons still held.
void click(QWidget* w, Qt::MouseButton button = Qt::LeftButton) {
    sendMouse(w, QEvent::MouseButtonPress, QPoint(2, 2), button, button);
    sendMouse(w, QEvent::MouseButtonRelease, QPoint(2, 2), button, Qt::NoButton);
}

} // namespace

class Chrome : public ::testing::Test {
protected:
    void SetUp() override {
        window.setWindowFlags(Qt::FramelessWindowHint);
        // The window size is given in twips and converted by px; the children below are placed in
        // pixels at the same spots the standard layout uses, which is why switching back must
        // reproduce these numbers.
        window.setGeometry(40, 30, lexi::px(12000), lexi::px(6990));
        SSTab1 = new QTabWidget(&window);
        SSTab1->setGeometry(2, 28, 290, 410);
        picHidMang = new QWidget(&window);
        picHidMang->setGeometry(293, 28, 497, 410);
        auto* model = new QStandardItemModel(5, 3, picHidMang);
        GridA = new QTableView(picHidMang);
        GridA->setModel(model);
        GridA->setGeometry(0, 0, 497, 380);
        GridA->setColumnWidth(0, 60);
        FramWordTool = new QWidget(picHidMang);
        FramWordTool->setGeometry(73, 200, 300, 120);
        HScroll1 = new QScrollBar(Qt::Horizontal, FramWordTool);
        HScroll1->setGeometry(0, 100, 300, 16);
        // The scroll bar starts hidden; only the wide layout shows it.
        HScroll1->hide();
        chrome = new StudyChrome(&window);
        // The layout switch moves and resizes these five widgets.
        chrome->setLayoutWidgets({SSTab1, picHidMang, GridA, FramWordTool, HScroll1});
        window.show();
    }
    // Clears the popup chooser that some tests install.
    void TearDown() override { cPopupMenu::setChooser({}); }

    QWidget window;
    QTabWidget* SSTab1;
    QWidget* picHidMang;
    QTableView* GridA;
    QWidget* FramWordTool;
    QScrollBar* HScroll1;
    StudyChrome* chrome;
};

// Expected places come from twips through px, pxRect and pxSize, so every number in the table is
// in twips.
TEST_F(Chrome, ControlsSitAtTheirDesignPlacesWithTheirTexts) {
    EXPECT_EQ(chrome->picDragTitle->geometry(), lexi::pxRect(30, 0, 11850, 405));
    EXPECT_EQ(chrome->picBottomTitle->geometry(), lexi::pxRect(0, 6615, 11985, 300));
    struct Label {
        const char* name;
        int left, top;
        const char* text;
        const char* toolTip;
    };
    const Label labels[] = {
        {"labMessage", 3885, 90, "Message", "乐词仔系统的应用提示,请双击"},
        {"labHide", 2760, 90, "Full Tools", "显示-隐藏功能选择界面"},
        {"labWeb", 4950, 15, "www.example.org/lexipet", "乐词仔主站"},
        {"labAbout", 7860, 45, "", "关于-About"},
        {"labMini", 8925, 45, "", "最小化-Mini"},
        {"labClose", 10005, 45, "", "关闭-Close"},
        {"labHelp", 11070, 45, "", "帮助-Help"},
        {"labTitle", 390, 330, "最新版：乐词仔 青岚版 v%1", "乐词仔 青岚版 v%1"},
    };
    for (const Label& l : labels) {
        auto* label = chrome->picDragTitle->findChild<QLabel*>(l.name);
        ASSERT_NE(label, nullptr) << l.name;
        EXPECT_EQ(label->pos(), QPoint(lexi::px(l.left), lexi::px(l.top))) << l.name;
        // The hidden title names the build's own version, as everything else does.
        const auto versioned = [](const char* text) {
            const QString t = QString::fromUtf8(text);
            return t.contains("%1") ? t.arg(lexi::versionText()) : t;
        };
        EXPECT_EQ(label->text(), versioned(l.text)) << l.name;
        EXPECT_EQ(label->toolTip(), versioned(l.toolTip)) << l.name;
    }
    EXPECT_EQ(chrome->labAbout->size(), lexi::pxSize(675, 210));
    // labTitle carries its text but is not shown.
    EXPECT_FALSE(chrome->labTitle->isVisible());
    EXPECT_TRUE(chrome->labWeb->font().underline());
    EXPECT_TRUE(chrome->labWeb->font().bold());
    // The title graphic and the bottom bar picture are drawn.
    const QImage title = chrome->picDragTitle->grab().toImage();
    EXPECT_EQ(title.size(), chrome->picDragTitle->size());
    EXPECT_NE(title.pixelColor(lexi::px(7860) + 3, lexi::px(45) + 1), QColor(192, 64, 0));
}

// A move makes each label bold and a press makes it italic; labMessage is checked only for bold.
TEST_F(Chrome, LabelsAreEmphasisedByMovesAndPressesAndClearedOverTheTitleBar) {
    for (QLabel* label :
         {chrome->labMini, chrome->labAbout, chrome->labHelp, chrome->labClose, chrome->labHide}) {
        moveOver(label);
        EXPECT_TRUE(label->font().bold()) << label->objectName().toStdString();
        sendMouse(label, QEvent::MouseButtonPress, QPoint(2, 2), Qt::LeftButton, Qt::LeftButton);
        EXPECT_TRUE(label->font().italic()) << label->objectName().toStdString();
    }
    moveOver(chrome->labMessage);
    EXPECT_TRUE(chrome->labMessage->font().bold());
    // The presses above went to the labels: the window did not move.
    EXPECT_EQ(window.pos(), QPoint(40, 30));

    // One move over the bare title bar clears bold and italic on all six labels at once.
    sendMouse(chrome->picDragTitle, QEvent::MouseMove, QPoint(100, 5), Qt::NoButton, Qt::NoButton);
    for (QLabel* label : {chrome->labMini, chrome->labAbout, chrome->labHelp, chrome->labClose,
                          chrome->labHide, chrome->labMessage}) {
        EXPECT_FALSE(label->font().bold()) << label->objectName().toStdString();
        EXPECT_FALSE(label->font().italic()) << label->objectName().toStdString();
    }
}

// Each spy counts one request signal; the releases and the double-click below each send a single
// request.
TEST_F(Chrome, ReleasesOnTheHotLabelsAskForTheirActions) {
    QSignalSpy mini(chrome, &StudyChrome::minimiseRequested);
    QSignalSpy about(chrome, &StudyChrome::aboutRequested);
    QSignalSpy help(chrome, &StudyChrome::helpRequested);
    QSignalSpy close(chrome, &StudyChrome::closeRequested);
    QSignalSpy messages(chrome, &StudyChrome::messageListRequested);
    QSignalSpy web(chrome, &StudyChrome::webRequested);

    moveOver(chrome->labMini);
    // The right-button click on labMini still gives the one minimise request counted below, and it
    // clears the bold left by the move.
    click(chrome->labMini, Qt::RightButton);
    EXPECT_FALSE(chrome->labMini->font().bold());
    click(chrome->labAbout);
    click(chrome->labHelp);
    click(chrome->labClose);
    EXPECT_EQ(mini.count(), 1);
    EXPECT_EQ(about.count(), 1);
    EXPECT_EQ(help.count(), 1);
    EXPECT_EQ(close.count(), 1);

    moveOver(chrome->labMessage);
    // labMessage answers a double-click rather than a click, and it clears its own bold when it
    // does.
    sendMouse(chrome->labMessage, QEvent::MouseButtonDblClick, QPoint(2, 2), Qt::LeftButton,
              Qt::LeftButton);
    EXPECT_EQ(messages.count(), 1);
    EXPECT_FALSE(chrome->labMessage->font().bold());

    click(chrome->labWeb);
    ASSERT_EQ(web.count(), 1);
    // The web request carries the home page address as its argument.
    EXPECT_EQ(web.first().first().toString(), frmAbout::homePage());
    EXPECT_EQ(window.pos(), QPoint(40, 30));
}

// The first switch widens the panel over the tab widget's place and shows the scroll bar; the
// second puts every widget back where SetUp placed it, and layoutSwitched reports true and then
// false.
TEST_F(Chrome, TheLayoutSwitchTwiceReturnsToTheStandardLayout) {
    const QRect tabs = SSTab1->geometry();
    QSignalSpy switched(chrome, &StudyChrome::layoutSwitched);

    click(chrome->labHide);
    EXPECT_EQ(chrome->labHide->text(), "Standard");
    EXPECT_TRUE(chrome->isWideLayout());
    EXPECT_EQ(picHidMang->x(), 2);
    EXPECT_EQ(picHidMang->width(), 790);
    EXPECT_EQ(GridA->width(), 787); // 11850 − 40 twips
    EXPECT_TRUE(HScroll1->isVisibleTo(FramWordTool));
    EXPECT_EQ(HScroll1->maximum(), 51); // 11805 / 100 × 3/7 = 50.59
    EXPECT_EQ(HScroll1->minimum(), 13); // 12.75
    EXPECT_EQ(HScroll1->value(), 50);

    click(chrome->labHide);
    EXPECT_EQ(chrome->labHide->text(), "Full Tools");
    EXPECT_FALSE(chrome->isWideLayout());
    EXPECT_EQ(picHidMang->x(), 293); // 30 + 4350 + 20 twips
    EXPECT_EQ(picHidMang->width(), 497);
    EXPECT_EQ(GridA->width(), 497);
    EXPECT_EQ(FramWordTool->x(), 73); // 900 + 200 twips
    EXPECT_FALSE(HScroll1->isVisibleTo(FramWordTool));
    EXPECT_EQ(SSTab1->geometry(), tabs);
    ASSERT_EQ(switched.count(), 2);
    EXPECT_TRUE(switched[0][0].toBool());
    EXPECT_FALSE(switched[1][0].toBool());

    // Another button only clears the emphasis.
    moveOver(chrome->labHide);
    click(chrome->labHide, Qt::RightButton);
    EXPECT_EQ(chrome->labHide->text(), "Full Tools");
    EXPECT_FALSE(chrome->labHide->font().bold());
}

TEST_F(Chrome, ARightPressOnTheTitleBarOpensTheTitleBarMenu) {
    QStringList entries;
    // The chooser records the menu entries, with '-' for separators, and picks index 5, the
    // minimise entry when separators are counted, so no user input is needed.
    cPopupMenu::setChooser([&](QMenu& menu, const QPoint&) -> QAction* {
        for (QAction* a : menu.actions())
            entries << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return menu.actions().at(5);
    });
    QSignalSpy mini(chrome, &StudyChrome::minimiseRequested);
    // A right press on the title bar opens the menu and does not start a drag, so the window stays
    // where it was.
    sendMouse(chrome->picDragTitle, QEvent::MouseButtonPress, QPoint(100, 5), Qt::RightButton,
              Qt::RightButton);
    EXPECT_EQ(entries,
              QStringList({"关于乐词仔", "-", "帮助 &Help", "-", "显示窗口 (&Show Windows)",
                           "最小化 (&Mini Windows)", "-", "退出背单词 (&E)"}));
    EXPECT_EQ(mini.count(), 1);
    EXPECT_EQ(window.pos(), QPoint(40, 30));
}

// The title bar drags only with the left button and the bottom bar with left or right; in each
// case the window moves by the same 25 by 12 pixels as the pointer.
TEST_F(Chrome, TitleBarDragsWithTheLeftButtonAndTheBottomBarWithAnyButton) {
    struct Case {
        QWidget* area;
        Qt::MouseButton button;
    };
    const Case cases[] = {{chrome->picDragTitle, Qt::LeftButton},
                          {chrome->picBottomTitle, Qt::RightButton},
                          {chrome->picBottomTitle, Qt::LeftButton}};
    for (const Case& c : cases) {
        const QPoint start = window.pos();
        const QPoint at(150, 5);
        sendMouse(c.area, QEvent::MouseButtonPress, at, c.button, c.button);
        sendMouse(c.area, QEvent::MouseMove, at + QPoint(25, 12), Qt::NoButton, c.button);
        sendMouse(c.area, QEvent::MouseButtonRelease, at + QPoint(25, 12), c.button, Qt::NoButton);
        EXPECT_EQ(window.pos(), start + QPoint(25, 12)) << c.area->objectName().toStdString();
    }
}

TEST_F(Chrome, StandardActionsReachTheWindowsAndTheBrowser) {
    // connectStandardActions links the request signals to real actions, which this test checks one
    // at a time.
    chrome->connectStandardActions();
    // Counts F1 presses that reach the window and returns false, so the event still travels on.
    struct KeySpy : QObject {
        int f1 = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1)
                ++f1;
            return false;
        }
    } keys;
    window.installEventFilter(&keys);
    QList<QUrl> opened;
    // Records each URL the web label asks to open and returns true.
    clsURL::setOpener([&](const QUrl& url) {
        opened << url;
        return true;
    });

    click(chrome->labAbout);
    ASSERT_NE(frmAbout::loaded(), nullptr);
    EXPECT_TRUE(frmAbout::loaded()->isVisible());
    // Each form is unloaded after its check so later steps and tests start without it.
    frmAbout::unload();
    sendMouse(chrome->labMessage, QEvent::MouseButtonDblClick, QPoint(2, 2), Qt::LeftButton,
              Qt::LeftButton);
    ASSERT_NE(frmMessage::loaded(), nullptr);
    EXPECT_TRUE(frmMessage::loaded()->isVisible());
    frmMessage::unload();
    click(chrome->labHelp);
    // The help request reaches the window as one F1 key press.
    EXPECT_EQ(keys.f1, 1);
    click(chrome->labWeb);
    EXPECT_EQ(opened, QList<QUrl>({QUrl(frmAbout::homePage())}));

    // Menu positions are counted from 1 with separators included: 6 is minimise and 5 is show
    // windows.
    int choose = 6;
    cPopupMenu::setChooser(
        [&](QMenu& menu, const QPoint&) -> QAction* { return menu.actions().at(choose - 1); });
    sendMouse(chrome->picDragTitle, QEvent::MouseButtonPress, QPoint(100, 5), Qt::RightButton,
              Qt::RightButton);
    EXPECT_TRUE(window.isMinimized());
    choose = 5;
    sendMouse(chrome->picDragTitle, QEvent::MouseButtonPress, QPoint(100, 5), Qt::RightButton,
              Qt::RightButton);
    EXPECT_FALSE(window.isMinimized());

    click(chrome->labClose);
    // The close request hides the window.
    EXPECT_FALSE(window.isVisible());
    clsURL::setOpener({});
    // Runs the pending deferred deletions before the test ends.
    lexitest::flushDeletes();
}
