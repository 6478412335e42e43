/*
 * Tests clsEngWord, a strip that lays out three PictureBox areas left to right: the English word,
 * its transcription and its meaning, all measured in twips. The fixture connects every signal of
 * the strip to a lambda that appends the signal's name to events, so the tests can check order.
 * The helpers read an area's place, right edge and Tag text. widthByRule recomputes an area's
 * expected width from QFontMetricsF, apart from the strip's own measuring. The tests cover the
 * offsets between areas, how texts are cleaned, the width rule, signal order and trace lines,
 * click forwarding, property setters, and the resize rule when a width repeats.
 */
#include "desktop/cls_eng_word.h"
#include "platform/twips.h"
#include "tests/support/trace_log.h"

#include <QFontMetricsF>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

class EngWord : public ::testing::Test {
protected:
    void SetUp() override {
        for (auto [signal, name] :
             {std::pair{&clsEngWord::Resize, "Resize"},
              std::pair{&clsEngWord::WidthResize, "WidthResize"},
              std::pair{&clsEngWord::OnSecond, "OnSecond"}, std::pair{&clsEngWord::Click, "Click"},
              std::pair{&clsEngWord::DblClick, "DblClick"}})
            QObject::connect(&strip, signal, [this, n = QString(name)] { events << n; });
        // PropertyChanged carries the property's name and is logged as "changed <name>".
        QObject::connect(&strip, &clsEngWord::PropertyChanged,
                         [this](const QString& n) { events << "changed " + n; });
    }
    clsEngWord::Place at(const lexi::PictureBox* a) const { return strip.place(a); }
    int right(const lexi::PictureBox* a) const { return at(a).left + at(a).width; }
    // An area's Tag holds the text it shows, after the strip has added its marks and cleaned the
    // text.
    QString tag(const lexi::PictureBox* a) const { return a->property("Tag").toString(); }
    // One character's width in twips, measured with the area's font and rounded half to even
    // (the floating-point unit's default), apart from the strip's own measuring.
    int charWidth(const lexi::PictureBox* a, const QString& c) const {
        // horizontalAdvance is in pixels; × 15 converts to twips, e.g. 6.0 px becomes 90 twips.
        return static_cast<int>(std::nearbyint(QFontMetricsF(a->font()).horizontalAdvance(c) * 15));
    }
    // The width rule: every character measured alone, the last one counted twice.
    int widthByRule(const lexi::PictureBox* a, const QString& text) const {
        int sum = 0;
        QString last;
        // Iterating UCS-4 code points makes a surrogate pair one character, measured once.
        for (const uint c : text.toUcs4()) {
            const char32_t ch = c;
            last = QString::fromUcs4(&ch, 1);
            sum += charWidth(a, last);
        }
        // "ab" gives w(a) + w(b) + w(b); an empty text gives 0, not a doubled nothing.
        return last.isEmpty() ? 0 : sum + charWidth(a, last);
    }

    clsEngWord strip;
    QStringList events;
};

TEST_F(EngWord, AreasArePackedFromTheLeftAndTheStripFollowsThem) {
    strip.ShowWord("apple", "苹果", "[5pl]");
    // The word is shown after ":> ", and the meaning inside "<" and ">".
    EXPECT_EQ(tag(strip.picEngWord), ":> apple");
    EXPECT_EQ(tag(strip.picPron), "[5pl]");
    EXPECT_EQ(strip.picPron->toolTip(), "[5pl]");
    EXPECT_EQ(tag(strip.PicChinese), "<苹果>");
    // Packing starts 15 twips from the strip's left.
    EXPECT_EQ(at(strip.picEngWord).left, 15);
    EXPECT_EQ(at(strip.picEngWord).width, widthByRule(strip.picEngWord, ":> apple"));
    // The transcription's area is as wide as its glyphs when they are wider than its text:
    // [ 5 p l ] are 90 + 160 + 140 + 110 + 90 = 590 twips.
    EXPECT_EQ(at(strip.picPron).width, std::max(widthByRule(strip.picPron, "[5pl]"), 590));
    EXPECT_EQ(at(strip.PicChinese).width, widthByRule(strip.PicChinese, "<苹果>"));
    // Gaps are 10 twips after the word, 20 after the transcription, and 20 after the meaning to
    // the strip's edge.
    EXPECT_EQ(at(strip.picPron).left, right(strip.picEngWord) + 10);
    EXPECT_EQ(at(strip.PicChinese).left, right(strip.picPron) + 20);
    EXPECT_EQ(strip.widthTwips(), right(strip.PicChinese) + 20);
    // The height is fixed at 500 twips whatever the text.
    EXPECT_EQ(strip.heightTwips(), 500);
    // Heights and tops are never changed.
    EXPECT_EQ(at(strip.picPron).height, 315);
    EXPECT_EQ(at(strip.PicChinese).top, 0);
    // The widget's pixel width is derived from the twips width through px.
    EXPECT_EQ(strip.width(), lexi::px(strip.widthTwips()));
}

TEST_F(EngWord, EmptyTranscriptionHasNoWidth) {
    strip.ShowWord("x", "未知", "");
    // An empty transcription has width 0, but the gaps around it stay, so the meaning starts 20
    // twips after the word's 10-twip gap.
    EXPECT_EQ(at(strip.picPron).width, 0);
    EXPECT_EQ(at(strip.picPron).left, right(strip.picEngWord) + 10);
    EXPECT_EQ(at(strip.PicChinese).left, at(strip.picPron).left + 20);
}

TEST_F(EngWord, TextsAreCleanedAndTrimmed) {
    // Meaning and transcription are trimmed at both ends.
    strip.ShowWord("idea", " 主意; 想法\t ", " [ai'di:a] ");
    EXPECT_EQ(tag(strip.picPron), "[ai'di:a]");
    EXPECT_EQ(tag(strip.PicChinese), "<主意; 想法>");
    // Hyphen, underscore, tab and newline are removed from the transcription.
    strip.ShowWord("idea", "苹果; 苹果树", "[ai-d_i\t:\na]");
    EXPECT_EQ(tag(strip.picPron), "[aidi:a]");
    EXPECT_EQ(tag(strip.PicChinese), "<苹果; 苹果树>");
    // The English word is shown as given.
    strip.ShowWord(" e-mail ", "", "");
    // ":> " followed by " e-mail " gives two spaces, because the word is not trimmed.
    EXPECT_EQ(tag(strip.picEngWord), ":>  e-mail ");
    EXPECT_EQ(tag(strip.PicChinese), "<>");
}

TEST_F(EngWord, WidthCountsTheLastCharacterTwice) {
    EXPECT_EQ(strip.GetStrWidth("ab", strip.picPron),
              charWidth(strip.picPron, "a") + 2 * charWidth(strip.picPron, "b"));
    // The empty text measures 0.
    EXPECT_EQ(strip.GetStrWidth("", strip.picPron), 0);
    EXPECT_EQ(strip.GetStrWidth("苹", strip.PicChinese), 2 * charWidth(strip.PicChinese, "苹"));
}

TEST_F(EngWord, EventsInTheirOrderAndTraceLines) {
    // The log collects trace lines while it is alive; the strip writes an in and an out line per
    // call.
    lexitest::TraceLog log;
    strip.ShowWord("apple", "苹果", "[5pl]");
    ASSERT_GE(events.size(), 3);
    // Only the last two events are fixed: WidthResize, then OnSecond. Every event before them must
    // be Resize.
    EXPECT_EQ(events.mid(events.size() - 2), QStringList({"WidthResize", "OnSecond"}));
    EXPECT_EQ(events.mid(0, events.size() - 2).count("Resize"), events.size() - 2);
    EXPECT_EQ(log.lines().first(), "clsEngWord->ShowWord in apple");
    EXPECT_EQ(log.lines().last(), "clsEngWord->ShowWord out apple");
    EXPECT_TRUE(log.lines().contains("clsEngWord->GetStrWidth in "));
    EXPECT_TRUE(log.lines().contains("clsEngWord->DeleUnUseChar out "));
    events.clear();
    // RaiseASecond raises OnSecond alone, without a layout pass.
    strip.RaiseASecond();
    EXPECT_EQ(events, QStringList({"OnSecond"}));
}

TEST_F(EngWord, ALongWordWidensTheStrip) {
    strip.ShowWord("a", "短", "[a]");
    const int narrow = strip.widthTwips();
    strip.ShowWord("antidisestablishmentarianism", QString(60, QChar(u'长')), QString(40, 'a'));
    // Much longer texts widen the strip by over 5000 twips.
    EXPECT_GT(strip.widthTwips(), narrow + 5000);
    // The 20-twip trailing gap holds at any width.
    EXPECT_EQ(strip.widthTwips(), right(strip.PicChinese) + 20);
}

TEST_F(EngWord, AreasForwardOnlyTheirClicks) {
    strip.ShowWord("apple", "苹果", "[5pl]");
    strip.show();
    for (lexi::PictureBox* a : {strip.picEngWord, strip.picPron, strip.PicChinese}) {
        events.clear();
        QTest::mouseClick(a, Qt::LeftButton, {}, QPoint(2, 2));
        // A left click on any area is forwarded as Click, once.
        EXPECT_EQ(events, QStringList({"Click"})) << a->objectName().toStdString();
        events.clear();
        QTest::mouseDClick(a, Qt::LeftButton, {}, QPoint(2, 2));
        // A double-click on an area is not forwarded as DblClick.
        EXPECT_FALSE(events.contains("DblClick")) << a->objectName().toStdString();
        events.clear();
        QTest::mouseClick(a, Qt::RightButton, {}, QPoint(2, 2));
        EXPECT_TRUE(events.isEmpty());
    }
    // The bare surface raises its own mouse events, and its double click.
    int downs = 0;
    // MouseDown passes its arguments by reference. The button arrives as 2 for the right button,
    // and x in twips: pixel (width − 1) × 15 = width × 15 − 15.
    QObject::connect(&strip, &clsEngWord::MouseDown, [&](int16_t& b, int16_t&, float& x, float&) {
        ++downs;
        EXPECT_EQ(b, 2);
        EXPECT_FLOAT_EQ(x, strip.width() * 15.0f - 15);
    });
    events.clear();
    QTest::mousePress(&strip, Qt::RightButton, {}, QPoint(strip.width() - 1, 32));
    EXPECT_EQ(downs, 1);
    QTest::mouseDClick(&strip, Qt::LeftButton, {}, QPoint(strip.width() - 1, 32));
    // On the strip's own surface a double-click does raise DblClick.
    EXPECT_TRUE(events.contains("DblClick"));
}

TEST_F(EngWord, PropertySettersApplyToTheSurfaceAndTellTheContainer) {
    strip.setFontBold(true);
    strip.setFontName("DejaVu Sans");
    strip.setFontSize(14.25f);
    strip.setForeColor(0x0000FF); // red, as the platform writes colours
    strip.setMousePointer(11);
    strip.setPicture(QPixmap(4, 4));
    EXPECT_TRUE(strip.FontBold());
    EXPECT_EQ(strip.FontName(), "DejaVu Sans");
    EXPECT_FLOAT_EQ(strip.FontSize(), 14.25f);
    // 0x0000FF is read with red in the low byte, so the palette gets pure red. ForeColor returns
    // the value as it was given.
    EXPECT_EQ(strip.palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(strip.ForeColor(), 0x0000FFu);
    // MousePointer 11 becomes the wait cursor.
    EXPECT_EQ(strip.cursor().shape(), Qt::WaitCursor);
    EXPECT_TRUE(strip.Picture().isNull());
    // The areas keep their own fonts.
    EXPECT_TRUE(strip.picEngWord->font().bold());
    EXPECT_FALSE(strip.PicChinese->font().bold());
    // One entry per setter in call order; setPicture adds none.
    EXPECT_EQ(events, QStringList({"changed FontBold", "changed FontName", "changed FontSize",
                                   "changed ForeColor", "changed MousePointer"}));
}

TEST_F(EngWord, TheSurfacesItalicAndUnderlineStayOffTheAreas) {
    strip.setFontItalic(true);
    strip.setFontUnderline(true);
    strip.setFontStrikethru(true);
    EXPECT_TRUE(strip.FontItalic());
    EXPECT_TRUE(strip.FontUnderline());
    for (const lexi::PictureBox* a : {strip.picEngWord, strip.picPron, strip.PicChinese}) {
        // Italic, underline and strikeout set on the surface do not reach any area.
        EXPECT_FALSE(a->font().italic()) << a->objectName().toStdString();
        EXPECT_FALSE(a->font().underline()) << a->objectName().toStdString();
        EXPECT_FALSE(a->font().strikeOut()) << a->objectName().toStdString();
    }
    EXPECT_TRUE(strip.picEngWord->font().bold());
}

TEST_F(EngWord, TheResizeRuleRunsWhenShowWordLeavesTheWidthAsItWas) {
    // Word B's strip ends 10 twips beyond A's: after A the width is A's right edge + 20, which
    // is B's right edge + 10, the width ShowWord sets for B. The rule must still run.
    clsEngWord probe;
    // A separate probe strip, so this strip's events and width are untouched while edges are
    // measured.
    const auto rightEdge = [&probe](const QString& pron) {
        probe.ShowWord("word", "苹果", pron);
        return probe.place(probe.PicChinese).left + probe.place(probe.PicChinese).width;
    };
    const QString sounds = "abdefghijklmnprstuvwz0123456789";
    QList<int> edges;
    for (const QChar c : sounds)
        edges << rightEdge(QString("[") + c + "]");
    QString a, b;
    // It finds the first pair of one-character transcriptions whose meaning areas end exactly 10
    // twips apart. Which pair that is depends on the font.
    for (int i = 0; i < sounds.size() && a.isEmpty(); ++i)
        for (int j = 0; j < sounds.size() && a.isEmpty(); ++j)
            if (edges[i] + 10 == edges[j]) {
                a = QString("[") + sounds[i] + "]";
                b = QString("[") + sounds[j] + "]";
            }
    ASSERT_FALSE(a.isEmpty()) << "no two transcriptions 10 twips apart";
    strip.ShowWord("word", "苹果", a);
    const int rightB = rightEdge(b);
    // After A, the width is A's right edge + 20 = B's right edge + 10, which is the first width
    // ShowWord sets for B.
    ASSERT_EQ(strip.widthTwips(), rightB + 10);
    events.clear();
    strip.ShowWord("word", "苹果", b);
    EXPECT_EQ(right(strip.PicChinese), rightB);
    // Although that first width equals the current one, the rule still runs and adds the 20-twip
    // gap.
    EXPECT_EQ(strip.widthTwips(), rightB + 20);
    EXPECT_EQ(strip.width(), lexi::px(rightB + 20));
    // Resize still comes first, and WidthResize and OnSecond still close the sequence.
    EXPECT_EQ(events.value(0), "Resize");
    EXPECT_EQ(events.mid(events.size() - 2), QStringList({"WidthResize", "OnSecond"}));
}
