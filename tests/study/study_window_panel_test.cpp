// The word panel's controls, its place up and down and across, and what presses on the window
// drag it.
#include "study_window_fixture.h"

#include "platform/program_info.h"
#include "platform/twips.h"
#include "study/study_chrome.h"
#include "tests/support/real_events.h"
#include "widgets/pron_picture_area.h"

#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableView>

using lexi::px;

using lexitest::sendMouse;

namespace {

// Press at `at`, move by `by` with the button held, release there.
void drag(QWidget* w, QPoint at, QPoint by, Qt::MouseButton button) {
    sendMouse(w, QEvent::MouseButtonPress, at, button, button);
    sendMouse(w, QEvent::MouseMove, at + by, Qt::NoButton, button);
    sendMouse(w, QEvent::MouseButtonRelease, at + by, button, Qt::NoButton);
}

} // namespace

TEST_F(StudyWindowTest, OnlyTheDrawnTranscriptionShowsAndTheVersionIsTheBuilds) {
    w->FillStudyGrid({{1, 1, 1, "abandon", "3'b5nd3n", "v. 放弃"}});
    w->FirstWord();
    // The code behind the glyphs is kept for the other windows, never shown.
    EXPECT_EQ(w->labPron->text(), "[3'b5nd3n]");
    EXPECT_FALSE(w->labPron->isVisible());
    EXPECT_TRUE(w->picPron->isVisible());
    for (const QLabel* l : w->FramWordTool->findChildren<QLabel*>())
        EXPECT_FALSE(l->isVisible() && l->text().contains("3'b5nd3n"))
            << l->objectName().toStdString();
    // Every label of the panel lies under every control with a window of its own.
    const QObjectList stack = w->FramWordTool->children();
    qsizetype highestLabel = -1;
    qsizetype lowestControl = stack.size();
    for (qsizetype i = 0; i < stack.size(); ++i) {
        if (!stack[i]->isWidgetType())
            continue;
        if (qobject_cast<QLabel*>(stack[i]))
            highestLabel = i;
        else
            lowestControl = std::min(lowestControl, i);
    }
    EXPECT_LT(highestLabel, lowestControl);
    // The welcome frame names the build's version.
    QStringList versions;
    for (const QLabel* l : w->findChild<QWidget*>("FramWelcome")->findChildren<QLabel*>())
        if (l->text().startsWith("欢迎使用"))
            versions << l->text();
    EXPECT_EQ(versions, QStringList{"欢迎使用乐词仔青岚版v" + lexi::versionText()});
}

TEST_F(StudyWindowTest, EveryWideLayoutPlacesThePanelFromTheSlider) {
    const int standardLeft = px(600 + 200);
    for (int round = 0; round < 2; ++round) {
        w->chrome->SwitchLayout(); // "Standard": the wide layout
        ASSERT_TRUE(w->chrome->isWideLayout());
        EXPECT_EQ(w->HScroll1->value(), w->HScroll1->maximum() - 1);
        EXPECT_EQ(w->FramWordTool->x(), px(w->HScroll1->value() * 100)) << round;
        w->chrome->SwitchLayout(); // "Full Tools": beside the tabs again
        EXPECT_EQ(w->FramWordTool->x(), standardLeft) << round;
    }
}

TEST_F(StudyWindowTest, TheSliderMovesThePanelWhenItsThumbIsLetGo) {
    w->chrome->SwitchLayout();
    const int before = w->FramWordTool->x();
    w->HScroll1->setSliderDown(true);
    w->HScroll1->setSliderPosition(w->HScroll1->minimum());
    EXPECT_EQ(w->FramWordTool->x(), before); // the bar under the pointer stays put
    w->HScroll1->setSliderDown(false);
    EXPECT_EQ(w->HScroll1->value(), w->HScroll1->minimum());
    EXPECT_EQ(w->FramWordTool->x(), px(w->HScroll1->minimum() * 100));
    // A click beside the thumb takes effect at once.
    w->HScroll1->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(w->FramWordTool->x(), px(w->HScroll1->value() * 100));
}

TEST_F(StudyWindowTest, ThePanelRulesReadThePlacesTheWidgetsHave) {
    clickNode("Less_2");
    // The panel hangs from the grid's top edge.
    w->GridA->move(w->GridA->x(), px(300));
    w->VScroll1->setValue(3);
    EXPECT_EQ(w->FramWordTool->y(), px(3 * 270 + 300 + 20));
    w->GridA->move(w->GridA->x(), px(-30));
    w->VScroll1->setValue(11);
    // A panel two rows high covers rows 10..13 only: row 15 leaves the grid where it is; row 12
    // scrolls the grid until it lies just above the panel.
    w->FramWordTool->resize(w->FramWordTool->width(), px(540));
    w->GotoRow(15);
    EXPECT_EQ(w->TopRow(), 1);
    w->GotoRow(12);
    EXPECT_EQ(w->TopRow(), 4);
    EXPECT_EQ(w->VScroll1->value(), 11);
}

TEST_F(StudyWindowTest, OnlyTheBackgroundAndTheBarsDragTheWindow) {
    w->move(40, 30);
    const QPoint start = w->pos();
    const QPoint by(30, 20);
    // Labels, pictures, frames and the word panel keep their presses.
    auto* picture = w->findChild<QWidget*>("picWelcome");
    auto* welcome = w->findChild<QWidget*>("FramWelcome");
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(welcome, nullptr);
    drag(picture, QPoint(5, 5), by, Qt::LeftButton);
    drag(welcome, QPoint(welcome->width() - 3, 5), by, Qt::LeftButton);
    drag(w->FramWordTool, QPoint(3, w->FramWordTool->height() - 3), by, Qt::RightButton);
    drag(w->labNumber, QPoint(2, 2), by, Qt::LeftButton);
    EXPECT_EQ(w->pos(), start);

    // A quick click on the title bar leaves the window where it is, and it does not follow
    // the pointer afterwards; neither does a press moved less than a few pixels.
    QWidget* title = w->chrome->picDragTitle;
    const QPoint onTitle(150, 5);
    sendMouse(title, QEvent::MouseButtonPress, onTitle, Qt::LeftButton, Qt::LeftButton);
    sendMouse(title, QEvent::MouseButtonRelease, onTitle, Qt::LeftButton, Qt::NoButton);
    sendMouse(title, QEvent::MouseMove, onTitle + by, Qt::NoButton, Qt::NoButton);
    sendMouse(title, QEvent::MouseButtonPress, onTitle, Qt::LeftButton, Qt::LeftButton);
    sendMouse(title, QEvent::MouseMove, onTitle + QPoint(2, 1), Qt::NoButton, Qt::LeftButton);
    sendMouse(title, QEvent::MouseButtonRelease, onTitle + QPoint(2, 1), Qt::LeftButton,
              Qt::NoButton);
    EXPECT_EQ(w->pos(), start);

    // The window's own background drags with any button, the title bar with the left one.
    drag(w, QPoint(1, w->height() / 2), by, Qt::RightButton);
    EXPECT_EQ(w->pos(), start + by);
    drag(title, onTitle, -by, Qt::LeftButton);
    EXPECT_EQ(w->pos(), start);
}

TEST_F(StudyWindowTest, TheGridShowsWholeCaptionsAndNoSidewaysScrollBar) {
    clickNode("Less_2"); // 40 words: the vertical scroll bar is shown
    QApplication::processEvents();
    QHeaderView* header = w->GridA->horizontalHeader();
    // One face for the Latin and the Chinese captions, whose lines fit the header row.
    EXPECT_EQ(header->font().families().value(0), "Noto Sans CJK SC");
    EXPECT_LE(QFontMetrics(header->font()).height(), header->height() - 2);
    EXPECT_TRUE(w->GridA->verticalScrollBar()->isVisible());
    EXPECT_EQ(w->GridA->horizontalScrollBar()->maximum(), 0);
    EXPECT_FALSE(w->GridA->horizontalScrollBar()->isVisible());
    // The columns fill the grid's width in both layouts: the wide one leaves no blank area
    // beside them, the meaning column taking the room.
    const auto columnsWidth = [this] {
        int sum = 0;
        for (int c = 0; c < w->gridModel->columnCount(); ++c)
            sum += w->GridA->isColumnHidden(c) ? 0 : w->GridA->columnWidth(c);
        return sum;
    };
    EXPECT_EQ(columnsWidth(), w->GridA->viewport()->width());
    w->chrome->SwitchLayout();
    QApplication::processEvents();
    EXPECT_GT(w->GridA->columnWidth(3), px(2700));
    EXPECT_EQ(columnsWidth(), w->GridA->viewport()->width());
    EXPECT_EQ(w->GridA->horizontalScrollBar()->maximum(), 0);
    w->chrome->SwitchLayout();
    QApplication::processEvents();
    EXPECT_EQ(w->GridA->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(columnsWidth(), w->GridA->viewport()->width());
}

TEST_F(StudyWindowTest, TheWelcomeHintBreaksInItsGapAndShowsBothLinesWhole) {
    QLabel* hint = nullptr;
    for (QLabel* l : w->findChild<QWidget*>("FramWelcome")->findChildren<QLabel*>())
        if (l->text().startsWith("请选择课程"))
            hint = l;
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->text(), "请选择课程,只有打开课程           才能开始学习 ^_^");
    const QFontMetrics m(hint->font());
    EXPECT_LT(hint->width(), m.horizontalAdvance("请选择课程,只有打开课程才"));
    EXPECT_GE(hint->width(), m.horizontalAdvance("才能开始学习 ^_^"));
    EXPECT_GE(hint->height(), 2 * m.lineSpacing());
    EXPECT_LE(hint->geometry().bottom(), hint->parentWidget()->height() - 2);
}

TEST_F(StudyWindowTest, TheWordAndTheMeaningBeginRightOfTheCountdowns) {
    const QString longMeaning =
        "n. 州, 状态, 情形, 国家, 政府, 领土, 国务, 社会地位 a. 国家的, 正式的";
    w->FillStudyGrid({{1, 1, 1, "internationalization", "steit", longMeaning}});
    w->FirstWord();
    ASSERT_NO_FATAL_FAILURE(lexitest::showExposed(w));
    w->SSTab1->setCurrentIndex(2);
    lexitest::typeInto(w->txtAutoSecond, "32767");
    QTest::mouseClick(w->chkAuto, Qt::LeftButton);
    QTest::mouseClick(w->chkTipWin, Qt::LeftButton);
    ASSERT_TRUE(w->chkAuto->isChecked());
    w->Timer1Tick();
    ASSERT_TRUE(w->labTimerShow->isVisible());
    ASSERT_FALSE(w->labTipMessage->text().isEmpty());
    QWidget* english = w->labEnglish->parentWidget();
    QWidget* chinese = w->labChinese->parentWidget();
    for (const QLabel* countdown : {w->labTimerShow, w->labTipMessage})
        EXPECT_FALSE(countdown->geometry().intersects(english->geometry()))
            << countdown->text().toStdString();
    EXPECT_FALSE(w->labVoice->geometry().intersects(chinese->geometry()))
        << w->labVoice->text().toStdString();
    // The areas keep their right edge; the texts fill them.
    EXPECT_EQ(english->geometry().right(), px(765 + 4500) - 1);
    EXPECT_EQ(chinese->geometry().right(), px(735 + 4530) - 1);
    EXPECT_EQ(w->labEnglish->geometry(), english->rect());
    EXPECT_EQ(w->labChinese->geometry(), chinese->rect());
    // Auto off: the word's area has its design place back.
    QTest::mouseClick(w->chkAuto, Qt::LeftButton);
    EXPECT_EQ(english->x(), std::max(px(765), w->labTipMessage->geometry().right() + 1 + px(60)));
}
