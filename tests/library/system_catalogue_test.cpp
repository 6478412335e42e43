/*
 * Exercises cUser against a catalogue file in a temporary Word folder: the bytes it writes, the
 * default library paths it resolves, adding and deleting users, and how loading and saving behave
 * on damaged, odd, huge or linked files. Each test starts from CreateDocument or LoadUserDefine,
 * changes the in-memory table, and then checks the accessors, the Save result and the bytes read
 * back. The offsets describe one layout: a 1326-byte head whose user count sits at 1222, then
 * 824-byte records with record 0 left unused, so user k starts at 1326 + k * 824.
 */
#include "library/binary_fields.h"
#include "library/system_catalogue.h"
#include "library/text_codec.h"
#include "tests/support/library_fixture.h"
#include "tests/support/memory_limit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace lexi;
using lexitest::readBytes;
using lexitest::writeBytes;

namespace {

// The seven library files CheckSystemLibrary needs; the DefaultPaths test removes each in turn and
// expects the check to fail.
const char* const kLibraryNames[] = {"wordChinese.zorq", "cIndex.zorq", "eIndex.zorq",
                                     "wordEnglish.zorq", "Lesson.zorq", "LessonMap.zorq",
                                     "mIndex.zorq"};

// Every test gets its own temporary folder with an empty Word subfolder, where path names a
// catalogue not yet created.
class Catalogue : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir(tmp.path()).mkdir("Word"));
        path = word() + "System.mdb";
    }
    QString word() const { return tmp.path() + "/Word/"; }
    // Writes a one-byte knowledge file and returns its path, because AddUserCountFile refuses a
    // file that does not exist.
    QString knowledgeFile(const QString& name) {
        const QString f = word() + name + "Library.know";
        writeBytes(f, "k");
        return f;
    }
    void addLibraryFiles() {
        for (const char* name : kLibraryNames)
            writeBytes(word() + name, QByteArray(12, '\0'));
    }

    QTemporaryDir tmp;
    QString path;
};

TEST_F(Catalogue, NewCatalogueLayout) {
    cUser user(tmp.path());
    ASSERT_TRUE(user.CreateDocument(path));
    const QByteArray bytes = readBytes(path);
    ASSERT_EQ(bytes.size(), 2150);
    EXPECT_EQ(bytes.left(1202), QByteArray(1202, '\0')); // no paths, flag 0
    EXPECT_EQ(bytes.mid(1202, 20), QByteArray("ABCDEFGHIJKLMNOPQRST"));
    EXPECT_EQ(readI32(bytes.constData(), 1222), 0);
    const QByteArray fixed(
        "1234567890_+~`!!@@#3$4%5^6&7*8(9)0{][]:;''?/>.<,abcdefghijklmnopqrstuvwxyz");
    ASSERT_EQ(fixed.size(), 74);
    // The fixed text is 74 bytes, so its 100-byte field ends in 26 spaces; it fills bytes 1226 to
    // 1325, the end of the head.
    EXPECT_EQ(bytes.mid(1226, 100), fixed + QByteArray(26, ' '));
    EXPECT_EQ(bytes.mid(1326), QByteArray(824, '\0')); // record 0 stays zeros
    EXPECT_FALSE(user.bNeedSave());
    EXPECT_EQ(user.LoginNumber(), -1);
    EXPECT_FALSE(cUser(tmp.path()).CreateDocument(path)) << "never over an existing file";
}

TEST_F(Catalogue, DefaultPathsResolveToWordFolderAndLibraryCheckFollowsThem) {
    cUser user(tmp.path());
    ASSERT_TRUE(user.CreateDocument(path));
    // Before the library files exist, the check fails and each default path reads empty; the same
    // calls succeed once addLibraryFiles has run.
    EXPECT_FALSE(user.CheckSystemLibrary());
    EXPECT_TRUE(user.sDBEnglish().isEmpty()) << "a missing file reads as the empty path";
    addLibraryFiles();
    EXPECT_TRUE(user.CheckSystemLibrary());
    EXPECT_EQ(user.sDBEnglish(), word() + "wordEnglish.zorq");
    EXPECT_EQ(user.sDBLessonMap(), word() + "LessonMap.zorq");
    EXPECT_TRUE(user.sDBUserDefineLibrary().isEmpty());

    cUser loaded(tmp.path());
    ASSERT_TRUE(loaded.LoadUserDefine(path));
    EXPECT_TRUE(loaded.CheckSystemLibrary()) << "an unset stored record means the defaults";
    // Renaming one library away at a time shows that each of the seven is required; each is
    // renamed back before the next.
    for (const char* name : kLibraryNames) {
        QFile::rename(word() + name, word() + "gone");
        EXPECT_FALSE(loaded.CheckSystemLibrary()) << name;
        QFile::rename(word() + "gone", word() + name);
    }
    EXPECT_TRUE(loaded.CheckSystemLibrary()) << "myLibrary.word is never required";
}

TEST_F(Catalogue, DeepProgramFolderKeepsWholeDefaultPaths) {
    QString deep = tmp.path();
    for (int i = 0; i < 8; ++i)
        deep += "/a_rather_long_folder_name_number_" + QString::number(i);
    ASSERT_TRUE(QDir().mkpath(deep + "/Word"));
    // Eight long components push the folder past 200 characters, more than the 150 bytes a stored
    // path field holds, yet the default path comes back whole.
    ASSERT_GT(deep.size(), 200);
    writeBytes(deep + "/Word/wordEnglish.zorq", "x");
    cUser user(deep);
    user.SetDefaultLibraryFiles();
    EXPECT_EQ(user.sDBEnglish(), deep + "/Word/wordEnglish.zorq");
}

TEST_F(Catalogue, UserAccessorsOutsideTheTableAreEmpty) {
    cUser user(tmp.path());
    ASSERT_TRUE(user.CreateDocument(path));
    ASSERT_EQ(user.AddUserCountFile("ann", knowledgeFile("ann"), "ABC", "DEF"), 1);
    EXPECT_EQ(user.UserName(0), QString());
    EXPECT_EQ(user.UserName(2), QString());
    EXPECT_EQ(user.UserID(-1), 0);
    EXPECT_EQ(user.UserName(1), "ann");
    EXPECT_EQ(user.UserFile(1), word() + "annLibrary.know");
}

TEST_F(Catalogue, AddUserRules) {
    cUser user(tmp.path());
    ASSERT_TRUE(user.CreateDocument(path));
    const QString ann = knowledgeFile("ann");
    // Each rejected add returns -1 and leaves nothing to save: a name that is only a space, an
    // empty fourth argument, and a knowledge file that does not exist.
    EXPECT_EQ(user.AddUserCountFile(" ", ann, "ABC", "DEF"), -1);
    EXPECT_EQ(user.AddUserCountFile("ann", ann, "ABC", ""), -1);
    EXPECT_EQ(user.AddUserCountFile("ann", word() + "none.know", "ABC", "DEF"), -1);
    EXPECT_FALSE(user.bNeedSave());

    // Same key and version twice: only a text filling its whole field could collide.
    EXPECT_EQ(user.AddUserCountFile("ann", ann, "ABC", "DEF"), 1);
    // A successful add returns the new record number; a second user with the same key and version
    // still gets record 2 and number 2.
    EXPECT_EQ(user.AddUserCountFile("bob", knowledgeFile("bob"), "ABC", "DEF"), 2);
    EXPECT_EQ(user.UserID(2), 2);
    EXPECT_TRUE(user.bNeedSave());

    // A name of exactly 20 bytes is stored without padding, so it does collide.
    const QString full = "abcdefghijklmnopqrst";
    EXPECT_EQ(user.AddUserCountFile(full, knowledgeFile("x"), "K1", "V1"), 3);
    // The second 20-byte name returns 0: it is refused as a duplicate, and the count stays at 3.
    EXPECT_EQ(user.AddUserCountFile(full, knowledgeFile("y"), "K2", "V2"), 0);
    EXPECT_EQ(user.UserCount(), 3);
}

TEST_F(Catalogue, UserRecordLayout) {
    cUser user(tmp.path());
    ASSERT_TRUE(user.CreateDocument(path));
    const QString file = knowledgeFile("李雷");
    ASSERT_EQ(user.AddUserCountFile(" 李雷 ", file, "ABC", "DEF"), 1);
    ASSERT_TRUE(user.Save());
    const QByteArray bytes = readBytes(path);
    ASSERT_EQ(bytes.size(), 2150 + 824);
    // User 1 starts after the head and record 0, at 1326 + 824. Its fields are the number at 0,
    // the key text (100 bytes) at 4, the name (20) at 104, the file path (200) at 124 and the
    // version text (500) at 324, for 824 bytes in all.
    const char* r = bytes.constData() + 1326 + 824;
    EXPECT_EQ(readI32(r, 0), 1);
    EXPECT_EQ(QByteArray(r + 4, 100), QByteArray("ABC") + QByteArray(97, ' '));
    // The name is stored trimmed: four bytes of encoded text, then 16 spaces.
    EXPECT_EQ(QByteArray(r + 104, 20), QByteArray("\xC0\xEE\xC0\xD7") + QByteArray(16, ' '));
    EXPECT_EQ(QByteArray(r + 124, 200).trimmed(), gbkEncode(file));
    EXPECT_EQ(QByteArray(r + 324, 500), QByteArray("DEF") + QByteArray(497, ' '));
    EXPECT_EQ(readI32(bytes.constData(), 1222), 1);
}

TEST_F(Catalogue, DeleteMovesLaterRecordsDownAndNeverRepeatsAHeldNumber) {
    cUser user(tmp.path());
    ASSERT_TRUE(user.CreateDocument(path));
    const QString ann = knowledgeFile("ann");
    user.AddUserCountFile("ann", ann, "ABC", "DEF");
    user.AddUserCountFile("bob", knowledgeFile("bob"), "ABC", "DEF");
    user.AddUserCountFile("cat", knowledgeFile("cat"), "ABC", "DEF");
    ASSERT_TRUE(user.Save());

    // Record 9 does not exist, so that delete fails; deleting record 1 also removes ann's
    // knowledge file.
    EXPECT_FALSE(user.DeleteUser(9));
    ASSERT_TRUE(user.DeleteUser(1));
    EXPECT_FALSE(QFile::exists(ann));
    EXPECT_EQ(user.UserCount(), 2);
    // Later records move down one place but keep their numbers: bob is now record 1 with number 2,
    // and cat is record 2 with number 3.
    EXPECT_EQ(user.UserName(1), "bob");
    EXPECT_EQ(user.UserID(1), 2);
    EXPECT_EQ(user.UserID(2), 3);
    ASSERT_TRUE(user.Save());
    const QByteArray bytes = readBytes(path);
    EXPECT_EQ(readI32(bytes.constData(), 1222), 2);
    EXPECT_EQ(bytes.size(), 1326 + 3 * 824) << "the save replaces the file: no stale records";

    // Record 3 again, but number 3 is still held by cat.
    EXPECT_EQ(user.AddUserCountFile("dan", knowledgeFile("dan"), "ABC", "DEF"), 3);
    EXPECT_EQ(user.UserID(3), 4);
}

TEST_F(Catalogue, DeleteOfRecordPointingOutsideRemovesOnlyTheRecord) {
    cUser user(tmp.path());
    ASSERT_TRUE(user.CreateDocument(path));
    const QString outside = tmp.path() + "/precious.txt";
    writeBytes(outside, "keep me");
    // The path climbs out of the Word folder through '..' to a file the test owns; deleting the
    // user drops the record, but the file survives.
    const QString viaDots = word() + "../precious.txt";
    ASSERT_EQ(user.AddUserCountFile("eve", viaDots, "ABC", "DEF"), 1);
    ASSERT_TRUE(user.DeleteUser(1));
    EXPECT_EQ(user.UserCount(), 0);
    EXPECT_TRUE(QFile::exists(outside));
}

TEST_F(Catalogue, DeleteNeverRemovesTheCatalogueOrALibraryFile) {
    cUser user(tmp.path());
    ASSERT_TRUE(user.CreateDocument(path));
    addLibraryFiles();
    // Records an edited catalogue could hold: they lose their record, the files stay.
    ASSERT_EQ(user.AddUserCountFile("a", path, "K1", "V1"), 1);
    ASSERT_EQ(user.AddUserCountFile("b", word() + "wordEnglish.zorq", "K2", "V2"), 2);
    // Both deletes succeed, yet neither the catalogue itself nor the library file is removed, and
    // the emptied catalogue still saves.
    ASSERT_TRUE(user.DeleteUser(1));
    ASSERT_TRUE(user.DeleteUser(2));
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_TRUE(QFile::exists(word() + "wordEnglish.zorq"));
    EXPECT_EQ(user.UserCount(), 0);
    EXPECT_TRUE(user.Save());
}

TEST_F(Catalogue, RepeatedAndLargestNumbersFromOldCatalogues) {
    cUser user(tmp.path());
    ASSERT_TRUE(user.CreateDocument(path));
    const QString ann = knowledgeFile("ann"), bob = knowledgeFile("bob");
    user.AddUserCountFile("ann", ann, "ABC", "DEF");
    user.AddUserCountFile("bob", bob, "ABC", "DEF");
    ASSERT_TRUE(user.Save());
    QByteArray bytes = readBytes(path);
    // Both stored numbers become 2147483647, the largest 32-bit value, so they are equal; the file
    // is written back and reloaded.
    writeI32(bytes.data(), 1326 + 824, 2147483647);     // ann
    writeI32(bytes.data(), 1326 + 2 * 824, 2147483647); // bob: the same number
    writeBytes(path, bytes);
    ASSERT_TRUE(user.LoadUserDefine(path));

    // No number past the 32-bit range and none a remaining user holds.
    ASSERT_EQ(user.AddUserCountFile("cat", knowledgeFile("cat"), "ABC", "DEF"), 3);
    // cat gets 3: one past the highest number would leave the 32-bit range, and neither ann nor
    // bob holds 3.
    EXPECT_EQ(user.UserID(3), 3);

    // Deleting by record takes that record, not the first one carrying its number.
    ASSERT_TRUE(user.DeleteUserRecord(2));
    EXPECT_EQ(user.UserName(1), "ann");
    // Removing record 2 removes bob and his file, while ann, who carries the same number, keeps
    // hers.
    EXPECT_TRUE(QFile::exists(ann));
    EXPECT_FALSE(QFile::exists(bob));
    EXPECT_FALSE(user.DeleteUserRecord(0));
    EXPECT_FALSE(user.DeleteUserRecord(3));
}

TEST_F(Catalogue, LoadKeepsBytesTheSystemNeverAssigns) {
    // A catalogue written elsewhere: odd fixed texts, a dirty record 0, trailing bytes.
    cUser user(tmp.path());
    ASSERT_TRUE(user.CreateDocument(path));
    user.AddUserCountFile("ann", knowledgeFile("ann"), "ABC", "DEF");
    ASSERT_TRUE(user.Save());
    QByteArray bytes = readBytes(path);
    // The 20-byte text at 1202, one byte of record 0 and one padding byte in ann's file field all
    // get values that CreateDocument and AddUserCountFile never write.
    for (int i = 0; i < 20; ++i)
        bytes[1202 + i] = char(0xA0 + i);
    bytes[1326 + 7] = 'Z';
    bytes[1326 + 824 + 300] = '\0'; // inside the file field's padding
    // Ten extra bytes follow the records; the final comparison expects them gone after the save,
    // while every altered byte inside survives.
    writeBytes(path, bytes + QByteArray("stale tail"));

    cUser again(tmp.path());
    ASSERT_TRUE(again.LoadUserDefine(path));
    EXPECT_EQ(again.UserName(1), "ann");
    ASSERT_TRUE(again.Save());
    EXPECT_EQ(readBytes(path), bytes);
}

TEST_F(Catalogue, DamagedCatalogueFailsToLoadAndStaysUntouched) {
    cUser fresh(tmp.path());
    ASSERT_TRUE(fresh.CreateDocument(path));
    const QByteArray good = readBytes(path);
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    // The count becomes -1, the largest int32, or 1 where the file holds only record 0; the cut
    // file keeps 1300 bytes, less than the 1326-byte head.
    QByteArray negative = good, huge = good, shortTable = good;
    writeI32(negative.data(), 1222, -1);
    writeI32(huge.data(), 1222, 0x7FFFFFFF);
    writeI32(shortTable.data(), 1222, 1); // counts a user the file does not hold
    const Case cases[] = {{"empty", QByteArray()},
                          {"header only", good.left(1300)},
                          {"negative count", negative},
                          {"huge count", huge},
                          {"short table", shortTable}};
    for (const Case& c : cases) {
        writeBytes(path, c.bytes);
        cUser user(tmp.path());
        EXPECT_FALSE(user.LoadUserDefine(path)) << c.what;
        EXPECT_EQ(user.UserCount(), 0) << c.what;
        EXPECT_EQ(readBytes(path), c.bytes) << c.what;
    }
}

TEST_F(Catalogue, SaveNeverRecreatesAVanishedCatalogue) {
    cUser user(tmp.path());
    EXPECT_FALSE(user.LoadUserDefine(path));
    EXPECT_FALSE(user.Save()) << "nothing loaded, nowhere to save";
    ASSERT_TRUE(user.CreateDocument(path));
    user.AddUserCountFile("ann", knowledgeFile("ann"), "ABC", "DEF");
    // The file vanishes after the add: Save fails rather than recreate it, and the unsaved change
    // stays flagged.
    QFile::remove(path);
    EXPECT_FALSE(user.Save());
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(user.bNeedSave());
}

TEST_F(Catalogue, FailedSaveKeepsTheOldFileAndReportsIt) {
    cUser user(tmp.path());
    ASSERT_TRUE(user.CreateDocument(path));
    const QByteArray before = readBytes(path);
    user.AddUserCountFile("ann", knowledgeFile("ann"), "ABC", "DEF");
    {
        // A full disk, as root sees it too: no file may grow past 1000 bytes.
        lexitest::FileSizeLimit limit(1000);
        // The saved catalogue would be 1326 + 2 * 824 = 2974 bytes, past the 1000-byte limit, so
        // the save fails; the old bytes remain, and a save after the limit is lifted succeeds.
        EXPECT_FALSE(user.Save());
    }
    EXPECT_TRUE(user.bNeedSave());
    EXPECT_EQ(readBytes(path), before);
    EXPECT_TRUE(user.Save());
}

TEST_F(Catalogue, StoredPathsAreTakenOnlyForExistingFiles) {
    // A stored record that is set (flag -1) is used when no defaults are in force.
    cUser user(tmp.path());
    ASSERT_TRUE(user.CreateDocument(path));
    const QString elsewhere = tmp.path() + "/lessons.bin";
    writeBytes(elsewhere, "x");
    // A path to a missing file is ignored and marks nothing to save; a path to an existing file is
    // taken.
    user.setLibraryPath(LibraryFile::Lesson, tmp.path() + "/missing.bin");
    EXPECT_FALSE(user.bNeedSave());
    user.setLibraryPath(LibraryFile::Lesson, elsewhere);
    EXPECT_TRUE(user.bNeedSave());
    ASSERT_TRUE(user.Save());
    const QByteArray bytes = readBytes(path);
    // The flag at 1200 is a 16-bit value, -1 once a path is stored; the Lesson path fills the 150
    // bytes from 750.
    EXPECT_EQ(readI16(bytes.constData(), 1200), -1);
    EXPECT_EQ(bytes.mid(750, 150).trimmed(), gbkEncode(elsewhere));

    cUser loaded(tmp.path());
    ASSERT_TRUE(loaded.LoadUserDefine(path));
    EXPECT_EQ(loaded.sDBLesson(), elsewhere);
    EXPECT_TRUE(loaded.sDBEnglish().isEmpty()) << "an unset field names no file";
}

} // namespace

namespace {

TEST_F(Catalogue, CreationIsOneStepAndAnEmptyCatalogueIsCreatedAfresh) {
    {
        // A full disk during creation: no file at all, so the next start creates it again
        // rather than finding an empty "damaged" one.
        lexitest::FileSizeLimit limit(1000);
        cUser user(tmp.path());
        // 2150 bytes exceed the 1000-byte limit; the failure sets lastError and leaves no file,
        // hidden or not, in the Word folder.
        EXPECT_FALSE(user.CreateDocument(path));
        EXPECT_EQ(user.lastError(), "文件太大");
    }
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(QDir(word()).entryList(QDir::Files | QDir::Hidden), QStringList());

    writeBytes(path, QByteArray()); // what an interrupted creation of old left behind
    cUser user(tmp.path());
    // An empty existing file does not block creation, unlike the full one in NewCatalogueLayout.
    ASSERT_TRUE(user.CreateDocument(path));
    EXPECT_EQ(readBytes(path).size(), 2150);
    EXPECT_TRUE(cUser(tmp.path()).LoadUserDefine(path));
}

TEST_F(Catalogue, NeverWritesThroughALink) {
    const QString elsewhere = tmp.path() + "/elsewhere.mdb";
    // A link that leads nowhere: creating there would make the file at its target.
    ASSERT_TRUE(QFile::link(elsewhere, path));
    cUser user(tmp.path());
    EXPECT_FALSE(user.CreateDocument(path));
    EXPECT_FALSE(QFile::exists(elsewhere));
    EXPECT_FALSE(user.lastError().isEmpty());

    // A link to a real catalogue: loading reads it, saving never writes through it.
    QFile::remove(path);
    ASSERT_TRUE(cUser(tmp.path()).CreateDocument(elsewhere));
    const QByteArray before = readBytes(elsewhere);
    ASSERT_TRUE(QFile::link(elsewhere, path));
    ASSERT_TRUE(user.LoadUserDefine(path));
    user.AddUserCountFile("ann", knowledgeFile("ann"), "ABC", "DEF");
    // The link loads, but Save refuses it: the target keeps its bytes, and the link is not
    // replaced by a regular file.
    EXPECT_FALSE(user.Save());
    EXPECT_EQ(readBytes(elsewhere), before);
    EXPECT_TRUE(QFileInfo(path).isSymLink());
}

TEST_F(Catalogue, AHugeCatalogueIsReadOnlyAsFarAsItsCount) {
    cUser fresh(tmp.path());
    ASSERT_TRUE(fresh.CreateDocument(path));
    // 3 GB on disk, sparse, counting no users: only its head is read.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // 3LL << 30 is 3 GiB, and the head still counts 0 users; the load must succeed within the 256
    // MiB (256LL << 20) address-space limit.
    ASSERT_TRUE(f.resize(3LL << 30));
    f.close();
    const auto run = lexitest::runWithMemoryLimit(256LL << 20, [&] {
        cUser user(tmp.path());
        return user.LoadUserDefine(path) && user.UserCount() == 0;
    });
    if (!run)
        GTEST_SKIP() << "no address-space limit in this build";
    EXPECT_EQ(*run, lexitest::LimitedRun::True);
}

TEST_F(Catalogue, LoadFailuresSayWhy) {
    cUser fresh(tmp.path());
    ASSERT_TRUE(fresh.CreateDocument(path));
    QByteArray negative = readBytes(path), shortTable = negative;
    writeI32(negative.data(), 1222, -1);
    writeI32(shortTable.data(), 1222, 3);
    struct Case {
        const char* what;
        QByteArray bytes;
        const char* reason;
    };
    // Each reason must match exactly: 3 users would need 1326 + 4 * 824 = 4622 bytes, but the file
    // holds 2150.
    const Case cases[] = {
        {"short", QByteArray(700, 'x'), "文件只有700字节,不到系统库开头的1326字节"},
        {"negative count", negative, "用户数-1不可能"},
        {"short table", shortTable, "文件只有2150字节,容纳不下它记录的3个用户"}};
    for (const Case& c : cases) {
        writeBytes(path, c.bytes);
        cUser user(tmp.path());
        EXPECT_FALSE(user.LoadUserDefine(path)) << c.what;
        EXPECT_EQ(user.lastError(), QString::fromUtf8(c.reason)) << c.what;
    }
    cUser user(tmp.path());
    EXPECT_FALSE(user.LoadUserDefine(tmp.path() + "/none.mdb"));
    EXPECT_EQ(user.lastError(), "文件不存在");
}

} // namespace
