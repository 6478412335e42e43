// glyphgen: draws the transcription glyph pictures (17 pixels high, black on white, 16 grey
// levels) from an installed font and writes them as resources/glyphs/<number>.png. Run it when
// the glyph set changes and commit its output; the build only compiles the PNGs in.
//
//   glyphgen OUTDIR [--font FILE] [--sheet FILE]
//
// Each symbol is filled from the font's outline, anti-aliased, at one size and on one baseline so
// a row of glyphs lines up. It is centred on its ink in the picture's fixed width, squeezed
// horizontally only when the ink would not fit, nudged sideways by a fraction of a pixel to where
// its stems come out sharpest, and darkened a little so thin strokes stay black at this size.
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
    int width; // pixels
    const char16_t* text;
    const char* name;
};

// The picture numbers and widths the renderer's code table expects.
const GlyphSpec kGlyphs[] = {
    {10002, 4, u"i", "i"},
    {10003, 9, u"e", "e"},
    {10004, 15, u"\u00e6", "ae"},
    {10006, 10, u"u", "u"},
    {10008, 10, u"\u0254", "open o"},
    {10009, 13, u"\u0251\u02d0", "long a"},
    {10010, 12, u"\u028c", "wedge"},
    {10012, 9, u"\u0259", "schwa"},
    {10013, 10, u"p", "p"},
    {10014, 9, u"b", "b"},
    {10015, 7, u"t", "t"},
    {10016, 9, u"d", "d"},
    {10017, 10, u"k", "k"},
    {10018, 10, u"\u0261", "g"},
    {10019, 8, u"f", "f"},
    {10020, 11, u"v", "v"},
    {10021, 15, u"m", "m"},
    {10022, 9, u"n", "n"},
    {10023, 10, u"\u014b", "eng"},
    {10024, 9, u"s", "s"},
    {10025, 9, u"z", "z"},
    {10026, 10, u"\u03b8", "theta"},
    {10027, 11, u"\u00f0", "eth"},
    {10032, 19, u"e\u0259", "e schwa"},
    {10036, 6, u"l", "l"},
    {10037, 8, u"r", "r"},
    {10038, 9, u"h", "h"},
    {10039, 16, u"w", "w"},
    {10040, 7, u"j", "j"},
    {10041, 10, u"\u0283", "esh"},
    {10044, 17, u"d\u0292", "d ezh"},
    {101, 5, u"\u02c8", "stress"},
    {102, 4, u"\u02d0", "length"},
    {103, 6, u"\u02cc", "low stress"},
    {104, 4, u";", "semicolon"},
    {105, 6, u"[", "open bracket"},
    {106, 6, u"]", "close bracket"},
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

QImage drawGlyph(const GlyphSpec& g, const QFont& font) {
    QPainterPath path;
    path.addText(0, 0, font, QString::fromUtf16(g.text));
    path = QTransform::fromScale(kFontPx / kOutlinePx, kFontPx / kOutlinePx).map(path);
    const QRectF ink = path.boundingRect();
    const double room = g.width - 2 * kSideGap;
    const double squeeze = ink.width() > room ? room / ink.width() : 1.0;
    const double centred = (g.width - ink.width() * squeeze) / 2 - ink.left() * squeeze;
    // Outlines carry no hinting here, so nudge the glyph by up to a third of a pixel to where
    // its stems come out sharpest, staying inside the side gaps.
    const double slack = std::max(0.0, (room - ink.width() * squeeze) / 2);
    const double reach = std::min(kMaxNudge, slack);
    QImage best;
    double bestScore = -1;
    for (double nudge = -reach; nudge <= reach + 1e-9; nudge += 1.0 / 16) {
        QImage c = coverage(path, g.width, centred + nudge, squeeze);
        const double score = sharpness(c) - 0.001 * std::abs(nudge); // ties go to the centre
        if (score > bestScore) {
            bestScore = score;
            best = c;
        }
    }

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

// Every glyph 8x enlarged on a grid with its number and name, for looking at the set.
QImage contactSheet(const QList<QImage>& glyphs, const QFont& labelFont) {
    constexpr int kZoom = 8, kCellW = 230, kCellH = kHeight * kZoom + 34, kCols = 6;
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
        p.setPen(QColor(220, 60, 60));
        p.drawLine(cx, cy + kBaseline * kZoom, cx + img.width() * kZoom - 1,
                   cy + kBaseline * kZoom);
        p.setPen(Qt::black);
        p.drawText(cx, cy + kHeight * kZoom + 18,
                   QStringLiteral("%1  %2  (%3 px)")
                       .arg(kGlyphs[i].number)
                       .arg(QString::fromUtf16(kGlyphs[i].text))
                       .arg(img.width()));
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
