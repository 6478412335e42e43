/*
 * Checks the debug log. write_file is silent before open and after close. Open replaces the old
 * file and writes the title line, then each message as a GBK line prefixed with HH:MM:SS. Opening
 * in a missing folder fails.
 */
#include "library/debug_log.h"
#include "library/text_codec.h"
#include "tests/support/library_fixture.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(DebugLog, SilentUntilOpenedThenTimeStampedGbkLines) {
    QTemporaryDir tmp;
    const QString path = tmp.path() + "/Debuglog.txt";
    write_file("lost");
    lexitest::writeBytes(path, "old log");
    ASSERT_TRUE(lexi::debuglog::open(path, "乐词仔测试(Debug文件),现在关闭此功能."));
    write_file("Start Login....");
    lexi::debuglog::close();
    write_file("lost too");

    const QStringList lines = lexi::gbkDecode(lexitest::readBytes(path)).split('\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], "乐词仔测试(Debug文件),现在关闭此功能.");
    EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d -- Start Login\\.\\.\\.\\.$")
                    .match(lines[1])
                    .hasMatch())
        << lines[1].toStdString();
    // The last element is empty because the last line also ends with a newline.
    EXPECT_EQ(lines[2], "");
    EXPECT_FALSE(lexi::debuglog::open(tmp.path() + "/no/such/folder/log.txt", "x"));
    write_file("never fails");
}
