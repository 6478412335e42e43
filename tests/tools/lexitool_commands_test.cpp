// The library commands as a maintainer runs them: what does not exist is an error.
#include "tests/support/library_fixture.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(LexitoolLibrary, ALessonThatDoesNotExistIsAnError) {
    QTemporaryDir tmp;
    const lexitest::DenseLibrary lib =
        lexitest::writeDenseLibrary(tmp.path(), 3, {{}, {1, 1}, {2, 1}, {3, 2}});
    lexitest::writeBytes(
        lib.lessons(), lexitest::lessonFile({{}, {1, "第一课", "初级", 1, 1}, {2, "", "", 0, 0}}));
    const auto run = [&](const QString& id) {
        QProcess p;
        p.start(LEXITOOL_PATH, {"lesson", tmp.path(), id});
        EXPECT_TRUE(p.waitForFinished(20000));
        return std::make_tuple(p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                               QString::fromUtf8(p.readAllStandardError()));
    };
    const auto [okCode, okOut, okErr] = run("1");
    EXPECT_EQ(okCode, 0) << okErr.toStdString();
    EXPECT_EQ(okOut.count('\n'), 2);
    // 0 and 9 are in no catalogue; 2 is an entry without a group, which is no lesson.
    for (const char* id : {"0", "9", "2"}) {
        const auto [code, out, err] = run(id);
        EXPECT_EQ(code, 1) << id;
        EXPECT_TRUE(out.isEmpty()) << id;
        EXPECT_TRUE(err.startsWith("lexitool: no lesson ")) << err.toStdString();
    }
}

} // namespace
