// glyphgen: draws the transcription glyph pictures (17 pixels high, black on white, 16 grey
// levels) from an installed font and writes them as resources/glyphs/<number>.png. Run it when
// the glyph set changes and commit its output; the build only compiles the PNGs in.
//
//   glyphgen OUTDIR [--font FILE] [--sheet FILE]
//
// Each symbol is filled from the font's outline, anti-aliased, at one size and on one baseline so
// a row of glyphs lines up. It is drawn for the width the renderer shows it at: centred on its
// ink, squeezed horizontally only when the ink would not fit, nudged sideways by a fraction of a
// pixel to where its stems come out sharpest; then stretched to the picture's fixed width and
// darkened a little so thin strokes stay black at this size.
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kHeight = 17;
// Outlines are taken at a large size and scaled down to a fractional size at which the
// x-height is a whole 8 pixels, so the tops of small letters land on a pixel edge.
constexpr double kFontPx = 14.6;
constexpr int kOutlinePx = 100;
constexpr int kBaseline = 13;    // row of the baseline: ascenders reach row 2, descenders row 16
constexpr double kSideGap = 0.5; // ink keeps this far from each side, so neighbours never touch
constexpr int kGreyLevels = 16;
constexpr double kMaxNudge = 1.0 / 3;
// Darkens partly covered pixels so thin stems read as black at this size.
constexpr double kInkGamma = 0.6;

struct GlyphSpec {
    int number;
    int width;      // pixels of the picture
    int shownTwips; // width the renderer paints it at (the larger one for 10009)
    const char16_t* text;
    const char* name;
};

// The picture numbers and widths the renderer's code table expects.
const GlyphSpec kGlyphs[] = {
    {10002, 4, 60, u"i", "i"},
    {10003, 9, 120, u"e", "e"},
    {10004, 15, 160, u"\u00e6", "ae"},
    {10006, 10, 140, u"u", "u"},
    {10008, 10, 140, u"\u0254", "open o"},
    {10009, 13, 200, u"\u0251\u02d0", "long a"},
    {10010, 12, 159, u"\u028c", "wedge"},
    {10012, 9, 120, u"\u0259", "schwa"},
    {10013, 10, 140, u"p", "p"},
    {10014, 9, 120, u"b", "b"},
    {10015, 7, 90, u"t", "t"},
    {10016, 9, 120, u"d", "d"},
    {10017, 10, 140, u"k", "k"},
    {10018, 10, 140, u"\u0261", "g"},
    {10019, 8, 120, u"f", "f"},
    {10020, 11, 140, u"v", "v"},
    {10021, 15, 160, u"m", "m"},
    {10022, 9, 120, u"n", "n"},
    {10023, 10, 140, u"\u014b", "eng"},
    {10024, 9, 130, u"s", "s"},
    {10025, 9, 120, u"z", "z"},
    {10026, 10, 140, u"\u03b8", "theta"},
    {10027, 11, 140, u"\u00f0", "eth"},
    {10032, 19, 130, u"e\u0259", "e schwa"},
    {10036, 6, 110, u"l", "l"},
    {10037, 8, 120, u"r", "r"},
    {10038, 9, 130, u"h", "h"},
    {10039, 16, 160, u"w", "w"},
    {10040, 7, 130, u"j", "j"},
    {10041, 10, 140, u"\u0283", "esh"},
    {10044, 17, 190, u"d\u0292", "d ezh"},
    {101, 5, 66, u"\u02c8", "stress"},
    {102, 4, 53, u"\u02d0", "length"},
    {103, 6, 80, u"\u02cc", "low stress"},
    {104, 4, 53, u";", "semicolon"},
    {105, 6, 90, u"[", "open bracket"},
    {106, 6, 90, u"]", "close bracket"},
};

QList<QRgb> greyPalette() {
    QList<QRgb> palette;
    for (int i = 0; i < kGreyLevels; ++i) {
        const int v = i * 255 / (kGreyLevels - 1);
        palette.append(qRgb(v, v, v));
    }
    return palette;
}

// Ink coverage (0..255) of the text's outline drawn at left on the baseline, squeezed.
QImage coverage(const QPainterPath& path, int width, double left, double squeeze) {
    QImage canvas(width, kHeight, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(left, kBaseline);
    p.scale(squeeze, 1.0);
    p.fillPath(path, Qt::black);
    p.end();
    return canvas;
}

// Sum of squared coverage: largest when stems fall on whole pixel columns.
double sharpness(const QImage& canvas) {
    double sum = 0;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            const double a = qAlpha(canvas.pixel(x, y)) / 255.0;
            sum += a * a;
        }
    return sum;
}

// The symbol drawn crisply at the width it is shown at (whole pixels).
QImage drawShown(const GlyphSpec& g, const QFont& font, int shownWidth) {
    QPainterPath path;
    path.addText(0, 0, font, QString::fromUtf16(g.text));
    path = QTransform::fromScale(kFontPx / kOutlinePx, kFontPx / kOutlinePx).map(path);
    const QRectF ink = path.boundingRect();
    const double room = shownWidth - 2 * kSideGap;
    const double squeeze = ink.width() > room ? room / ink.width() : 1.0;
    const double centred = (shownWidth - ink.width() * squeeze) / 2 - ink.left() * squeeze;
    // Outlines carry no hinting here, so nudge the glyph by up to a third of a pixel to where
    // its stems come out sharpest, staying inside the side gaps.
    const double slack = std::max(0.0, (room - ink.width() * squeeze) / 2);
    const double reach = std::min(kMaxNudge, slack);
    QImage best;
    double bestScore = -1;
    for (double nudge = -reach; nudge <= reach + 1e-9; nudge += 1.0 / 16) {
        QImage c = coverage(path, shownWidth, centred + nudge, squeeze);
        const double score = sharpness(c) - 0.001 * std::abs(nudge); // ties go to the centre
        if (score > bestScore) {
            bestScore = score;
            best = c;
        }
    }
    return best;
}

// The renderer stretches every picture to the width it is shown at, which for most glyphs is
// narrower than the picture (the two-letter eə is shown at less than half of it). So a narrowed
// symbol is drawn for its shown width and then stretched to the picture's width: painted, it
// comes back to the shape drawn, instead of being squeezed twice.
QImage drawGlyph(const GlyphSpec& g, const QFont& font) {
    // Only pictures shown more than a pixel narrower are drawn for it: for the rest, stretching
    // twice would blur the stems more than the small squeeze does.
    int shownWidth = static_cast<int>(std::lround(g.shownTwips / 15.0));
    if (shownWidth < 1 || g.width - shownWidth <= 1)
        shownWidth = g.width;
    QImage best = drawShown(g, font, shownWidth);
    if (shownWidth != g.width)
        best = best.scaled(g.width, kHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    QImage out(g.width, kHeight, QImage::Format_Indexed8);
    out.setColorTable(greyPalette());
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < g.width; ++x) {
            const double ink = std::pow(qAlpha(best.pixel(x, y)) / 255.0, kInkGamma);
            const int level = static_cast<int>(std::lround((1.0 - ink) * (kGreyLevels - 1)));
            out.setPixel(x, y, static_cast<uint>(level));
        }
    return out;
}

// Every glyph 8x enlarged on a grid, as stored and as shown, for looking at the set.
QImage contactSheet(const QList<QImage>& glyphs, const QFont& labelFont) {
    constexpr int kZoom = 8, kCellW = 300, kCellH = kHeight * kZoom + 34, kCols = 5;
    const int count = static_cast<int>(glyphs.size());
    const int rows = (count + kCols - 1) / kCols;
    QImage sheet(kCols * kCellW, rows * kCellH, QImage::Format_RGB32);
    sheet.fill(QColor(200, 210, 225));
    QPainter p(&sheet);
    p.setFont(labelFont);
    for (int i = 0; i < count; ++i) {
        const int cx = (i % kCols) * kCellW + 8, cy = (i / kCols) * kCellH + 6;
        const QImage& img = glyphs[i];
        p.drawImage(QRect(cx, cy, img.width() * kZoom, kHeight * kZoom), img);
        // Beside it, the picture at the width the renderer shows it at.
        const int shown = std::max(1, static_cast<int>(std::lround(kGlyphs[i].shownTwips / 15.0)));
        const QImage asShown =
            img.scaled(shown, kHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        p.drawImage(QRect(cx + img.width() * kZoom + 8, cy, shown * kZoom, kHeight * kZoom),
                    asShown);
        p.setPen(QColor(220, 60, 60));
        p.drawLine(cx, cy + kBaseline * kZoom, cx + img.width() * kZoom - 1,
                   cy + kBaseline * kZoom);
        p.setPen(Qt::black);
        p.drawText(cx, cy + kHeight * kZoom + 18,
                   QStringLiteral("%1  %2  (%3 px, shown %4 twips)")
                       .arg(kGlyphs[i].number)
                       .arg(QString::fromUtf16(kGlyphs[i].text))
                       .arg(img.width())
                       .arg(kGlyphs[i].shownTwips));
    }
    return sheet;
}

int usage() {
    std::fprintf(stderr, "usage: glyphgen OUTDIR [--font FILE] [--sheet FILE]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString outDir, fontFile = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"),
                    sheetFile;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--font") && i + 1 < args.size())
            fontFile = args[++i];
        else if (args[i] == QLatin1String("--sheet") && i + 1 < args.size())
            sheetFile = args[++i];
        else if (!args[i].startsWith(QLatin1String("--")) && outDir.isEmpty())
            outDir = args[i];
        else
            return usage();
    }
    if (outDir.isEmpty())
        return usage();

    const int id = QFontDatabase::addApplicationFont(fontFile);
    if (id < 0) {
        std::fprintf(stderr, "glyphgen: cannot load font %s\n", qUtf8Printable(fontFile));
        return 1;
    }
    QFont font(QFontDatabase::applicationFontFamilies(id).value(0));
    font.setPixelSize(kOutlinePx);
    font.setStyleStrategy(QFont::NoFontMerging); // a missing symbol must not come from elsewhere

    if (!QDir().mkpath(outDir)) {
        std::fprintf(stderr, "glyphgen: cannot create %s\n", qUtf8Printable(outDir));
        return 1;
    }
    QList<QImage> drawn;
    for (const GlyphSpec& g : kGlyphs) {
        for (QChar c : QString::fromUtf16(g.text))
            if (!QFontMetrics(font).inFontUcs4(c.unicode())) {
                std::fprintf(stderr, "glyphgen: %s has no %s\n", qUtf8Printable(fontFile), g.name);
                return 1;
            }
        const QImage img = drawGlyph(g, font);
        const QString file = QDir(outDir).filePath(QStringLiteral("%1.png").arg(g.number));
        if (!img.save(file, "PNG")) {
            std::fprintf(stderr, "glyphgen: cannot write %s\n", qUtf8Printable(file));
            return 1;
        }
        drawn.append(img);
    }
    if (!sheetFile.isEmpty()) {
        QFont label(font);
        label.setPixelSize(13);
        label.setStyleStrategy(QFont::PreferDefault);
        if (!contactSheet(drawn, label).save(sheetFile, "PNG")) {
            std::fprintf(stderr, "glyphgen: cannot write %s\n", qUtf8Printable(sheetFile));
            return 1;
        }
    }
    std::printf("%d glyphs written to %s from %s\n", static_cast<int>(drawn.size()),
                qUtf8Printable(outDir), qUtf8Printable(fontFile));
    return 0;
}
