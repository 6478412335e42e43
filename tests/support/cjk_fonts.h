// Tests that measure Chinese text need a font that has its glyphs: without one, every character
// is drawn as a box of the fallback font's size, so such tests skip with the reason.
#pragma once

#include <QFontDatabase>
#include <QString>

namespace lexitest {

// Why Chinese text cannot be measured here, or the empty text when a font for it is installed.
inline QString missingChineseFont() {
    if (QFontDatabase::families(QFontDatabase::SimplifiedChinese).isEmpty())
        return QStringLiteral("no font with Chinese glyphs is installed here");
    return QString();
}

} // namespace lexitest

// Skips the running test when no font for Chinese text is installed.
#define LEXI_SKIP_WITHOUT_CHINESE_FONT()                                                           \
    do {                                                                                           \
        const QString reason = lexitest::missingChineseFont();                                     \
        if (!reason.isEmpty())                                                                     \
            GTEST_SKIP() << reason.toStdString();                                                  \
    } while (false)
