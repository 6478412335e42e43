// The settings file as a learner may have it: edited by hand (comments, a GBK value), a pipe or
// a folder in its place or its lock's, its lock held by another program. The program leaves
// what it does not change byte for byte, never waits more than a moment, and reads and writes
// the format as Qt's own reader and writer do.
#include "library/file_lock.h"
#include "library/text_codec.h"
#include "settings/ini_text.h"
#include "settings/reg_class.h"
#include "tests/support/library_fixture.h"
#include "tests/support/lock_holder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace lexitest;

namespace {

// A portable copy's settings file of the test's own.
class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        before = RegClass::file();
        ini = RegClass::portableFile(tmp.path() + "/");
        RegClass::useFile(ini);
    }
    void TearDown() override { RegClass::useFile(before); }

    QTemporaryDir tmp;
    QString before;
    QString ini;
};

// Runs body in a child that an alarm ends after a few seconds: "exit N" or the signal.
std::string runGuarded(const std::function<int()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        ::alarm(5);
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFSIGNALED(status))
        return std::string("ended by signal ") + strsignal(WTERMSIG(status));
    return "exit " + std::to_string(WEXITSTATUS(status));
}

const QByteArray kHandEdited = "; Lexipet settings, kept by hand\r\n"
                               "[Lesson]\r\n"
                               "AboutTarnVersionStart=0\r\n"
                               "; where the owl sits\r\n"
                               "FPTOP=0\r\n"
                               "Note=" +
                               lexi::gbkEncode("乐词仔") +
                               "\r\n"
                               "\r\n"
                               "[ScreenWatch]\r\n"
                               "Verison=1.0\r\n"
                               "[Speech]\r\n"
                               "Enabled=0 ; off for now\r\n";

TEST_F(SettingsFile, WhatTheProgramDoesNotChangeStaysByteForByte) {
    writeBytes(ini, kHandEdited);
    // A start: the store marked, the About value read, speech read.
    RegClass reg;
    EXPECT_EQ(reg.GetRegValue("AboutTarnVersionStart", "Lesson", "1"), "0");
    EXPECT_EQ(RegClass::storedValue("Speech", "Enabled"), "0");
    EXPECT_EQ(readBytes(ini), kHandEdited);

    // A changed value changes its own line only.
    ASSERT_TRUE(reg.SaveRegValue("Lesson", "FPTOP", "120"));
    QByteArray expected = kHandEdited;
    expected.replace("FPTOP=0", "FPTOP=120");
    EXPECT_EQ(readBytes(ini), expected);
    // A new value joins its group after the group's last line; a new group goes at the end.
    ASSERT_TRUE(reg.SaveRegValue("Lesson", "FPLEFT", "6000"));
    const QByteArray note = "Note=" + lexi::gbkEncode("乐词仔") + "\r\n";
    expected.replace(note, note + "FPLEFT=6000\r\n");
    EXPECT_EQ(readBytes(ini), expected);
    ASSERT_TRUE(reg.SaveRegValue("Sounds", "Open", "a, b"));
    expected += "\r\n[Sounds]\r\nOpen=\"a, b\"\r\n";
    EXPECT_EQ(readBytes(ini), expected);
    EXPECT_EQ(reg.GetRegValue("FPLEFT", "Lesson", "0"), "6000");
    EXPECT_EQ(RegClass::storedValue("Sounds", "Open"), "a, b");
    EXPECT_EQ(readBytes(ini), expected);
}

TEST_F(SettingsFile, APipeOrAFolderInItsPlaceOrItsLocksNeverHolds) {
    ASSERT_EQ(::mkfifo(QFile::encodeName(ini).constData(), 0644), 0);
    EXPECT_EQ(runGuarded([] {
                  RegClass reg;
                  return reg.GetRegValue("AboutTarnVersionStart", "Lesson", "1") == "1" &&
                                 !reg.SaveRegValue("Lesson", "FPTOP", "3")
                             ? 0
                             : 1;
              }),
              "exit 0");
    QFile::remove(ini);

    // A folder where the lock goes: no write, and no wait.
    writeBytes(ini, kHandEdited);
    ASSERT_TRUE(QDir().mkpath(ini + ".lock"));
    EXPECT_EQ(runGuarded([] { return RegClass().SaveRegValue("Lesson", "FPTOP", "3") ? 1 : 0; }),
              "exit 0");
    EXPECT_EQ(readBytes(ini), kHandEdited);
    ASSERT_TRUE(QDir(ini + ".lock").removeRecursively());

    // Another program holds the lock: a moment's wait, then no write.
    LockHolder other;
    ASSERT_TRUE(other.holdLockFile(tmp.path(), "Lexipet", ini + ".lock"));
    QElapsedTimer waited;
    waited.start();
    EXPECT_FALSE(RegClass::storeValue("Lesson", "FPTOP", "3"));
    EXPECT_LT(waited.elapsed(), 3000);
    EXPECT_EQ(readBytes(ini), kHandEdited);
    other.finish();
    EXPECT_TRUE(RegClass::storeValue("Lesson", "FPTOP", "3"));
    EXPECT_FALSE(QFile::exists(ini + ".lock"));
}

// Texts through the file: what this store writes Qt reads back the same, and the other way.
TEST_F(SettingsFile, TheFormatIsQtsBothWays) {
    const QString texts[] = {
        "1",
        "abc",
        "乐词仔, 第二",
        "  spaces  ",
        "semi;colon",
        "a=b",
        "quote \" and \\ back",
        "@at",
        "line\nbreak\ttab",
        "𝄞 clef",
        "\x01\x02"
        "7",
        "",
    };
    int k = 0;
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        const QString key = QString("Key%1").arg(k++);
        ASSERT_TRUE(RegClass::storeValue("Group", key, text));
        {
            QSettings qt(ini, QSettings::IniFormat);
            EXPECT_EQ(qt.value("Group/" + key).toString(), text);
        }
        const QString other = key + "q";
        {
            QSettings qt(ini, QSettings::IniFormat);
            qt.setValue("Group/" + other, text);
        }
        EXPECT_EQ(RegClass::storedValue("Group", other), text);
    }
    // Keys with characters Qt escapes, and a key below a subgroup.
    {
        QSettings qt(ini, QSettings::IniFormat);
        qt.setValue("Sounds/Menu Popup/Default", "pop.wav");
        qt.setValue("Sounds/%odd key", "x");
    }
    EXPECT_EQ(RegClass::storedValue("Sounds", "Menu Popup/Default"), "pop.wav");
    EXPECT_EQ(RegClass::storedValue("Sounds", "%odd key"), "x");
    ASSERT_TRUE(RegClass::storeValue("Sounds", "Menu Popup/Default", "beep.wav"));
    QSettings qt(ini, QSettings::IniFormat);
    EXPECT_EQ(qt.value("Sounds/Menu Popup/Default").toString(), "beep.wav");
}

} // namespace
