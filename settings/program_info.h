// The program's title and version, as the application object reports them.
#pragma once

#include <QString>

namespace lexi {

inline constexpr int kVersionMajor = 5;
inline constexpr int kVersionMinor = 0;
inline constexpr int kVersionRevision = 4;

inline QString programTitle() {
    return QStringLiteral("背单词乐词仔青岚版 v5.0.0");
}

// "5.0.4"
inline QString versionText() {
    return QStringLiteral("%1.%2.%3").arg(kVersionMajor).arg(kVersionMinor).arg(kVersionRevision);
}

} // namespace lexi
