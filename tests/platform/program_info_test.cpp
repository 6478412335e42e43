// The program's version comes from the build: project(Lexipet VERSION ...) is the one place it
// is set, and the title carries the same number.
#include "platform/program_info.h"

#include <gtest/gtest.h>
#include <string>

TEST(ProgramInfo, TheVersionAndTheTitleCarryTheBuildsVersion) {
    const std::string built = LEXI_PROJECT_VERSION;
    EXPECT_EQ(lexi::versionText().toStdString(), built);
    EXPECT_EQ(std::to_string(lexi::kVersionMajor) + "." + std::to_string(lexi::kVersionMinor) +
                  "." + std::to_string(lexi::kVersionRevision),
              built);
    EXPECT_EQ(lexi::programTitle().toStdString(), "背单词乐词仔青岚版 v" + built);
}
