// The library commands as a maintainer runs them: what does not exist is an error.
#include "tests/support/library_fixture.h"

#include <QDir>
#include <QFile>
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

TEST(LexitoolAccounts, UserAddNamesTheDataFolderAtFault) {
    // An installed layout: no Word folder beside the program, the library in the shared data
    // folder. What is missing is the account's own data folder, never the program's Word.
    QTemporaryDir tmp;
    ASSERT_TRUE(QDir().mkpath(tmp.path() + "/prefix/bin"));
    ASSERT_TRUE(
        QDir().mkpath(QDir(tmp.path() + "/prefix/bin").filePath(LEXI_BIN_TO_DATA) + "/Word"));
    lexitest::writeBytes(tmp.path() + "/not-a-folder", "x");
    struct Case {
        const char* what;
        QStringList env; // NAME=value; HOME and XDG_DATA_HOME are unset unless given
        QString says;
    } cases[] = {
        {"no HOME, relative XDG_DATA_HOME",
         {"XDG_DATA_HOME=rel"},
         "no data folder for this account"},
        {"no HOME, empty XDG_DATA_HOME", {"XDG_DATA_HOME="}, "no data folder for this account"},
        {"relative HOME", {"HOME=home"}, "no data folder for this account"},
        {"data folder under a file",
         {"HOME=" + tmp.path() + "/not-a-folder"},
         "cannot make the folder " + tmp.path() + "/not-a-folder/.local/share/lexipet/Word"},
    };
    for (const Case& c : cases) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("HOME");
        env.remove("XDG_DATA_HOME");
        for (const QString& e : c.env)
            env.insert(e.section('=', 0, 0), e.section('=', 1));
        QProcess p;
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(tmp.path());
        p.start(LEXITOOL_PATH, {"user-add", tmp.path() + "/prefix/bin", "eve"});
        p.closeWriteChannel();
        ASSERT_TRUE(p.waitForFinished(20000)) << c.what;
        const QString err = QString::fromUtf8(p.readAllStandardError());
        EXPECT_EQ(p.exitCode(), 1) << c.what;
        EXPECT_TRUE(err.contains(c.says)) << c.what << ": " << err.toStdString();
        EXPECT_FALSE(err.contains("no Word folder")) << c.what;
        // Nothing written under the current folder or beside the program.
        EXPECT_EQ(QDir(tmp.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                  (QStringList{"not-a-folder", "prefix"}))
            << c.what;
        EXPECT_FALSE(QFile::exists(tmp.path() + "/prefix/bin/Word")) << c.what;
    }
}

} // namespace
