// The program's title and version. The numbers come from the build (project(Lexipet VERSION ...)
// in the top-level CMakeLists.txt, written into platform/program_version.h), so every window
// that shows a version shows the same one.
#pragma once

#include "platform/program_version.h"

#include <QString>

namespace lexi {

// "5.0.4"
inline QString versionText() {
    return QStringLiteral("%1.%2.%3").arg(kVersionMajor).arg(kVersionMinor).arg(kVersionRevision);
}

// "背单词乐词仔青岚版 v5.0.4"
inline QString programTitle() {
    return QStringLiteral("背单词乐词仔青岚版 v") + versionText();
}

} // namespace lexi
