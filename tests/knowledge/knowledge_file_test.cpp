/*
 * Checks the knowledge file format from end to end: the byte layout of a new file, the permissions
 * of created and saved files, that bytes the object never reads are kept, and that foreign or
 * damaged files are refused. Saves are made to fail with a file size limit. They are interrupted
 * by forking a child that stops itself at a chosen SaveStep, where the parent kills it and then
 * checks what is on disk. Memory use of a load is checked under an address-space limit. Reported
 * messages are counted through CapturedMessages.
 */
#include "knowledge/knowledge.h"
#include "library/binary_fields.h"
#include "library/file_utils.h"
#include "library/text_codec.h"
#include "tests/knowledge/knowledge_fixture.h"
#include "tests/support/library_fixture.h"
#include "tests/support/memory_limit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace lexi;
using lexi::FileAccess;
using lexi::SaveStep;
using lexitest::CapturedMessages;
using lexitest::readBytes;
using lexitest::writeBytes;

namespace {

class KnowledgeFile : public ::testing::Test {
protected:
    // Every path is inside the fixture's temporary folder, so filesIn sees only what the tests
    // made.
    QString file(const QString& name = "annLibrary.know") const { return tmp.path() + "/" + name; }
    // A new knowledge base for "ann" / "secret", written to file().
    QByteArray created() {
        // The bytes of a fresh creation are the reference that most tests damage or compare
        // against.
        cKnowledge k;
        EXPECT_TRUE(k.CreateUserKnowldege(file(), "ann", "secret"));
        return readBytes(file());
    }

    QTemporaryDir tmp;
};

TEST_F(KnowledgeFile, NewFileLayout) {
    cKnowledge k;
    ASSERT_TRUE(k.CreateUserKnowldege(file(), "李雷", "secret"));
    EXPECT_TRUE(k.bLoaded());
    EXPECT_FALSE(k.bNeedSave());
    const QByteArray b = readBytes(file());
    // 13 signature + 260 header + 4 entries * 202 + 4 lessons * 6 lists * 6 bytes + one 10-byte
    // record = 1235.
    ASSERT_EQ(b.size(), 1235);
    const char* d = b.constData();

    EXPECT_EQ(b.left(13), QByteArray("\xFF\xFF\x09know*ledge"));
    // The encoded name is padded with spaces, not zeros; the password field is padded the same
    // way.
    EXPECT_EQ(b.mid(13, 20), QByteArray("\xC0\xEE\xC0\xD7") + QByteArray(16, ' '));
    EXPECT_EQ(b.mid(33, 10), QByteArray("secret    "));
    // Header offset 30 plus the 13 signature bytes.
    EXPECT_EQ(readI32(d, 43), 1);
    EXPECT_TRUE(b.mid(47, 100).startsWith("abcdefghijklmnopqrstuvwxyz"));
    EXPECT_TRUE(b.mid(47, 100).endsWith(' '));
    const int16_t options[] = {0, 1, 1, 1, 1, 1, 0, 1, 1};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(readI16(d, 147 + 2 * i), options[i]) << "iOption" << i + 1;
    // 165 and 169 hold the last index of the record table and of the lesson table: one record
    // gives 0, four entries give 3.
    EXPECT_EQ(readI32(d, 165), 0) << "lIKnowLast";
    EXPECT_EQ(readI32(d, 169), 3) << "lLessonLast";
    EXPECT_EQ(b.mid(173, 100), QByteArray(100, '\0')) << "the memo is never assigned";

    const char* names[] = {"第一课", "第一课", "第二课", "第三课"};
    const char* memos[] = {"我的第一课", "我的第一课", "我的第二课", "我的第三课"};
    for (int k = 0; k < 4; ++k) {
        // The lesson table starts at 13 + 260 = 273, with one 202-byte entry per lesson.
        const char* e = d + 273 + 202 * k;
        EXPECT_EQ(readI32(e, 0), k);
        EXPECT_EQ(QByteArray(e + 4, 50), textField(names[k], 50));
        EXPECT_EQ(QByteArray(e + 54, 100), textField(memos[k], 100));
        EXPECT_EQ(QByteArray(e + 154, 48), QByteArray(48, '\0')) << "last indexes and reserved";
    }
    const int16_t sentinelKinds[] = {0, 1, 2, 4, 3, 5};
    for (int k = 0; k < 4; ++k)
        for (int t = 0; t < 6; ++t) {
            // The lists start after four entries at 273 + 808 = 1081; with empty lists each lesson
            // holds just six 6-byte sentinels, 36 bytes.
            const char* item = d + 1081 + 36 * k + 6 * t;
            EXPECT_EQ(readI16(item, 0), sentinelKinds[t]) << k << " " << t;
            EXPECT_EQ(readI32(item, 2), 0);
        }
    // The only record, at 1081 + 144 = 1225.
    EXPECT_EQ(readI32(d, 1225), 0);
    EXPECT_EQ(readI32(d, 1229), -1);
    EXPECT_EQ(readI16(d, 1233), -1);

    cKnowledge loaded;
    ASSERT_TRUE(loaded.LoadUserFile(file()));
    EXPECT_EQ(loaded.LessonCount(), 3);
    EXPECT_EQ(loaded.IKnowCount(), 0);
    for (int i = 0; i <= 3; ++i)
        for (int t = 0; t < 6; ++t)
            EXPECT_EQ(loaded.lessonLists(i).ItemCount(t), 0);
    EXPECT_EQ(loaded.UserName(), "李雷");
}

TEST_F(KnowledgeFile, OnlyItsOwnerMayReadANewFile) {
    // The password is stored in the clear.
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                      QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    cKnowledge k;
    ASSERT_TRUE(k.CreateUserKnowldege(file(), "ann", "secret"));
    // Group and others get no permission bits; the owner can read.
    EXPECT_EQ(QFile::permissions(file()) & others, QFile::Permissions());
    EXPECT_TRUE(QFile::permissions(file()) & QFile::ReadOwner);
    ASSERT_TRUE(k.ModifyPass("other") && k.Save());
    EXPECT_EQ(QFile::permissions(file()) & others, QFile::Permissions()) << "kept by later saves";
}

TEST_F(KnowledgeFile, SaveKeepsEveryFieldTheSystemNeverAssigns) {
    QByteArray b = created();
    // A file written elsewhere: odd values in every field nothing interprets.
    writeI32(b.data(), 43, 0x12345678);
    for (int i = 0; i < 100; ++i) {
        // The free text at 47 gets bytes from 0xA1 upward, and the unused header tail from 173
        // gets 1..100.
        b[47 + i] = char(0xA1 + i % 90);
        b[173 + i] = char(i + 1);
    }
    for (int i = 0; i < 9; ++i)
        writeI16(b.data(), 147 + 2 * i, int16_t(-100 * i));
    // The name field starts at 13 and "ann" ends at 16, so 18 is padding.
    b[13 + 5] = '\0';                         // inside the name's padding
    b[273 + 4 + 20] = '\x7F';                 // entry 0's name, never shown
    // 273 + 202 is entry 1; offset 178 lies past its six counts.
    writeI32(b.data(), 273 + 202 + 178, 77);  // a reserved field of entry 1
    // Entry 1's lists start at 1081 + 36; item 3 is its fourth sentinel.
    writeI16(b.data(), 1081 + 36 + 6 * 3, 9); // a sentinel's kind
    writeI32(b.data(), 1225, 5);              // the familiarity sentinel
    // Bytes after the data, which the save must drop, so the saved file equals b.
    writeBytes(file(), b + QByteArray("stale tail of a longer file"));

    cKnowledge k;
    ASSERT_TRUE(k.LoadUserFile(file()));
    EXPECT_TRUE(k.Login("ann", "secret"));
    ASSERT_TRUE(k.Save());
    EXPECT_EQ(readBytes(file()), b) << "untouched bytes survive; the old tail is gone";

    // Changes land in their places and the rest stays.
    EXPECT_EQ(k.AddKnowLedge(2, 0, 321), 1);
    EXPECT_TRUE(k.AddIKnow(500, 0, 7));
    ASSERT_TRUE(k.Save());
    const QByteArray after = readBytes(file());
    // One 6-byte word and one 10-byte record; nothing else grows.
    ASSERT_EQ(after.size(), b.size() + 6 + 10);
    EXPECT_EQ(after.left(165), b.left(165));
    EXPECT_EQ(readI32(after.constData(), 165), 1) << "lIKnowLast follows the table";
    const int lasts2 = 273 + 2 * 202 + 154; // where entry 2's last indexes start
    // From the lesson count up to entry 2's counts nothing moves, odd bytes included.
    EXPECT_EQ(after.mid(169, lasts2 - 169), b.mid(169, lasts2 - 169));
    EXPECT_EQ(readI32(after.constData(), 273 + 2 * 202 + 154), 1) << "lSys1Last of entry 2";
    // Entries 0 and 1 have empty lists of 36 bytes each, so entry 2 starts at 1081 + 72 and its
    // first word follows its 6-byte sentinel.
    const char* word = after.constData() + 1081 + 2 * 36 + 6; // entry 2, Sys1 element 1
    EXPECT_EQ(readI16(word, 0), 0);
    EXPECT_EQ(readI32(word, 2), 321);
    // The new record is appended after the existing sentinel record, at the very end.
    const char* record = after.constData() + after.size() - 10;
    EXPECT_EQ(readI32(record, 0), 0);
    EXPECT_EQ(readI32(record, 4), 500);
    EXPECT_EQ(readI16(record, 8), 7);

    cKnowledge again;
    ASSERT_TRUE(again.LoadUserFile(file()));
    EXPECT_EQ(again.KnowLedgeData(2, 1, 0), 321);
    EXPECT_EQ(again.FindIKnowReturnValue(500, 0), (cWordIKnow{0, 500, 7}));
    ASSERT_TRUE(again.Save());
    // A reload saved with no change writes the same bytes.
    EXPECT_EQ(readBytes(file()), after);
}

TEST_F(KnowledgeFile, ForeignSignatureIsRefusedSilently) {
    const QByteArray good = created();
    CapturedMessages captured;
    // Flips bit 0x20 of each signature byte in turn.
    for (int i = 0; i < 13; ++i) {
        QByteArray bad = good;
        bad[i] = char(bad[i] ^ 0x20);
        writeBytes(file(), bad);
        cKnowledge k;
        EXPECT_FALSE(k.LoadUserFile(file())) << "byte " << i;
        EXPECT_FALSE(k.bLoaded());
        EXPECT_FALSE(k.Login("ann", "secret"));
        // A refused load must not rewrite the file.
        EXPECT_EQ(readBytes(file()), bad);
    }
    // Files shorter than the signature.
    for (const QByteArray& tiny : {QByteArray(), good.left(12)}) {
        writeBytes(file(), tiny);
        EXPECT_FALSE(cKnowledge().LoadUserFile(file())) << tiny.size();
    }
    EXPECT_TRUE(captured.messages.isEmpty());
}

TEST_F(KnowledgeFile, MissingFileFailsAndLeavesNothingBehind) {
    CapturedMessages captured;
    cKnowledge k;
    EXPECT_FALSE(k.LoadUserFile(file("none.know")));
    EXPECT_FALSE(QFile::exists(file("none.know")));
    EXPECT_FALSE(k.LoadUserFile(tmp.path())) << "a folder is no knowledge file";
    EXPECT_TRUE(captured.messages.isEmpty());
}

TEST_F(KnowledgeFile, DamagedFileIsAFailedLoadWithTheMessage) {
    const QByteArray good = created();
    auto with = [&](int offset, int32_t value) {
        QByteArray b = good;
        writeI32(b.data(), offset, value);
        return b;
    };
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    // 273 + 202 + 154 = 629, the count of entry 1's first list.
    const int sys1Last1 = 273 + 202 + 154;
    // 200 bytes stops in the header, 900 in the lesson table (which ends at 1081), 1150 in the
    // lists (which end at 1225) and 1230 inside the record. The count cases claim more words or
    // records than the file holds, or less than none.
    const Case cases[] = {
        {"header cut", good.left(200)},
        {"lesson table cut", good.left(900)},
        {"word lists cut", good.left(1150)},
        {"familiarity table cut", good.left(1230)},
        {"list longer than the file", with(sys1Last1, 2)},
        {"more records than the file", with(165, 1)},
        {"negative lesson count", with(169, -1)},
        {"negative record count", with(165, -5)},
        {"negative list count", with(sys1Last1, -2)},
        {"huge lesson count", with(169, 0x7FFFFFFF)},
        {"huge record count", with(165, 0x7FFFFFFF)},
        {"huge list count", with(sys1Last1, 0x7FFFFFFF)},
    };
    for (const Case& c : cases) {
        writeBytes(file(), c.bytes);
        CapturedMessages captured;
        cKnowledge k;
        EXPECT_FALSE(k.LoadUserFile(file())) << c.what;
        EXPECT_FALSE(k.bLoaded()) << c.what;
        EXPECT_EQ(k.LessonCount(), 0) << c.what;
        ASSERT_EQ(captured.messages.size(), 1) << c.what;
        // A fixed prefix, followed by a description.
        EXPECT_TRUE(captured.messages[0].startsWith("保存用户设置数据时失败:")) << c.what;
        EXPECT_GT(captured.messages[0].size(), 12) << "a description follows";
        EXPECT_EQ(readBytes(file()), c.bytes) << c.what;
    }
}

TEST_F(KnowledgeFile, FailedLoadKeepsTheLoadedKnowledgeBase) {
    created();
    cKnowledge k;
    ASSERT_TRUE(k.LoadUserFile(file()));
    // Record 1 with count 3, only in memory.
    k.AddIKnow(9, 0, 3);
    // 500 bytes stops inside the lesson table.
    writeBytes(file("broken.know"), readBytes(file()).left(500));
    CapturedMessages captured;
    EXPECT_FALSE(k.LoadUserFile(file("broken.know")));
    EXPECT_TRUE(k.bLoaded());
    EXPECT_EQ(k.IKnowICount(1), 3);
    // The first load's path stays, so a later save goes there.
    EXPECT_EQ(k.filePath(), file());
}

TEST_F(KnowledgeFile, FailedSaveReportsAndKeepsTheOldFile) {
    const QByteArray before = created();
    cKnowledge k;
    ASSERT_TRUE(k.LoadUserFile(file()));
    // 200 records take the file to 1235 + 2000 = 3235 bytes, past the 1500-byte limit below.
    for (int w = 1; w <= 200; ++w)
        k.AddIKnow(w, 0, 1);
    CapturedMessages captured;
    {
        // A full disk, as root sees it too.
        lexitest::FileSizeLimit limit(1500);
        EXPECT_FALSE(k.Save());
    }
    EXPECT_TRUE(k.bNeedSave());
    ASSERT_EQ(captured.messages.size(), 1);
    EXPECT_TRUE(captured.messages[0].startsWith("保存用户设置数据时失败:"));
    EXPECT_EQ(readBytes(file()), before);
    EXPECT_TRUE(cKnowledge().LoadUserFile(file()));
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files), QStringList{"annLibrary.know"})
        << "no temporary file left behind";

    EXPECT_TRUE(k.Save());
    EXPECT_FALSE(k.bNeedSave());

    cKnowledge lost;
    // The folder does not exist, so creation fails with one message and the object reports unsaved
    // changes.
    EXPECT_FALSE(lost.CreateUserKnowldege(tmp.path() + "/no/such/folder/x.know", "a", "b"));
    EXPECT_TRUE(lost.bNeedSave());
    EXPECT_EQ(captured.messages.size(), 2);
    EXPECT_FALSE(cKnowledge().Save()) << "nothing loaded: nowhere to save";
}

// The step a forked save stops itself at (SIGSTOP), to be killed there by the test.
SaveStep stopAt = SaveStep::TemporaryCreated;

// Installed as the save-step observer in the child; SIGSTOP halts the child at the chosen step so
// the parent sees it stopped.
void stopAtTheStep(SaveStep step) {
    if (step == stopAt)
        ::raise(SIGSTOP);
}

// Runs body in a child process that stops itself when a save reaches step; true when it did
// (it is then killed there), false when it ended without reaching it.
bool killedAtStep(SaveStep step, const std::function<void()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        stopAt = step;
        lexi::setSaveStepObserver(stopAtTheStep);
        body();
        // _exit runs no atexit handlers or static destructors in the child.
        _exit(0);
    }
    int status = 0;
    // WUNTRACED makes waitpid return when the child stops; if it ended instead, it is reaped and
    // false returned.
    if (child < 0 || waitpid(child, &status, WUNTRACED) != child || !WIFSTOPPED(status)) {
        waitpid(child, &status, 0);
        return false;
    }
    // SIGKILL ends even a stopped process, so the save never continues past the step.
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    return true;
}

// Steps in the order a save takes them; Renamed is the only one at which the new file is already
// in place.
const SaveStep kSaveSteps[] = {SaveStep::TemporaryCreated, SaveStep::TemporaryWritten,
                               SaveStep::TemporaryClosed, SaveStep::Renamed};

// Every file in the folder, hidden temporary files included.
QStringList filesIn(const QString& dir) {
    // Hidden and system entries are included so a dot-named temporary counts too; sorting by name
    // makes lists comparable.
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// A save killed at each of its steps: up to the rename the file is the old one, byte for byte,
// from then on the new one; the killed save's temporary file goes at the next save.
TEST_F(KnowledgeFile, AKillAtEachStepOfASaveLeavesTheOldFileOrTheNewOne) {
    created();
    cKnowledge big;
    ASSERT_TRUE(big.LoadUserFile(file()));
    // 60000 records of 10 bytes, about 600 KB; record w has count w % 100.
    for (int w = 1; w <= 60000; ++w)
        big.AddIKnow(w, 0, w % 100);
    ASSERT_TRUE(big.Save());
    const QByteArray before = readBytes(file());
    // One more record, so before and after differ.
    big.AddIKnow(100000, 0, 1); // what the killed saves carry
    ASSERT_TRUE(big.Save());
    const QByteArray after = readBytes(file());
    ASSERT_NE(after, before);

    for (const SaveStep step : kSaveSteps) {
        SCOPED_TRACE(int(step));
        // Puts the old bytes back, owner-only, before each kill.
        ASSERT_TRUE(lexi::replaceFileContents(file(), before, nullptr, FileAccess::OwnerOnly));
        // fork copies big into the child, so every child saves the same state, record 100000
        // included.
        ASSERT_TRUE(killedAtStep(step, [&] { big.Save(); })) << "the save reached the step";
        const bool renamed = step == SaveStep::Renamed;
        EXPECT_EQ(readBytes(file()), renamed ? after : before);
        cKnowledge k;
        ASSERT_TRUE(k.LoadUserFile(file()));
        EXPECT_EQ(k.IKnowCount(), renamed ? 60001 : 60000);
        // Record 59999 has count 59999 % 100 = 99 in both versions.
        EXPECT_EQ(k.FindIKnowReturnValue(59999, 0).lCount, 99);
        // Before the rename the killed save's temporary still sits beside the file.
        EXPECT_EQ(filesIn(tmp.path()).size(), renamed ? 1 : 2) << "the killed save's temporary";
        ASSERT_TRUE(k.Save());
        EXPECT_EQ(filesIn(tmp.path()), QStringList{"annLibrary.know"})
            << "the next save removes it";
    }
}

TEST_F(KnowledgeFile, LoginIsExact) {
    cKnowledge fresh;
    EXPECT_FALSE(fresh.Login("", "")) << "neither loaded nor created";
    ASSERT_TRUE(fresh.CreateUserKnowldege(file(), "LiLei", "PassWord12"));
    struct Case {
        const char* name;
        const char* pass;
        bool ok;
    };
    // Case changes and a leading or trailing space in either field, and an empty password.
    const Case cases[] = {{"LiLei", "PassWord12", true},
                          {"lilei", "PassWord12", false},
                          {"LiLei ", "PassWord12", false},
                          {" LiLei", "PassWord12", false},
                          {"LiLei", "password12", false},
                          {"LiLei", "PassWord12 ", false},
                          {"LiLei", "", false}};
    cKnowledge k;
    ASSERT_TRUE(k.LoadUserFile(file()));
    for (const Case& c : cases)
        EXPECT_EQ(k.Login(c.name, c.pass), c.ok) << c.name << "/" << c.pass;
}

TEST_F(KnowledgeFile, OverlongNameAndPasswordAreCutToTheirFields) {
    // 11 two-byte characters; the 20-byte field keeps 10 of them, and the 10-byte password field
    // keeps 10 of the 12 letters.
    const QString name = "一二三四五六七八九十百"; // 22 GBK bytes
    ASSERT_TRUE(cKnowledge().CreateUserKnowldege(file(), name, "abcdefghijkl"));
    cKnowledge k;
    ASSERT_TRUE(k.LoadUserFile(file()));
    EXPECT_FALSE(k.Login(name, "abcdefghijkl"));
    EXPECT_FALSE(k.Login(name.left(10), "abcdefghijkl"));
    EXPECT_TRUE(k.Login(name.left(10), "abcdefghij"));
}

TEST_F(KnowledgeFile, ModifyPassReachesTheFileWithTheNextSave) {
    created();
    cKnowledge k;
    ASSERT_TRUE(k.LoadUserFile(file()));
    // Changes the password in memory only and marks the object unsaved.
    EXPECT_TRUE(k.ModifyPass("新密码"));
    EXPECT_TRUE(k.bNeedSave());
    EXPECT_TRUE(k.Login("ann", "新密码"));
    EXPECT_TRUE(cKnowledge().LoadUserFile(file()));
    {
        cKnowledge disk;
        disk.LoadUserFile(file());
        EXPECT_TRUE(disk.Login("ann", "secret")) << "not saved yet";
    }
    ASSERT_TRUE(k.Save());
    EXPECT_FALSE(k.bNeedSave());
    cKnowledge disk;
    ASSERT_TRUE(disk.LoadUserFile(file()));
    EXPECT_TRUE(disk.Login("ann", "新密码"));
    EXPECT_FALSE(disk.Login("ann", "secret"));
}

} // namespace

namespace {

// True when group and others have no permission bits on path.
bool ownerOnly(const QString& path) {
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                      QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    return (QFile::permissions(path) & others) == QFile::Permissions();
}

} // namespace

TEST_F(KnowledgeFile, AKillDuringCreationLeavesNothingOthersCanRead) {
    // Killed by the size limit in the middle of the write: what is on disk then is the
    // half-written file, and it holds the password already.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        ::umask(0);
        // SIGXFSZ's default action ends the process once a write passes RLIMIT_FSIZE; the zero
        // core limit leaves no core file.
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit noCore{0, 0}, small{700, 700};
        setrlimit(RLIMIT_CORE, &noCore);
        // 700 bytes is below the 1235 bytes a new file needs.
        setrlimit(RLIMIT_FSIZE, &small);
        cKnowledge k;
        k.CreateUserKnowldege(file(), "ann", "secret");
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // The child died of the size limit and did not exit.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ);
    const QStringList left = filesIn(tmp.path());
    ASSERT_FALSE(left.isEmpty()) << "the partial file is the window this test looks at";
    for (const QString& name : left)
        EXPECT_TRUE(ownerOnly(tmp.path() + "/" + name)) << name.toStdString();

    // Stopped at each step of a creation, and killed there: no file is readable by others at
    // any of them.
    for (const SaveStep step : kSaveSteps) {
        SCOPED_TRACE(int(step));
        // A separate name per step, so each step's files are checked apart.
        const QString made = file(QString("u%1Library.know").arg(int(step)));
        ASSERT_TRUE(killedAtStep(step, [&] {
            ::umask(0);
            cKnowledge().CreateUserKnowldege(made, "u", "pw");
        }));
        const QStringList files = filesIn(tmp.path());
        // The final file exists only once the rename has happened.
        EXPECT_TRUE(files.contains(QFileInfo(made).fileName()) == (step == SaveStep::Renamed))
            << files.join(' ').toStdString();
        for (const QString& name : files)
            EXPECT_TRUE(ownerOnly(tmp.path() + "/" + name)) << name.toStdString();
    }
}

TEST_F(KnowledgeFile, AHugeOrManyLessonFileCostsNoMoreMemoryThanItsData) {
    const QByteArray good = created();
    // 3 GB on disk but sparse: a foreign signature, and a valid one whose counts cover only
    // the start of the file. Each is answered without reading the rest.
    const QString huge = file("huge.know");
    const auto sparse = [&](const QByteArray& head) {
        QFile f(huge);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(head);
        // Extends the file to 3 GB without writing the rest.
        EXPECT_TRUE(f.resize(3LL << 30));
    };
    // Many empty lessons: 399 999 of them, 95 MB.
    QByteArray many = good.left(KnowledgeLayout::kLessons);
    const int32_t lessons = 399999;
    writeI32(many.data(), 169, lessons - 1);
    // All-zero entries and all-zero items, so every lesson has zero words.
    QByteArray entry(CustomLessonEntry::kSize, '\0'), lists(6 * KnowledgeItem::kSize, '\0');
    // Reserves the test's own buffer once instead of growing it 800 000 times.
    many.reserve(many.size() + lessons * (entry.size() + lists.size()) + 10);
    for (int32_t i = 0; i < lessons; ++i)
        many += entry;
    for (int32_t i = 0; i < lessons; ++i)
        many += lists;
    // Good's last record, its sentinel, so the record last index stays 0.
    many += good.right(IKnowRecord::kSize);
    writeBytes(file("many.know"), many);

    // A 600 MB cap, far below the 3 GB sparse file.
    const long long kLimit = 600LL << 20;
    struct Case {
        const char* what;
        QByteArray head;
        bool loads;
    };
    const Case cases[] = {{"foreign signature", QByteArray(13, 'x'), false},
                          {"valid start", good, true}};
    for (const Case& c : cases) {
        sparse(c.head);
        const auto run = lexitest::runWithMemoryLimit(kLimit, [&] {
            cKnowledge k;
            return k.LoadUserFile(huge);
        });
        // GTEST_SKIP ends the whole test here.
        if (!run)
            GTEST_SKIP() << "no address-space limit in this build";
        EXPECT_EQ(*run, c.loads ? lexitest::LimitedRun::True : lexitest::LimitedRun::False)
            << c.what;
    }
    QFile::remove(huge);
    const auto run = lexitest::runWithMemoryLimit(kLimit, [&] {
        cKnowledge k;
        // Also checks that the last lesson exists and has an empty first list.
        return k.LoadUserFile(file("many.know")) && k.LessonCount() == lessons - 1 &&
               k.KnowLedgeCount(lessons - 1, 0) == 0;
    });
    ASSERT_TRUE(run);
    EXPECT_EQ(*run, lexitest::LimitedRun::True);
}

TEST_F(KnowledgeFile, FailuresGiveTheirReasonInChinese) {
    const QByteArray good = created();
    CapturedMessages captured;
    cKnowledge k;
    ASSERT_TRUE(k.LoadUserFile(file()));
    for (int w = 1; w <= 200; ++w)
        k.AddIKnow(w, 0, 1);
    {
        lexitest::FileSizeLimit limit(1500);
        EXPECT_FALSE(k.Save());
    }
    // Three failures in turn: a save over the limit, a cut file and a negative lesson count.
    writeBytes(file("cut.know"), good.left(900));
    EXPECT_FALSE(cKnowledge().LoadUserFile(file("cut.know")));
    QByteArray negative = good;
    writeI32(negative.data(), 169, -1);
    writeBytes(file("negative.know"), negative);
    EXPECT_FALSE(cKnowledge().LoadUserFile(file("negative.know")));
    ASSERT_EQ(captured.messages.size(), 3);
    EXPECT_EQ(captured.messages[0], "保存用户设置数据时失败:文件太大");
    for (const QString& m : captured.messages) {
        // No run of three Latin letters, so no untranslated system text.
        EXPECT_FALSE(m.contains(QRegularExpression("[A-Za-z]{3,}"))) << m.toStdString();
        EXPECT_FALSE(m.contains("Unknown error")) << m.toStdString();
    }
}
