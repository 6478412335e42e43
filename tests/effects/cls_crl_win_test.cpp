#include "effects/cls_crl_win.h"
#include "effects/system_sound.h"
#include "effects/zoom_form.h"
#include "effects/zoom_overlay.h"
#include "settings/reg_class.h"
#include "tests/support/gui_support.h"
#include "tests/support/trace_log.h"
#include "widgets/pron_picture_area.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A window the effects handle, counting its unloads.
class FakeForm : public QWidget, public lexi::ZoomForm {
public:
    explicit FakeForm(QString flag)
        : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint), flag_(std::move(flag)) {
        setGeometry(400, 300, 60, 40);
    }
    QString XXFlag() const override { return flag_; }
    void unloadForm() override {
        ++unloads;
        hide();
    }
    int unloads = 0;

private:
    QString flag_;
};

struct Played {
    QString file, theme;
    friend bool operator==(const Played&, const Played&) = default;
};

} // namespace

class CrlWin : public ::testing::Test {
protected:
    void SetUp() override {
        lexitest::clearProgramSettings();
        lexi::sound::setSink([this](const QString& f, const QString& t) {
            played.push_back({f, t});
        });
        tip.setGeometry(0, 0, 288, 115);
        clsCrlWin::instance().setTipWindow([this] { return &tip; });
    }
    void TearDown() override {
        lexi::sound::setSink({});
        clsCrlWin::instance().setTipWindow({});
        // The effect's window goes away by itself within a few hundred milliseconds.
        QElapsedTimer t;
        t.start();
        while (lexi::ZoomOverlay::current() && t.elapsed() < 3000)
            QTest::qWait(20);
        lexitest::flushDeletes();
    }
    clsCrlWin& win = clsCrlWin::instance();
    std::vector<Played> played;
    QWidget tip{nullptr, Qt::Tool | Qt::FramelessWindowHint};
};

TEST_F(CrlWin, ClosingAHiddenFormDoesNothingAtAll) {
    lexitest::TraceLog log;
    FakeForm form("ASSIST");
    win.frmZoom(&form, 4, 1, 0, 7, false);
    EXPECT_EQ(form.unloads, 0);
    EXPECT_TRUE(played.empty());
    EXPECT_EQ(lexi::ZoomOverlay::current(), nullptr);
    // An early return writes no out line.
    EXPECT_EQ(log.lines(), QStringList({"clsCrlWin->frmZoom in "}));
}

TEST_F(CrlWin, ClosingAVisibleFormFliesItAwayWithRestoreDownAndUnloadsIt) {
    FakeForm form("ASSIST");
    form.show();
    win.frmZoom(&form, 8, 1, 0, 7, false);
    EXPECT_EQ(form.unloads, 1);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(played, (std::vector<Played>{{"", "window-unmaximized"}}));
}

TEST_F(CrlWin, OpeningWithoutRectanglesStillShowsPlacesTheTipAndPlaysRestoreUp) {
    FakeForm form("ASSIST");
    win.frmZoom(&form, 4, 0, 0, -1, true);
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(tip.isVisible());
    EXPECT_EQ(lexi::ZoomOverlay::lastGrowCount(), 0);
    EXPECT_EQ(played, (std::vector<Played>{{"", "window-unminimized"}}));
    // Placed above the form, 100 twips right of its left edge.
    EXPECT_EQ(tip.pos(), QPoint(400 + 7, 300 - 115 - 13));
}

TEST_F(CrlWin, OpeningWithNoCyclesDrawsNineHundredRectanglesAndBarsGoToTheTop) {
    FakeForm bar("WORDFRM");
    win.frmZoom(&bar, 0, 0, 0, 7, false);
    EXPECT_EQ(lexi::ZoomOverlay::lastGrowCount(), 900);
    EXPECT_EQ(bar.y(), 0);
    FakeForm other("ASSIST");
    win.frmZoom(&other, 0, 0, 12, 7, false);
    EXPECT_EQ(lexi::ZoomOverlay::lastGrowCount(), 12);
    EXPECT_EQ(other.y(), 300);
}

namespace {

// Runs the event loop until the overlay's effects are over (the guard only keeps a hang from
// running forever).
void waitForEffects() {
    QElapsedTimer guard;
    guard.start();
    while (lexi::ZoomOverlay::current() && guard.elapsed() < 60000)
        QTest::qWait(10);
}

} // namespace

TEST_F(CrlWin, TheEffectIsAClickThroughOverlayThatGoesAwayByItself) {
    FakeForm form("ASSIST");
    win.frmZoom(&form, 0, 0, 0, 7, false);
    const lexi::ZoomOverlay* overlay = lexi::ZoomOverlay::current();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->windowFlags().testFlag(Qt::WindowTransparentForInput));
    EXPECT_TRUE(overlay->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // It finishes with nothing but the event loop running; how fast is no test's business.
    waitForEffects();
    EXPECT_EQ(lexi::ZoomOverlay::current(), nullptr);
}

TEST_F(CrlWin, EffectsEndOnTheirLastPicture) {
    // Growth: every rectangle asked for is in the last picture, whatever the frame pacing.
    const QList<QRect> rects = {QRect(120, 110, 10, 6), QRect(110, 105, 30, 16),
                                QRect(150, 100, 4, 40), QRect(100, 100, 60, 40)};
    lexi::ZoomOverlay::growRects(rects, Qt::blue);
    waitForEffects();
    QRegion all;
    for (const QRect& r : rects)
        all += r;
    EXPECT_EQ(lexi::ZoomOverlay::lastPicture(), all);
    // A flying rectangle ends as the outline (two pixels wide) of its target.
    const QRect to(300, 200, 50, 30);
    lexi::ZoomOverlay::flyRect(QRect(0, 0, 20, 10), to);
    waitForEffects();
    EXPECT_EQ(lexi::ZoomOverlay::lastPicture(), QRegion(to).subtracted(QRegion(302, 202, 46, 26)));
}

TEST_F(CrlWin, EffectsDrawAFrameOnlyWhenThePictureChanges) {
    // A rectangle flying to where it already is (a tip beside the assistant flies from the
    // assistant to the assistant) is drawn once and left standing.
    const QRect here(400, 300, 38, 40);
    lexi::ZoomOverlay::flyRect(here, here);
    waitForEffects();
    EXPECT_EQ(lexi::ZoomOverlay::lastFrameCount(), 1);
    // Growing rectangles come one after another with no pause: nine hundred of them are one
    // picture, not a frame each.
    FakeForm form("ASSIST");
    lexi::ZoomOverlay::growRects(QList<QRect>(900, QRect(100, 100, 60, 40)), Qt::blue);
    waitForEffects();
    EXPECT_EQ(lexi::ZoomOverlay::lastFrameCount(), 1);
    // A fly across the screen comes in paced frames: its first picture, one per frame interval
    // while it lasts, and its last (a slow machine shows fewer, never more; one spare for
    // rounding); the growth after it adds one.
    win.frmZoom(&form, 0, 0, 0, 7, false);
    ASSERT_EQ(lexi::ZoomOverlay::lastGrowCount(), 900);
    waitForEffects();
    using lexi::ZoomOverlay;
    const int most = (ZoomOverlay::kFlyMs / ZoomOverlay::kFrameMs + 2) + 1 + 1;
    EXPECT_GE(lexi::ZoomOverlay::lastFrameCount(), 2);
    EXPECT_LE(lexi::ZoomOverlay::lastFrameCount(), most);
}

TEST_F(CrlWin, ZoomIntoAnotherWindowHidesAndUnloadsOnlyAVisibleForm) {
    FakeForm bar("WORDFRM");
    FakeForm form("ASSIST");
    win.frmZoomToObj(&bar, &form);
    EXPECT_EQ(form.unloads, 0);
    EXPECT_TRUE(played.empty());
    form.show();
    win.frmZoomToObj(&bar, &form); // the bar may be hidden: its last place is used
    EXPECT_EQ(form.unloads, 1);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(played.size(), 1u);
}

TEST_F(CrlWin, TrayZoomsOpenAndCloseAndIgnoreOtherDirections) {
    FakeForm form("ASSIST");
    win.frmZoomToFromTray(&form, 0, -1, false);
    EXPECT_TRUE(form.isVisible());
    win.frmZoomToFromTray(&form, 1, -1, false);
    EXPECT_EQ(form.unloads, 1);
    form.show();
    win.frmZoomToFromTray(&form, 2, -1, false);
    EXPECT_EQ(form.unloads, 1);
    EXPECT_TRUE(form.isVisible());
}

TEST_F(CrlWin, SoundsFromTheSettingsStoreThenTheTheme) {
    lexitest::storeSetting("AppEvents", "Schemes/Apps/.Default/RestoreUp/.Current/Default",
                           "/sounds/up.wav");
    QString file;
    win.regGetSystemWave(file, 13);
    EXPECT_EQ(file, "/sounds/up.wav");
    file.clear();
    win.regGetSystemWave(file, 2); // nothing stored: the theme's sound
    file = "/given.wav";
    {
        lexitest::TraceLog log;
        win.regGetSystemWave(file, 13); // a given file: the store is not read
        EXPECT_FALSE(log.lines().join('\n').contains("regGetRegistrySetting"));
    }
    QString none;
    win.regGetSystemWave(none, 22); // no such event: silence
    EXPECT_EQ(played, (std::vector<Played>{
                          {"/sounds/up.wav", ""}, {"", "window-close"}, {"/given.wav", ""}}));
}

TEST_F(CrlWin, SettingsLookupWithDefaultsAndTheFailureLine) {
    lexitest::storeSetting("Some", "Key/Name", "text");
    EXPECT_EQ(win.regGetRegistrySetting(RegRoot::CurrentUser, "Some\\Key", "Name"), "text");
    lexitest::TraceLog log;
    EXPECT_EQ(win.regGetRegistrySetting(RegRoot::CurrentUser, "No\\Such", "Value"), "");
    EXPECT_EQ(win.regGetRegistrySetting(RegRoot::CurrentUser, "No\\Such", "", QString("dflt")),
              "dflt");
    EXPECT_EQ(log.lines().count("clsCrlWin->regGetRegistrySetting err out "), 2);
}

TEST_F(CrlWin, APortableCopysSoundSettingsComeFromItsOwnFile) {
    QTemporaryDir folder;
    const QString before = RegClass::file();
    RegClass::useFile(RegClass::portableFile(folder.path() + "/"));
    lexitest::storeSetting("Some", "Key/Name", "portable");
    const QString read = win.regGetRegistrySetting(RegRoot::CurrentUser, "Some\\Key", "Name");
    RegClass::useFile(before);
    EXPECT_EQ(read, "portable");
}

TEST(SystemSound, EveryEventHasAThemeName) {
    for (int i = 0; i < 22; ++i) {
        EXPECT_FALSE(lexi::sound::eventName(i).isEmpty()) << i;
        EXPECT_FALSE(lexi::sound::themeName(lexi::sound::eventName(i)).isEmpty()) << i;
    }
    EXPECT_EQ(lexi::sound::eventName(12), "RestoreDown");
    EXPECT_EQ(lexi::sound::eventName(13), "RestoreUp");
    EXPECT_EQ(lexi::sound::eventName(22), "");
    EXPECT_EQ(lexi::sound::eventName(-1), "");
    EXPECT_EQ(lexi::sound::themeName("RestoreUp"), "window-unminimized");
    EXPECT_EQ(lexi::sound::themeName("Unknown"), "");
}

TEST(SystemSound, PlayingWithoutASoundServerFinishes) {
    // A burst of requests and a file that is not there: every call comes back (the sound work
    // runs on its own thread, with a short queue). Finishing is the check: a call that waited on
    // a sound server would hang here until the test's time-out.
    for (int i = 0; i < 50; ++i)
        lexi::sound::play(QString(), "RestoreUp");
    lexi::sound::play("/no/such/file.wav", QString());
    SUCCEED();
}

TEST(Draw3d, RaisedAndSunkenFramesWithTheirTraceLines) {
    PronPictureArea box;
    box.resize(63, 20);
    lexitest::TraceLog log;
    clsCrlWin& win = clsCrlWin::instance();
    win.Draw3dUp(box, "跳过去吧>>");
    const QRgb light = box.palette().color(QPalette::Light).rgb();
    const QRgb dark = box.palette().color(QPalette::Dark).rgb();
    EXPECT_EQ(box.canvas().pixel(5, 0), light);
    EXPECT_EQ(box.canvas().pixel(5, 19), dark);
    win.Draw3dDown(box, "跳过去吧>>");
    EXPECT_EQ(box.canvas().pixel(5, 0), dark);
    EXPECT_EQ(box.canvas().pixel(62, 10), light);
    // The caption is drawn inside the frame.
    int inked = 0;
    for (int x = 2; x < 61; ++x)
        for (int y = 2; y < 18; ++y)
            inked += box.canvas().pixelColor(x, y) != box.background();
    EXPECT_GT(inked, 20);
    EXPECT_EQ(log.lines(),
              QStringList({"clsCrlWin->Draw3dUP in ", "clsCrlWin->Draw3dUP out ",
                           "clsCrlWin->Draw3dDonw in ", "clsCrlWin->Draw3dDonw out "}));
}

TEST(WindowShapes, InputTransparencyIsKeptAndRestored) {
    clsCrlWin& win = clsCrlWin::instance();
    QWidget w;
    win.TransParent(-1, &w);
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowTransparentForInput));
    EXPECT_TRUE(w.isVisible());
    win.TransParent(0, &w);
    EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowTransparentForInput));
    EXPECT_TRUE(w.isVisible());
    PronPictureArea icon;
    icon.resize(40, 40);
    icon.clear();
    win.picGetSysMsgBoxIcon(icon, 32516);
    int inked = 0;
    for (int x = 0; x < 32; ++x)
        for (int y = 0; y < 32; ++y)
            inked += icon.canvas().pixelColor(x, y) != icon.background();
    EXPECT_GT(inked, 0);
}
