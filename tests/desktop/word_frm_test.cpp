#include "desktop/word_frm.h"
#include "drawing/pron_render.h"
#include "fake_study_link.h"
#include "settings/twips.h"
#include "state/study_settings.h"
#include "tests/support/gui_support.h"
#include "widgets/popup_menu.h"

#include <QDateTime>
#include <QMenu>
#include <QPainter>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

class Bar : public ::testing::Test {
protected:
    void SetUp() override {
        lexi::setStartDefaults(lexi::StudySettings);
        cPopupMenu::setChooser([this](QMenu& menu, const QPoint&) -> QAction* {
            ++menus;
            menuItems = menu.actions().size();
            return nullptr;
        });
        bar = WordFrm::load();
        bar->show();
    }
    void TearDown() override {
        cPopupMenu::setChooser({});
        WordFrm::unload();
        lexitest::flushDeletes();
    }
    FakeStudyLink link;
    WordFrm* bar = nullptr;
    int menus = 0;
    qsizetype menuItems = 0;
};

TEST_F(Bar, LoadsAtItsDesignLeftTenTwipsFromTheTopAboveOtherWindows) {
    EXPECT_EQ(bar->pos(), QPoint(lexi::px(5475), lexi::px(10)));
    EXPECT_GE(bar->height(), lexi::px(435)); // more when the fonts need it
    EXPECT_TRUE(bar->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(bar->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(bar->windowFlags().testFlag(Qt::Tool)); // no task-bar entry
    EXPECT_EQ(bar->XXFlag(), "WORDFRM");
    // Moved away, unloaded and loaded again: back at the top.
    bar->move(100, 400);
    WordFrm::unload();
    lexitest::flushDeletes();
    bar = WordFrm::load();
    EXPECT_EQ(bar->pos(), QPoint(lexi::px(5475), lexi::px(10)));
}

TEST_F(Bar, StatusLineToolTipAndCaptionAtEverySecond) {
    auto& s = lexi::StudySettings;
    s.iAutoSeconds = 10;
    s.iAutoLeft = 7;
    s.sCurLesson = "第一课";
    bar->clsEng->RaiseASecond();
    EXPECT_EQ(bar->statusLine(), "单词乐词仔         PW=[10]     CT=[3]     WT=[40]     CW=[3]");
    EXPECT_EQ(bar->picTool->toolTip(), "单词乐词仔  Lexipet ->第一课");
    EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$")
                    .match(bar->windowTitle())
                    .hasMatch())
        << bar->windowTitle().toStdString();
    // The caption is that second's date and time; the window's title carries it to the minute.
    const QDateTime before = QDateTime::currentDateTime().addMSecs(-1000);
    bar->clsEng->RaiseASecond();
    const QDateTime after = QDateTime::currentDateTime();
    const QDateTime caption =
        QDateTime::fromString(bar->caption(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    ASSERT_TRUE(caption.isValid()) << bar->caption().toStdString();
    EXPECT_GE(caption, before);
    EXPECT_LE(caption, after);
    EXPECT_EQ(bar->windowTitle().left(16), bar->caption().left(16));
    // Negative counters are shown as they are; CT is a 16-bit difference.
    s.iAutoSeconds = -32768;
    s.iAutoLeft = 1;
    bar->clsEng->RaiseASecond();
    EXPECT_EQ(bar->statusLine(),
              "单词乐词仔         PW=[-32768]     CT=[32767]     WT=[40]     CW=[3]");
}

TEST_F(Bar, WidthFollowsTheStripAndTheStatusStripIsTwiceAsWide) {
    const int height = bar->height();
    bar->ShowWord("apple", "苹果", "[5pl]");
    const int narrow = bar->width();
    EXPECT_EQ(bar->widthTwips(), bar->clsEng->leftTwips() + bar->clsEng->widthTwips());
    EXPECT_EQ(bar->width(), lexi::px(bar->widthTwips()));
    EXPECT_EQ(bar->picTool->width(), lexi::px(2 * bar->widthTwips()));
    bar->ShowWord("apple", "n. 苹果; 苹果树; 苹果公司; 一种常见的水果, 味甜, 可生吃", "[5pl]");
    EXPECT_GT(bar->width(), narrow);
    EXPECT_EQ(bar->picTool->width(), lexi::px(2 * bar->widthTwips()));
    EXPECT_EQ(bar->height(), height);
}

namespace {
// The lowest row the text inks when printed at the top of a tall area in this font.
int inkBottom(const QFont& font, const QString& text, int top = 0) {
    QImage image(1200, 120, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QRectF(0, top, 1200, 120 - top), Qt::AlignLeft | Qt::AlignTop, text);
    p.end();
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                bottom = y;
    return bottom;
}
} // namespace

TEST_F(Bar, TheStatusLineAndTheWordAreWhole) {
    auto& s = lexi::StudySettings;
    s.iAutoSeconds = 10;
    s.iAutoLeft = 7;
    bar->clsEng->RaiseASecond();
    // The status strip is as high as its line inks, Chinese included.
    EXPECT_LT(inkBottom(bar->picTool->font(), bar->statusLine()), bar->picTool->height());
    EXPECT_LE(bar->picTool->height(), bar->clsEng->y() + 1); // the strip starts below it
    // The English word and the meaning, printed where the strip prints them, inside the bar.
    const clsEngWord* strip = bar->clsEng;
    bar->ShowWord("judge", "<法官; 裁判>", "[dVdV]");
    EXPECT_LT(strip->y() + inkBottom(strip->picEngWord->font(), ":> judge", 0) - 1, bar->height());
    EXPECT_LT(strip->y() + 2 + inkBottom(strip->PicChinese->font(), "<法官; 裁判>"), bar->height());
}

TEST_F(Bar, TheTranscriptionAreaHoldsItsGlyphs) {
    for (const QString pron : {"[dd3ʌst]", "['veri]", "[ju:]", "[5pl]"}) {
        bar->ShowWord("word", "词", pron);
        const QString tag = bar->clsEng->picPron->property("Tag").toString();
        int glyphs = 0;
        for (const lexi::pron::GlyphPlacement& g : lexi::pron::layoutPron(tag))
            glyphs = std::max(glyphs, g.leftTwips + g.widthTwips);
        EXPECT_GE(bar->clsEng->place(bar->clsEng->picPron).width, glyphs) << pron.toStdString();
    }
}

TEST_F(Bar, OtherButtonsOpenTheMenuTheLeftButtonDrags) {
    for (QWidget* target : {static_cast<QWidget*>(bar), static_cast<QWidget*>(bar->picTool)}) {
        menus = 0;
        QTest::mousePress(target, Qt::RightButton, {}, QPoint(3, 3));
        QTest::mouseRelease(target, Qt::RightButton, {}, QPoint(3, 3));
        QTest::mousePress(target, Qt::MiddleButton, {}, QPoint(3, 3));
        QTest::mouseRelease(target, Qt::MiddleButton, {}, QPoint(3, 3));
        EXPECT_EQ(menus, 2);
        EXPECT_EQ(menuItems, 13);
    }
    menus = 0;
    const QPoint before = bar->pos();
    QTest::mousePress(bar->picTool, Qt::LeftButton, {}, QPoint(3, 3));
    lexitest::sendMouse(bar->picTool, QEvent::MouseMove, QPoint(43, 23), Qt::NoButton,
                        Qt::LeftButton);
    QTest::mouseRelease(bar->picTool, Qt::LeftButton, {}, QPoint(43, 23));
    EXPECT_EQ(bar->pos(), before + QPoint(40, 20));
    EXPECT_EQ(menus, 0);
    EXPECT_TRUE(bar->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Presses on the strip neither drag nor open the menu.
    QTest::mousePress(bar->clsEng, Qt::RightButton, {}, QPoint(1, 1));
    EXPECT_EQ(menus, 0);
}
