#include "library/file_utils.h"
#include "tests/support/library_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>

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
