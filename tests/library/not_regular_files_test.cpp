// A pipe (FIFO) where a file the programs read or write should be: every open looks at what it
// opened before it reads or writes, and never waits on a pipe, so nothing hangs. Each case runs
// in a child process with an alarm: a hang ends it, and the test says which file hung.
#include "library/debug_log.h"
#include "library/file_utils.h"
#include "library/lesson_library.h"
#include "library/mapped_file.h"
#include "library/match_mode.h"
#include "library/order_check_marks.h"
#include "library/system_catalogue.h"
#include "library/word_files.h"
#include "library/word_order_file.h"
#include "library/word_search.h"
#include "tests/support/library_fixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace lexitest;

namespace {

// Runs body in a child that an alarm ends after a few seconds: "exit N" or the signal.
std::string runGuarded(const std::function<int()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        ::alarm(10);
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFSIGNALED(status))
        return std::string("ended by signal ") + strsignal(WTERMSIG(status));
    return "exit " + std::to_string(WEXITSTATUS(status));
}

bool makeFifo(const QString& path) {
    QFile::remove(path);
    return ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0;
}

TEST(NotRegularFiles, APipeInPlaceOfAnyLibraryFileNeverHangs) {
    QTemporaryDir tmp;
    std::vector<cWordLessonMap> map{{}};
    for (int k = 1; k <= 200; ++k)
        map.push_back({k, 1 + k / 50});
    const DenseLibrary lib = writeDenseLibrary(tmp.path(), 200, map);
    ASSERT_TRUE(lexi::writeWordOrderFiles(lib.english(), lib.chinese()));
    const QStringList files{lib.english(),
                            lib.chinese(),
                            lib.mainIndex(),
                            lib.englishIndex(),
                            lib.chineseIndex(),
                            lib.lessonMap(),
                            lexi::wordOrderPath(lib.english()),
                            lexi::wordOrderPath(lib.chinese())};
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        const QByteArray kept = readBytes(file);
        ASSERT_TRUE(makeFifo(file));
        const std::string ended = runGuarded([&] {
            cWordSearch search;
            search.epEnum = lexi::StartsWith;
            search.FindWordByEnglish("word1", QString(), lib.mainIndex(), lib.chineseIndex(),
                                     lib.englishIndex(), lib.chinese(), lib.english());
            search.FindWordByChinese("词1", QString(), lib.mainIndex(), lib.chineseIndex(),
                                     lib.englishIndex(), lib.chinese(), lib.english());
            cDBLesson().LoadLessonAllWord(lib.lessonMap(), lib.mainIndex(), lib.chinese(),
                                          lib.english(), 2);
            cDBEnglish english;
            english.setEnglishDBFile(lib.english());
            english.FindEnglishWordInMemoryByIndex(7);
            return 0;
        });
        EXPECT_EQ(ended, "exit 0");
        QFile::remove(file);
        writeBytes(file, kept);
    }
}

TEST(NotRegularFiles, APipeInPlaceOfTheMarksTheCatalogueOrTheLogNeverHangs) {
    QTemporaryDir tmp;
    const QString marks = tmp.path() + "/order-checks";
    const QString catalogue = tmp.path() + "/System.mdb";
    const QString log = tmp.path() + "/Debuglog.txt";
    for (const QString& path : {marks, catalogue, log})
        ASSERT_TRUE(makeFifo(path));
    EXPECT_EQ(runGuarded([&] {
                  return lexi::hasOrderCheckMark(marks, {"english", 3, {}, {}});
              }),
              "exit 0");
    // What every library file is read through, opened on a pipe swapped in after a look at the
    // path (a lesson load racing a hand edit).
    EXPECT_EQ(runGuarded([&] { return lexi::MappedFile().open(marks) ? 1 : 0; }), "exit 0");
    EXPECT_EQ(runGuarded([&] {
                  cUser user(tmp.path());
                  if (user.LoadUserDefine(catalogue))
                      return 1;
                  return user.lastError().contains("不是普通文件") ? 0 : 2;
              }),
              "exit 0");
    // The log, with a reader at the other end and without one: an old log is removed, so the
    // pipe goes and a new file takes its place.
    for (bool reader : {false, true}) {
        ASSERT_TRUE(makeFifo(log));
        EXPECT_EQ(runGuarded([&] {
                      if (reader &&
                          ::open(QFile::encodeName(log).constData(), O_RDONLY | O_NONBLOCK) < 0)
                          return 3;
                      if (!lexi::debuglog::open(log, "first"))
                          return 1;
                      lexi::debuglog::close();
                      return lexi::fileExists(log) && readBytes(log) == "first\n" ? 0 : 2;
                  }),
                  "exit 0");
    }
    // The shared way of opening says why.
    int error = 0;
    EXPECT_EQ(lexi::openRegularFile(marks, &error), -1);
    EXPECT_EQ(lexi::describeFileError(error), "不是普通文件(是管道、设备或文件夹)");
}

TEST(NotRegularFiles, TheLogIsNeverWrittenThroughALinkOrASecondName) {
    QTemporaryDir tmp;
    const QString log = tmp.path() + "/Debuglog.txt";
    const QString other = tmp.path() + "/other.txt";
    writeBytes(other, "precious");
    // open() removes the old log first: only a name it cannot remove stays in the way.
    ASSERT_EQ(::link(QFile::encodeName(other).constData(), QFile::encodeName(log).constData()), 0);
    int error = 0;
    EXPECT_EQ(lexi::openForWritingInPlace(log, true, &error), -1);
    EXPECT_EQ(error, lexi::kHardLinked);
    EXPECT_EQ(readBytes(other), "precious");
    QFile::remove(log);
    ASSERT_TRUE(QFile::link(other, log));
    EXPECT_EQ(lexi::openForWritingInPlace(log, true, &error), -1);
    EXPECT_EQ(error, ELOOP);
    EXPECT_EQ(readBytes(other), "precious");
    QFile::remove(log);
    const int fd = lexi::openForWritingInPlace(log, true, &error);
    ASSERT_GE(fd, 0);
    ::close(fd);
}

} // namespace
