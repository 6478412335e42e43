#include "desktop/word_frm.h"
#include "drawing/pron_render.h"
#include "fake_study_link.h"
#include "platform/twips.h"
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
    // The lesson, then what each field means.
    EXPECT_EQ(bar->picTool->toolTip(), "单词乐词仔  Lexipet ->第一课\n"
                                       "PW: 每个单词显示的秒数 (自动翻单词的间隔)\n"
                                       "CT: 当前单词已经显示的秒数\n"
                                       "WT: 本课的单词总数\n"
                                       "CW: 当前单词在本课中的行号");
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
    // The seconds gone never run below 0 or past the period, whatever the countdown holds.
    struct Case {
        int seconds, left;
        const char* line;
    };
    const Case cases[] = {
        {3, 294, "单词乐词仔         PW=[3]     CT=[0]     WT=[40]     CW=[3]"},
        {3, -1, "单词乐词仔         PW=[3]     CT=[3]     WT=[40]     CW=[3]"},
        {0, -1, "单词乐词仔         PW=[0]     CT=[0]     WT=[40]     CW=[3]"},
        {-32768, 1, "单词乐词仔         PW=[-32768]     CT=[0]     WT=[40]     CW=[3]"},
    };
    for (const Case& c : cases) {
        s.iAutoSeconds = static_cast<int16_t>(c.seconds);
        s.iAutoLeft = static_cast<int16_t>(c.left);
        bar->clsEng->RaiseASecond();
        EXPECT_EQ(bar->statusLine(), c.line);
    }
}

TEST_F(Bar, WidthFollowsTheStripOrTheWholeStatusLineAndTheStatusStripIsTwiceAsWide) {
    auto& s = lexi::StudySettings;
    s.iAutoSeconds = 10;
    s.iAutoLeft = 7;
    link.rows = 1000;
    link.row = 999;
    const int height = bar->height();
    const auto statusRight = [this] {
        return bar->picTool->x() +
               QFontMetrics(bar->picTool->font()).horizontalAdvance(bar->statusLine());
    };
    // A short word: the bar is as wide as its status line, which is whole.
    bar->ShowWord("I", "我", "[ai]");
    const int narrow = bar->width();
    EXPECT_LT(bar->clsEng->x() + bar->clsEng->width(), narrow);
    EXPECT_LE(statusRight(), narrow);
    EXPECT_EQ(bar->width(), lexi::px(bar->widthTwips()));
    EXPECT_EQ(bar->picTool->width(), lexi::px(2 * bar->widthTwips()));
    // Its width stays from second to second as the seconds count.
    for (int left : {9, 1, 0}) {
        s.iAutoLeft = static_cast<int16_t>(left);
        bar->clsEng->RaiseASecond();
        EXPECT_EQ(bar->width(), narrow);
    }
    // A long meaning: as wide as the strip.
    bar->ShowWord("apple", "n. 苹果; 苹果树; 苹果公司; 一种常见的水果, 味甜, 可生吃", "[5pl]");
    EXPECT_GT(bar->width(), narrow);
    EXPECT_EQ(bar->widthTwips(), bar->clsEng->leftTwips() + bar->clsEng->widthTwips());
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

// Everywhere on the bar, the word and the meaning as much as its edges and its status strip:
// other buttons open the menu, the left button drags, a double-click brings the study window.
TEST_F(Bar, TheWholeBarTakesTheMenuTheDragAndTheDoubleClick) {
    bar->ShowWord("apple", "苹果", "[5pl]");
    const clsEngWord* strip = bar->clsEng;
    const QList<QWidget*> places = {
        bar, bar->picTool, bar->clsEng, strip->picEngWord, strip->picPron, strip->PicChinese};
    for (QWidget* target : places) {
        SCOPED_TRACE(target->objectName().toStdString());
        // Presses aimed at the middle of what the learner sees; on the strip's own surface
        // (bare only at its edges) and the bar's, where none of their parts lies.
        QPoint at = target->rect().center();
        if (target == bar || target == strip)
            for (int x = 0; x < target->width() && target->childAt(at); ++x)
                at = QPoint(x, target->height() - 1);
        ASSERT_EQ(target->childAt(at), nullptr);
        menus = 0;
        QTest::mousePress(target, Qt::RightButton, {}, at);
        QTest::mouseRelease(target, Qt::RightButton, {}, at);
        QTest::mousePress(target, Qt::MiddleButton, {}, at);
        QTest::mouseRelease(target, Qt::MiddleButton, {}, at);
        EXPECT_EQ(menus, 2);
        EXPECT_EQ(menuItems, 13);

        menus = 0;
        const QPoint before = bar->pos();
        QTest::mousePress(target, Qt::LeftButton, {}, at);
        lexitest::sendMouse(target, QEvent::MouseMove, at + QPoint(40, 20), Qt::NoButton,
                            Qt::LeftButton);
        QTest::mouseRelease(target, Qt::LeftButton, {}, at + QPoint(40, 20));
        EXPECT_EQ(bar->pos(), before + QPoint(40, 20));
        EXPECT_EQ(menus, 0);
        EXPECT_TRUE(bar->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        bar->move(before);

        const int bringBacks = link.bringBacks;
        QTest::mouseClick(target, Qt::LeftButton, {}, at);
        QTest::mouseDClick(target, Qt::LeftButton, {}, at);
        QTest::mouseRelease(target, Qt::LeftButton, {}, at);
        EXPECT_EQ(link.bringBacks, bringBacks + 1);
        EXPECT_EQ(bar->pos(), before);
    }
}
