/*
 * Checks RegClass against the program's settings store, read back through storedSetting.
 * Constructing a RegClass writes the ScreenWatch version mark. GetRegValue returns a stored
 * non-empty text, or else writes the default and returns it. While a debug log is open, each read
 * adds a line to it.
 */
#include "library/debug_log.h"
#include "library/text_codec.h"
#include "settings/reg_class.h"
#include "tests/support/gui_support.h"
#include "tests/support/library_fixture.h"

#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace lexitest;

class RegStore : public ::testing::Test {
protected:
    // Every test starts from an empty store, so a value is missing unless the test saves it;
    // closing the log afterwards keeps one test's log from collecting the next test's reads.
    void SetUp() override { clearProgramSettings(); }
    void TearDown() override { lexi::debuglog::close(); }
};

TEST_F(RegStore, CreationMarksTheStoreWithItsVersion) {
    RegClass reg;
    EXPECT_EQ(storedSetting("ScreenWatch", "Verison"), "1.0");
}

TEST_F(RegStore, MissingValueStoresAndReturnsTheDefaultAndEveryReadIsLogged) {
    QTemporaryDir tmp;
    const QString log = tmp.path() + "/Debuglog.txt";
    ASSERT_TRUE(lexi::debuglog::open(log, "first"));
    RegClass reg;

    // GetRegValue takes key, group, default, while SaveRegValue takes group before key.
    EXPECT_EQ(reg.GetRegValue("AboutTarnVersionStart", "Lesson", "1"), "1");
    EXPECT_EQ(storedSetting("Lesson", "AboutTarnVersionStart"), "1");
    EXPECT_EQ(reg.GetRegValue("FPLEFT", "Lesson", "6000"), "6000");
    lexi::debuglog::close();

    const QStringList lines = lexi::gbkDecode(readBytes(log)).split('\n', Qt::SkipEmptyParts);
    // lines[0] is not checked; lines[1] and lines[2] are the two reads in call order, each ending
    // with the key, group and default it was given.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(
        lines[1].endsWith(" -- GetRegValue: Key=AboutTarnVersionStart Major=Lesson DefauleVal=1"))
        << lines[1].toStdString();
    EXPECT_TRUE(lines[2].endsWith(" -- GetRegValue: Key=FPLEFT Major=Lesson DefauleVal=6000"));
}

TEST_F(RegStore, StoredTextIsReturnedAndAnEmptyOneIsReplacedByTheDefault) {
    RegClass reg;
    struct Case {
        QString stored;
        QString read;
        QString afterwards;
    };
    const Case cases[] = {
        {"0", "0", "0"},
        {"abc", "abc", "abc"},
        {"乐词仔, 第二", "乐词仔, 第二", "乐词仔, 第二"},
        {"", "1", "1"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(reg.SaveRegValue("Lesson", "AboutTarnVersionStart", c.stored));
        EXPECT_EQ(reg.GetRegValue("AboutTarnVersionStart", "Lesson", "1"), c.read)
            << c.stored.toStdString();
        EXPECT_EQ(storedSetting("Lesson", "AboutTarnVersionStart"), c.afterwards);
    }
}

TEST_F(RegStore, MajorKeysAreSeparateGroups) {
    RegClass reg;
    ASSERT_TRUE(reg.SaveRegValue("Lesson", "FPTOP", "120"));
    ASSERT_TRUE(reg.SaveRegValue("Other", "FPTOP", "999"));
    EXPECT_EQ(reg.GetRegValue("FPTOP", "Lesson", "0"), "120");
    EXPECT_EQ(reg.GetRegValue("FPTOP", "Other", "0"), "999");
}

TEST_F(RegStore, AStoreThatCannotBeWrittenReportsFalseAndReadsGiveTheDefault) {
    QTemporaryDir tmp;
    // A file where the store's folder should be: nothing can be created under it.
    writeBytes(tmp.path() + "/blocked", "x");
    // The parent of the store file's folder is the desktop settings folder, so that parent is what
    // gets put back after the override.
    const QString folder = QFileInfo(RegClass::storePath()).path();
    RegClass::setDesktopSettingsFolder(tmp.path() + "/blocked");
    RegClass reg;
    const bool saved = reg.SaveRegValue("Lesson", "AboutTarnVersionStart", "0");
    const QString read = reg.GetRegValue("AboutTarnVersionStart", "Lesson", "1");
    RegClass::setDesktopSettingsFolder(QFileInfo(folder).path());
    EXPECT_FALSE(saved);
    EXPECT_EQ(read, "1");
    // The failed save left the blocking file exactly as it was.
    EXPECT_EQ(readBytes(tmp.path() + "/blocked"), "x");
}
