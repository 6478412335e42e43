/*
 * Tests the word tip window that crlTipMod::ShowWordTip opens beside the assistant window, and the
 * bar the assistant flies to. Each test starts from cleared settings and a sound sink that ignores
 * every sound. TearDown unloads every window and flushes deferred deletes. Most tests go through
 * showTip. showTip loads and shows the assistant, hands ShowWordTip a word, transcription and
 * meaning, then takes the loaded MsgForm. The tests then check that form's text, fonts, layout,
 * shape, buttons, activation handling and placement.
 */
#include "desktop/frm_assist.h"
#include "desktop/msg_form.h"
#include "desktop/tip_mod.h"
#include "desktop/word_frm.h"
#include "effects/system_sound.h"
#include "effects/zoom_overlay.h"
#include "fake_study_link.h"
#include "platform/program_info.h"
#include "platform/twips.h"
#include "state/study_settings.h"
#include "tests/support/cjk_fonts.h"
#include "tests/support/gui_support.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

class Tip : public ::testing::Test {
protected:
    void SetUp() override {
        // Settings are cleared and then given start defaults before every test, so values one test
        // changes, such as bTipOn or iAutoLeft, never reach the next.
        lexitest::clearProgramSettings();
        lexi::sound::setSink([](const QString&, const QString&) {});
        lexi::setStartDefaults(lexi::StudySettings);
        // With -1 the tip shows; LongWordsAreSmallerAndASwitchedOffTipStaysHidden shows that 0
        // leaves it loaded but hidden.
        lexi::StudySettings.bTipOn = -1;
    }
    void TearDown() override {
        frmAssist::unload();
        MsgForm::unload();
        WordFrm::unload();
        // Closed windows are deleted later, so the deletes are flushed here; the next test's load
        // then starts with none left over.
        lexitest::flushDeletes();
        lexi::sound::setSink({});
    }
    // What the study window's timer does at a tip.
    MsgForm* showTip(const QString& english = "apple", int mode = 0) {
        frmAssist* a = frmAssist::load();
        a->show();
        crlTipMod::ShowWordTip(mode, a, a, english, "[5pl]", " 苹果 ");
        // This is whatever tip is loaded, which may be hidden, or null in modes 1 and 2, so
        // callers check before use.
        return MsgForm::loaded();
    }
    // Reads the button's own canvas rather than a screen grab, so the pressed drawing can be
    // compared pixel by pixel.
    static QRgb pixel(lexi::PictureBox* b, int x, int y) { return b->canvas().pixel(x, y); }
    // Counts the skips and bring-backs that the tip's and bar's buttons send to the study window.
    FakeStudyLink link;
};

TEST_F(Tip, OpensFilledBesideTheAssistant) {
    MsgForm* tip = showTip();
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->isVisible());
    EXPECT_TRUE(frmAssist::loaded()->isVisible());
    EXPECT_EQ(tip->labEW->text(), "apple");
    EXPECT_EQ(tip->labPron->text(), "[5pl]");
    // The meaning was passed with a space on each side; the label holds it without them.
    EXPECT_EQ(tip->labChi->text(), "苹果");
    EXPECT_EQ(tip->labEW->font().pointSizeF(), 16);
    EXPECT_TRUE(tip->labEW->font().bold());
    EXPECT_EQ(tip->labChi->font().family(), "Arial");
    // The caption order matches picOptions 0 to 2, which the click tests press as learned, skip
    // and off.
    EXPECT_EQ(tip->ButtonCaptions, QStringList({"已经学过!", "跳过去吧>>", "关上好!!"}));
    EXPECT_EQ(tip->picOptions.value(2)->toolTip(), "不显示 Tip 平台");
    EXPECT_TRUE(tip->picPron->isVisible());
    // Only the drawn transcription shows; the build's version from the start.
    EXPECT_FALSE(tip->labPron->isVisible());
    EXPECT_EQ(tip->labVersion->text(), "V " + lexi::versionText() + " 测试版");
    EXPECT_EQ(tip->XXFlag(), "MSGFORM");
    // At its first-start place the assistant has room above it: the tip goes there.
    const QWidget* a = frmAssist::loaded();
    // A bottom above the assistant's top means the tip sits above it, with no overlap.
    EXPECT_LT(tip->geometry().bottom(), a->y());
    EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(tip->geometry()));
}

namespace {
// The lowest inked row of the label, in the label.
int inkBottom(QLabel* label) {
    const QImage drawn = label->grab().toImage();
    // It stays -1 when no pixel is both mostly opaque (alpha over 128) and dark (gray under 100).
    int bottom = -1;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (qAlpha(drawn.pixel(x, y)) > 128 && qGray(drawn.pixel(x, y)) < 100)
                bottom = y;
    return bottom;
}
} // namespace

TEST_F(Tip, TheMeaningOfOneOrSeveralLinesStaysClearOfTheButtons) {
    // The meaning's lines are measured, so the test is skipped on machines without a Chinese font.
    LEXI_SKIP_WITHOUT_CHINESE_FONT(); // the meaning's lines are measured
    frmAssist* a = frmAssist::load();
    a->show();
    struct Case {
        const char* meaning;
        int lines;
    };
    // Each meaning is paired with the number of lines it wraps to at the tip's width.
    const Case cases[] = {
        {"苹果", 1},
        {"他 (pron.); 男孩, 男人, 雄性动物 (n.)", 1},
        {"第一个字母 A; 一个; 第一的; 每一; 一种 (art.); 甲等 (n.)", 2},
        {"n. 证明; 证据; 检验; 校样; 耐受程度; adj. 防…的; 耐…的; v. 使防水", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.meaning);
        crlTipMod::ShowWordTip(0, a, a, "word", "[w3:d]", QString::fromUtf8(c.meaning));
        MsgForm* tip = MsgForm::loaded();
        ASSERT_NE(tip, nullptr);
        const int lineSpacing = QFontMetrics(tip->labChi->font()).lineSpacing();
        const int ink = inkBottom(tip->labChi);
        // The lowest ink must fall inside the last expected line: with a line spacing of 20 and 2
        // lines, it lies in rows 20 to 39.
        ASSERT_GE(ink, (c.lines - 1) * lineSpacing); // as many lines inked
        ASSERT_LT(ink, c.lines * lineSpacing);
        for (const lexi::PictureBox* b : tip->picOptions) {
            // A clear row of the tip's own colour between the meaning and the buttons.
            EXPECT_GE(b->y(), tip->labChi->y() + ink + 3);
            EXPECT_LE(b->geometry().bottom(), tip->height() - 1);
            EXPECT_EQ(b->y(), tip->picOptions.value(0)->y()); // still one row
        }
        EXPECT_LE(tip->labVersion->geometry().bottom(), tip->height() - 1);
        // The rounded shape follows the grown window.
        EXPECT_EQ(tip->mask().boundingRect().height(), tip->height());
    }
}

TEST_F(Tip, LongWordsAreSmallerAndASwitchedOffTipStaysHidden) {
    // The 16-letter word, padded with spaces, drops to 12 points, while 15 letters keep 16.
    EXPECT_EQ(showTip(" abcdefghijklmnop ")->labEW->font().pointSizeF(), 12);
    EXPECT_EQ(showTip("abcdefghijklmno")->labEW->font().pointSizeF(), 16);
    // With tips switched off, the tip is still loaded and filled in, but it is never shown.
    lexi::StudySettings.bTipOn = 0;
    MsgForm* tip = showTip("hidden");
    ASSERT_NE(tip, nullptr);
    EXPECT_FALSE(tip->isVisible());
    EXPECT_EQ(tip->labEW->text(), "hidden");
}

TEST_F(Tip, ButtonsSitSideBySideSixtyTwipsApart) {
    MsgForm* tip = showTip();
    EXPECT_EQ(tip->picOptions.size(), 3);
    // On one row, at the design's place or lower when the meaning's line needs the room.
    const int top = tip->picOptions.value(0)->y();
    // 1215 twips is the design's top; a taller meaning can push the row further down.
    EXPECT_GE(top, lexi::px(1215));
    // The lefts in twips are 345 + i × 1005, giving 345, 1350 and 2355; each button is 945 by 300,
    // with its top at the first button's y.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(tip->picOptions.value(i)->geometry(),
                  QRect(lexi::pxRect(345 + i * (945 + 60), 0, 945, 300).translated(0, top)))
            << i;
}

TEST_F(Tip, RoundedCornersLetClicksThrough) {
    MsgForm* tip = showTip();
    const QRegion shape = tip->mask();
    // The design's width; at least its height.
    EXPECT_EQ(tip->width(), 288);
    EXPECT_GE(tip->height(), 115);
    const int bottom = tip->height() - 1;
    // All four corner pixels lie outside the mask, so clicks there reach whatever is underneath.
    EXPECT_FALSE(shape.contains(QPoint(0, 0)));
    EXPECT_FALSE(shape.contains(QPoint(287, 0)));
    EXPECT_FALSE(shape.contains(QPoint(0, bottom)));
    EXPECT_FALSE(shape.contains(QPoint(287, bottom)));
    EXPECT_TRUE(shape.contains(QPoint(144, 0)));
    EXPECT_TRUE(shape.contains(QPoint(0, bottom / 2)));
    EXPECT_TRUE(shape.contains(QPoint(10, 10)));
}

TEST_F(Tip, LearnedButtonDrawsPressedThenClosesTheTip) {
    MsgForm* tip = showTip();
    lexi::PictureBox* b = tip->picOptions.value(0);
    const QRgb raisedTop = pixel(b, 5, 0);
    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(5, 5));
    // Pressing redraws the top edge, so the pixel that was raised changes colour.
    EXPECT_NE(pixel(b, 5, 0), raisedTop);
    // Released outside the button: its handler still runs.
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(-40, 60));
    EXPECT_EQ(MsgForm::loaded(), nullptr);
    EXPECT_NE(frmAssist::loaded(), nullptr);
}

TEST_F(Tip, SkipButtonMovesTheStudyWindowOn) {
    MsgForm* tip = showTip();
    // A nonzero countdown is set first, so the reset to 0 by the skip can be seen.
    lexi::StudySettings.iAutoLeft = 6;
    QTest::mouseClick(tip->picOptions.value(1), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(link.skips, 1);
    EXPECT_EQ(lexi::StudySettings.iAutoLeft, 0);
}

TEST_F(Tip, OffButtonClosesAssistantAndTipAndSwitchesTipsOff) {
    MsgForm* tip = showTip();
    QTest::mouseClick(tip->picOptions.value(2), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(MsgForm::loaded(), nullptr);
    EXPECT_EQ(frmAssist::loaded(), nullptr);
    EXPECT_EQ(lexi::StudySettings.bTipOn, 0);
    // The assistant flew into the bar, which was loaded for it and stays hidden.
    ASSERT_NE(WordFrm::loaded(), nullptr);
    EXPECT_FALSE(WordFrm::loaded()->isVisible());
}

TEST_F(Tip, ActivationShowsTheVersionAndLosingItHides) {
    MsgForm* tip = showTip();
    QEvent activate(QEvent::WindowActivate);
    // sendEvent delivers the event at once, so the checks right after it see its effect.
    QApplication::sendEvent(tip, &activate);
    EXPECT_EQ(tip->labVersion->text(), "V " + lexi::versionText() + " 测试版");
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(tip, &deactivate);
    EXPECT_FALSE(tip->isVisible());
    // Deactivation only hides the tip; it stays loaded for the next ShowWordTip.
    EXPECT_EQ(MsgForm::loaded(), tip); // hidden, not unloaded
}

TEST_F(Tip, EveryOpeningMode) {
    // Modes 0, 3 and 4-12 open the target and show the tip; 1 and 2 close the target; any other
    // mode leaves the tip hidden.
    for (int mode : {0, 3, 4, 8, 12}) {
        MsgForm* tip = showTip("apple", mode);
        EXPECT_TRUE(tip->isVisible()) << mode;
        EXPECT_TRUE(frmAssist::loaded() && frmAssist::loaded()->isVisible()) << mode;
    }
    for (int mode : {1, 2}) {
        MsgForm* tip = showTip("apple", mode);
        // The tip can be null in these modes, hence the guard before isVisible.
        EXPECT_FALSE(tip && tip->isVisible()) << mode;
        EXPECT_EQ(frmAssist::loaded(), nullptr) << mode;
        // The closed assistant is deleted later; flushing here lets the next mode's load start
        // fresh.
        lexitest::flushDeletes();
    }
    for (int mode : {13, -1}) {
        MsgForm* tip = showTip("apple", mode);
        ASSERT_NE(tip, nullptr);
        EXPECT_FALSE(tip->isVisible()) << mode;
    }
}

TEST_F(Tip, ANewTipReplacesTheOldOne) {
    // QPointer turns null when the first tip is deleted, and that happens only once the deferred
    // deletes are flushed.
    QPointer<MsgForm> first = showTip("one");
    MsgForm* second = showTip("two");
    lexitest::flushDeletes();
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(MsgForm::loaded(), second);
    EXPECT_EQ(second->labEW->text(), "two");
}

TEST_F(Tip, WhereverTheAssistantIsDraggedTheTipLeavesTheBarClear) {
    WordFrm* bar = WordFrm::load();
    bar->show();
    // The bar is given a word first, so it has its full width before the test places are taken
    // from it.
    bar->ShowWord("for", "为, 因为, 至于 (prep.); 因为 (conj.)", "[f6:]");
    frmAssist* a = frmAssist::load();
    a->show();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect barPlace = bar->frameGeometry();
    const QPoint places[] = {
        {barPlace.right() - 20, barPlace.bottom() + 5}, // just under the bar's right end
        {barPlace.center().x(), barPlace.bottom() + 10},
        {barPlace.right() + 5, 0}, // beside it at the top
        {barPlace.left() - 45, 0},
        {area.left(), area.top()},
        {area.right() - a->width(), area.top()},
        {area.left(), area.bottom() - a->height()},
        {area.right() - a->width(), area.bottom() - a->height()},
        area.center(),
    };
    for (const QPoint& place : places) {
        SCOPED_TRACE(testing::Message() << place.x() << "," << place.y());
        // Dragged there by the learner.
        const QPoint grip(5, 12);
        // The offset is taken from the assistant's current position, because each drag starts
        // where the last one ended.
        const QPoint by = place - a->pos();
        lexitest::sendMouse(a, QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
        lexitest::sendMouse(a, QEvent::MouseMove, grip + by, Qt::NoButton, Qt::LeftButton);
        lexitest::sendMouse(a, QEvent::MouseButtonRelease, grip + by, Qt::LeftButton, Qt::NoButton);
        ASSERT_EQ(a->pos(), place);
        crlTipMod::ShowWordTip(0, a, a, "for", "[f6:]", "为, 因为, 至于 (prep.); 因为 (conj.)");
        MsgForm* tip = MsgForm::loaded();
        ASSERT_NE(tip, nullptr);
        ASSERT_TRUE(tip->isVisible());
        // For every place, the tip must avoid the bar and the assistant and stay inside the
        // screen's available area.
        EXPECT_FALSE(tip->frameGeometry().intersects(bar->frameGeometry()));
        EXPECT_FALSE(tip->frameGeometry().intersects(a->frameGeometry()));
        EXPECT_TRUE(area.contains(tip->frameGeometry()));
    }
}

TEST_F(Tip, TheAssistantIsShapedLikeItsPictureAndATipOverItFlashesNoSquare) {
    frmAssist* a = frmAssist::load();
    a->show();
    // See-through around the owl: its window's corners belong to the desktop.
    const QRegion shape = a->mask();
    // The mask must be nonempty, leave out two opposite corners and include the centre, so it
    // follows the picture rather than the window's rectangle.
    ASSERT_FALSE(shape.isEmpty());
    EXPECT_FALSE(shape.contains(QPoint(0, 0)));
    EXPECT_FALSE(shape.contains(QPoint(a->width() - 1, a->height() - 1)));
    EXPECT_TRUE(shape.contains(a->rect().center()));
    // The tip opens beside the owl already shown: nothing flies onto it or grows over it, and
    // the opening still sounds.
    QStringList sounds;
    lexi::sound::setSink([&sounds](const QString&, const QString& theme) { sounds << theme; });
    // The test waits until the assistant's own opening effect is over, so the overlay checks below
    // see only what the tip does.
    ASSERT_TRUE(QTest::qWaitFor([] { return !lexi::ZoomOverlay::current(); })); // earlier effects
    crlTipMod::ShowWordTip(0, a, a, "apple", "[5pl]", "苹果");
    EXPECT_TRUE(MsgForm::loaded()->isVisible());
    EXPECT_EQ(lexi::ZoomOverlay::current(), nullptr);
    EXPECT_EQ(lexi::ZoomOverlay::lastGrowCount(), 0);
    // Exactly one sound plays: the theme for event 13.
    EXPECT_EQ(sounds, QStringList{lexi::sound::themeName(lexi::sound::eventName(13))});
    // The sink's lambda holds a reference to the local list, so it is replaced before the list
    // goes out of scope.
    lexi::sound::setSink([](const QString&, const QString&) {}); // sounds goes with the test
}
