// The pron command's texts, shared by lexitool (which lists it and hands it on) and
// lexitool-pron (which runs it).
#pragma once

#include <QString>

namespace lexitool {

inline const QString kPronName = QStringLiteral("pron");
inline const QString kPronSummary = QStringLiteral("draw transcriptions as glyphs into a PNG");
inline const QString kPronUsage = QStringLiteral(
    "lexitool pron TEXT... --png FILE [--height PX] [--scale N]\n\n"
    "Draws each transcription TEXT in its stored code (for example \"['5pl]\") the way the\n"
    "programs draw it, one row of the picture per TEXT, and writes the picture to FILE.\n"
    "Prints one line per glyph drawn: TEXT, picture number, left and width in twips.\n\n"
    "  --height PX  height of each row's picture box in pixels, 6 to 200 (default 22,\n"
    "               which shows the glyphs at their own 17 pixels)\n"
    "  --scale N    enlarge the picture N times, pixel for pixel, 1 to 16 (default 1)");

} // namespace lexitool
