// Preview of transcriptions as the programs draw them, for checking the library's codes.
#include "drawing/pron_render.h"
#include "library/file_utils.h"
#include "platform/twips.h"
#include "tools/lexitool/command.h"
#include "tools/lexitool/pron_usage.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdio>

using namespace lexitool;

namespace {

constexpr int kDefaultBoxHeight = 22; // pixels: the glyphs come out at their own 17 pixels
// The largest side allowed for the finished picture, after scaling. It is checked before any image
// is allocated.
constexpr int kMaxSide = 32767;

const Command kPron{
    kPronName, kPronSummary, kPronUsage, [](const QStringList& args) {
        // At least one TEXT must be given, and --png is required; every TEXT becomes one row of
        // the picture.
        const Args p = parseArgs(
            kPron, args,
            {.options = {QStringLiteral("png"), QStringLiteral("height"), QStringLiteral("scale")},
             .positional = ArgSpec::kOneOrMore,
             .required = {QStringLiteral("png")},
             .expects = QStringLiteral("expects TEXT... --png FILE")});
        if (p.refused)
            return p.refused;
        int height = 0, scale = 0;
        // The height defaults to kDefaultBoxHeight and must be 6 to 200; the scale defaults to 1
        // and must be 1 to 16.
        if (!p.number(QStringLiteral("height"), kDefaultBoxHeight, 6, 200, height))
            return usageError(kPron, QStringLiteral("--height must be a whole number 6 to 200"));
        if (!p.number(QStringLiteral("scale"), 1, 1, 16, scale))
            return usageError(kPron, QStringLiteral("--scale must be a whole number 1 to 16"));

        // The right edge of the widest text in twips, taken as the last glyph's left plus its
        // width. An empty layout adds nothing.
        int widthTwips = 0;
        for (const QString& text : p.positional) {
            const auto glyphs = lexi::pron::layoutPron(text);
            if (!glyphs.isEmpty())
                widthTwips =
                    std::max(widthTwips, glyphs.last().leftTwips + glyphs.last().widthTwips);
        }
        // Rounded up to whole pixels, so a part of a pixel still gets a column. At least 1, so
        // texts that all lay out empty still give a valid image.
        const qint64 width =
            std::max<qint64>(1, (widthTwips + lexi::kTwipsPerPixel - 1) / lexi::kTwipsPerPixel);
        const qint64 rows = p.positional.size();
        // The products are computed in qint64, so an oversized request such as many rows at height
        // 200 and scale 16 is caught instead of overflowing int.
        if (width * scale > kMaxSide || rows * height * scale > kMaxSide)
            return fail(QStringLiteral("the picture would be larger than %1 pixels").arg(kMaxSide));

        QImage sheet(static_cast<int>(width), static_cast<int>(rows * height),
                     QImage::Format_RGB32);
        QPainter painter(&sheet);
        QList<QStringList> records;
        for (qsizetype i = 0; i < p.positional.size(); ++i) {
            const QString& text = p.positional[i];
            // Each text is drawn into its own box of the sheet's width, which is then copied to
            // row i, starting at pixel i times height.
            QImage box(static_cast<int>(width), height, QImage::Format_RGB32);
            processPron(text, box);
            painter.drawImage(0, static_cast<int>(i) * height, box);
            // One record per glyph: text, picture number, left and width in twips. The layout is
            // computed again here, since the width pass did not keep it.
            for (const lexi::pron::GlyphPlacement& g : lexi::pron::layoutPron(text))
                records.append({text, QString::number(g.picture), QString::number(g.leftTwips),
                                QString::number(g.widthTwips)});
        }
        painter.end();
        // FastTransformation copies each pixel scale by scale times without smoothing, so the
        // glyph edges stay as they were drawn.
        if (scale > 1)
            sheet =
                sheet.scaled(sheet.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        const QString file = p.value(QStringLiteral("png"));
        // Encoded first, then written whole beside the file and renamed over it: a full disk
        // leaves no cut picture behind, and says so.
        QByteArray png;
        QBuffer buffer(&png);
        if (!buffer.open(QIODevice::WriteOnly) || !sheet.save(&buffer, "PNG"))
            return fail(QStringLiteral("cannot encode the picture as PNG"));
        QString reason;
        if (!lexi::replaceFileContents(file, png, &reason))
            return fail(QStringLiteral("cannot write %1: %2").arg(file, reason));
        // The records are printed only after the picture has been written, so nothing is printed
        // when the write fails.
        for (const QStringList& r : records)
            printRecord(r);
        return 0;
    }};

} // namespace

// lexitool-pron: the one command that draws, in its own program so lexitool itself needs no
// QtGui. lexitool's "pron" runs it.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    // Help is answered before the command runs, so no --png is needed just to see the usage.
    if (asksForHelp(args)) {
        std::printf("%s\n", qUtf8Printable(kPron.usage));
        return 0;
    }
    return kPron.run(args);
}
