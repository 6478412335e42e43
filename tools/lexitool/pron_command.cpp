// Preview of transcriptions as the programs draw them, for checking the library's codes.
#include "settings/twips.h"
#include "study/pron_render.h"
#include "tools/lexitool/command.h"

#include <QImage>
#include <QPainter>
#include <algorithm>

using namespace lexitool;

namespace {

constexpr int kDefaultBoxHeight = 22; // pixels: the glyphs come out at their own 17 pixels
constexpr int kMaxSide = 32767;

bool readNumber(const ParsedArgs& p, const QString& name, int fallback, int low, int high,
                int& value) {
    if (!p.options.contains(name)) {
        value = fallback;
        return true;
    }
    bool ok = false;
    value = p.options.value(name).toInt(&ok);
    return ok && value >= low && value <= high;
}

const Command kPron{
    QStringLiteral("pron"), QStringLiteral("draw transcriptions as glyphs into a PNG"),
    QStringLiteral(
        "lexitool pron TEXT... --png FILE [--height PX] [--scale N]\n\n"
        "Draws each transcription TEXT in its stored code (for example \"['5pl]\") the way the\n"
        "programs draw it, one row of the picture per TEXT, and writes the picture to FILE.\n"
        "Prints one line per glyph drawn: TEXT, picture number, left and width in twips.\n\n"
        "  --height PX  height of each row's picture box in pixels, 6 to 200 (default 22,\n"
        "               which shows the glyphs at their own 17 pixels)\n"
        "  --scale N    enlarge the picture N times, pixel for pixel, 1 to 16 (default 1)"),
    [](const QStringList& args) {
        ParsedArgs p = parseArgs(
            args, {QStringLiteral("png"), QStringLiteral("height"), QStringLiteral("scale")});
        if (!p.error.isEmpty())
            return usageError(kPron, p.error);
        if (p.positional.isEmpty() || !p.options.contains(QStringLiteral("png")))
            return usageError(kPron, QStringLiteral("expects TEXT... --png FILE"));
        int height = 0, scale = 0;
        if (!readNumber(p, QStringLiteral("height"), kDefaultBoxHeight, 6, 200, height))
            return usageError(kPron, QStringLiteral("--height must be a whole number 6 to 200"));
        if (!readNumber(p, QStringLiteral("scale"), 1, 1, 16, scale))
            return usageError(kPron, QStringLiteral("--scale must be a whole number 1 to 16"));

        int widthTwips = 0;
        for (const QString& text : p.positional) {
            const auto glyphs = lexi::pron::layoutPron(text);
            if (!glyphs.isEmpty())
                widthTwips =
                    std::max(widthTwips, glyphs.last().leftTwips + glyphs.last().widthTwips);
        }
        const qint64 width =
            std::max<qint64>(1, (widthTwips + lexi::kTwipsPerPixel - 1) / lexi::kTwipsPerPixel);
        const qint64 rows = p.positional.size();
        if (width * scale > kMaxSide || rows * height * scale > kMaxSide)
            return fail(QStringLiteral("the picture would be larger than %1 pixels").arg(kMaxSide));

        QImage sheet(static_cast<int>(width), static_cast<int>(rows * height),
                     QImage::Format_RGB32);
        QPainter painter(&sheet);
        QList<QStringList> records;
        for (qsizetype i = 0; i < p.positional.size(); ++i) {
            const QString& text = p.positional[i];
            QImage box(static_cast<int>(width), height, QImage::Format_RGB32);
            processPron(text, box);
            painter.drawImage(0, static_cast<int>(i) * height, box);
            for (const lexi::pron::GlyphPlacement& g : lexi::pron::layoutPron(text))
                records.append({text, QString::number(g.picture), QString::number(g.leftTwips),
                                QString::number(g.widthTwips)});
        }
        painter.end();
        if (scale > 1)
            sheet =
                sheet.scaled(sheet.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        const QString file = p.options.value(QStringLiteral("png"));
        if (!sheet.save(file, "PNG"))
            return fail(QStringLiteral("cannot write %1").arg(file));
        for (const QStringList& r : records)
            printRecord(r);
        return 0;
    }};

const bool registered = registerCommand(kPron);

} // namespace
