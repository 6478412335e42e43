#include "library/file_utils.h"
#include "tests/support/library_fixture.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace lexi;
using lexitest::readBytes;
using lexitest::writeBytes;

namespace {

TEST(FileErrors, UsualCausesReadInChineseOthersInTheSystemsWords) {
    const std::pair<int, const char*> cases[] = {{ENOSPC, "磁盘空间不足"},  {EACCES, "没有写权限"},
                                                 {EPERM, "没有写权限"},     {EFBIG, "文件太大"},
                                                 {ENOENT, "文件不存在"},    {EROFS, "只读文件系统"},
                                                 {EDQUOT, "磁盘配额已用完"}};
    for (const auto& [number, text] : cases)
        EXPECT_EQ(describeFileError(number), QString::fromUtf8(text)) << number;
    EXPECT_FALSE(describeFileError(EXDEV).isEmpty());
    EXPECT_NE(describeFileError(EXDEV), "Unknown error");
}

TEST(ReplaceFileContents, NeverFollowsALinkAndKeepsPermissions) {
    QTemporaryDir tmp;
    const QString real = tmp.path() + "/real";
    ASSERT_TRUE(QDir().mkdir(real));
    const QString target = tmp.path() + "/target.bin";
    writeBytes(target, "old");

    // A link at the file's place, one that leads somewhere and one that leads nowhere.
    ASSERT_TRUE(QFile::link(target, real + "/file.bin"));
    ASSERT_TRUE(QFile::link(tmp.path() + "/nowhere.bin", real + "/dangling.bin"));
    QString error;
    EXPECT_FALSE(replaceFileContents(real + "/file.bin", "new", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(replaceFileContents(real + "/dangling.bin", "new"));
    EXPECT_EQ(readBytes(target), "old");
    EXPECT_FALSE(QFile::exists(tmp.path() + "/nowhere.bin"));

    // A link in place of the folder.
    ASSERT_TRUE(QFile::link(real, tmp.path() + "/linked"));
    EXPECT_FALSE(replaceFileContents(tmp.path() + "/linked/plain.bin", "new"));
    EXPECT_FALSE(QFile::exists(real + "/plain.bin"));

    // An ordinary file keeps its permissions; a password file is owner-only.
    const QString plain = real + "/plain.bin";
    writeBytes(plain, "old");
    ASSERT_TRUE(QFile::setPermissions(plain, QFile::ReadOwner | QFile::WriteOwner |
                                                 QFile::ReadGroup | QFile::ReadOther));
    ASSERT_TRUE(replaceFileContents(plain, "new"));
    EXPECT_EQ(readBytes(plain), "new");
    EXPECT_TRUE(QFile::permissions(plain) & QFile::ReadOther);
    ASSERT_TRUE(replaceFileContents(plain, "newer", nullptr, FileAccess::OwnerOnly));
    EXPECT_FALSE(QFile::permissions(plain) & (QFile::ReadOther | QFile::ReadGroup));
    EXPECT_EQ(QDir(real).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 3)
        << "no temporary file left";
}

} // namespace

namespace {

// The process number of a program that has ended.
qint64 endedProcess() {
    QProcess p;
    p.start("/bin/true", {});
    if (!p.waitForStarted(10000))
        return 0;
    const qint64 pid = p.processId();
    p.waitForFinished(10000);
    return pid;
}

} // namespace

// A kill during a save leaves its temporary file; the next save of the same file removes the
// ones whose process is gone, and nothing else.
TEST(ReplaceFileContents, RemovesTheTemporaryFilesOfKilledSaves) {
    QTemporaryDir tmp;
    const QDir dir(tmp.path());
    const QString path = dir.filePath("System.mdb");
    lexitest::writeBytes(path, "old");
    const QByteArray dead = QByteArray::number(endedProcess());
    ASSERT_NE(dead, "0");
    const QByteArray live = QByteArray::number(::getppid());
    struct Entry {
        QByteArray name;
        bool removed;
    };
    const Entry entries[] = {
        {".System.mdb.tmp-" + dead + "-k3j9x", true},
        {".System.mdb.tmp-" + dead + "-0", true},
        {".System.mdb.tmp-" + live + "-k3j9x", false}, // a save under way elsewhere
        {".System.mdb.tmp-" + QByteArray::number(::getpid()) + "-a", false}, // our own
        {".System.mdb.tmp-olderformat1", true},       // an older copy's, long ago
        {".System.mdb.tmp-notes.txt", false},         // not a name saves make
        {".Other.mdb.tmp-" + dead + "-k3j9x", false}, // another file's
        {"System.mdb.tmp-" + dead + "-k3j9x", false}, // no leading dot
    };
    for (const Entry& e : entries)
        lexitest::writeBytes(dir.filePath(QString::fromLatin1(e.name)), "partial");
    // Old enough to be no save under way.
    const QString older = dir.filePath(".System.mdb.tmp-olderformat1");
    QFile f(older);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                              QFileDevice::FileModificationTime));
    f.close();
    // Neither a folder nor a link of that name is touched.
    const QString folder = dir.filePath(".System.mdb.tmp-" + QString::fromLatin1(dead) + "-dir");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString link = dir.filePath(".System.mdb.tmp-" + QString::fromLatin1(dead) + "-lnk");
    ASSERT_TRUE(QFile::link(path, link));

    ASSERT_TRUE(lexi::replaceFileContents(path, "new"));
    EXPECT_EQ(lexitest::readBytes(path), "new");
    for (const Entry& e : entries)
        EXPECT_EQ(QFile::exists(dir.filePath(QString::fromLatin1(e.name))), !e.removed)
            << e.name.constData();
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(lexitest::readBytes(path), "new") << "the link's target is the saved file";
    // The save's own temporary file is gone too.
    EXPECT_EQ(
        dir.entryList({".System.mdb.tmp-*"}, QDir::Files | QDir::Hidden | QDir::NoSymLinks).size(),
        3)
        << dir.entryList(QDir::AllEntries | QDir::Hidden).join(' ').toStdString();
}
