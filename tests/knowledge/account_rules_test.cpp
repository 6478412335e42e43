/*
 * Tests the rules for adding and deleting learner accounts through cUser and its system catalogue.
 * Each AddAccount test gets a fresh temporary folder holding a Word subfolder with a new catalogue
 * inside it. Every call to addUserAccount is checked for its status, its shown message and what it
 * left on disk: the knowledge file, the catalogue bytes and the folder listing. Refusals are
 * proved to write nothing by comparing bytes and file lists before and after. A size limit forces
 * a failed catalogue save during deletion, and a shared helper checks the case-insensitive name
 * rule in a plain folder and, when one can be mounted, on an exFAT image.
 */
#include "knowledge/account_rules.h"
#include "knowledge/knowledge.h"
#include "library/system_catalogue.h"
#include "library/text_codec.h"
#include "tests/knowledge/knowledge_fixture.h"
#include "tests/support/exfat_mount.h"
#include "tests/support/library_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace lexi;
namespace msg = lexi::account_messages;

namespace {

// Fixture with a temporary program folder, its Word subfolder and an empty catalogue created
// through user.
class AddAccount : public ::testing::Test {
protected:
    // If either step fails, the ASSERT inside SetUp stops the test before its body runs against a
    // half-built folder.
    void SetUp() override {
        ASSERT_TRUE(QDir(tmp.path()).mkdir("Word"));
        ASSERT_TRUE(user.CreateDocument(catalogue()));
    }
    QString catalogue() const { return tmp.path() + "/Word/System.mdb"; }
    // Lists the Word folder's files, hidden ones included and sorted by name, so a refused add
    // that left any extra file, hidden or not, changes the list.
    QStringList wordFiles() const {
        return QDir(tmp.path() + "/Word").entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    // tmp is declared before user, so it is constructed first; user's initialiser reads
    // tmp.path(), and swapping the two would read a folder that does not exist yet.
    QTemporaryDir tmp;
    cUser user{tmp.path()};
};

// The texts the account flows show, as the learner reads them; the other tests compare with
// these names, so each text is pinned here once.
TEST(AccountMessages, EachOutcomeHasItsOwnText) {
    // Each constant is paired with its literal text and compared through QString::fromUtf8, so the
    // source literals must be UTF-8.
    const std::pair<QString, const char*> texts[] = {
        {msg::kInvalidNameOrPassword, "非法的密码或是用户名,请重新输入!"},
        {msg::kNameNotAllowed, "用户名不能是“.”,不能含有路径分隔符、“..”、控制字符或文件名中不允"
                               "许的字符(\\ / : * ? \" < > |),请重新输入!"},
        {msg::kPasswordNotAllowed, "密码不能含有控制字符,请重新输入!"},
        {msg::kNotGbk, "用户名或密码含有不能保存的字符,请重新输入!"},
        {msg::kNameTooLong, "用户名太长:最多20个字节(10个汉字或20个英文字母),请重新输入!"},
        {msg::kPasswordTooLong, "密码太长:最多10个字节(5个汉字或10个英文字母),请重新输入!"},
        {msg::kPathNotStorable, "程序所在文件夹的路径太长或含有不能保存的字符,新用户的知识库路径"
                                "无法保存到系统库中!"},
        {msg::kDataPathNotStorable, "用户数据文件夹的路径太长或含有不能保存的字符,新用户的知识库路"
                                    "径无法保存到系统库中!\n"},
        {msg::kNameExists, "已经存在,请重新选择名称."},
        {msg::kNameDiffersOnlyInCase, "已经有一个只是字母大小写不同的用户名,请重新选择名称."},
        {msg::kLinkInTheWay, "新用户的知识库文件或Word文件夹是一个符号链接,为安全起见不经链接写入"
                             "用户文件.请删除该链接或选择其他名称!"},
        {msg::kCreateFailed, "不能建立新用户的知识库文件!"},
        {msg::kAddFailed, "增加新的帐户失败!"},
        {msg::kAccountExists, "输入的用户名或是文件已经存在,请重新选择!"},
        {msg::kCatalogueNotSaved, "保存系统库失败,新用户没有增加!"},
        {msg::kDeleteNotSaved, "保存系统库失败,用户没有删除!"},
        {msg::kDeleteLoggedIn, "这个用户正在本程序中使用,不能删除!请先登录其他用户,然后再删除."},
        {msg::kAdded, "用户增加完毕,要使用新增的用户,请输入用户的名称和密码,进行登录!"},
    };
    // Structured bindings: shown is the constant under test and text is its expected wording.
    for (const auto& [shown, text] : texts)
        EXPECT_EQ(shown, QString::fromUtf8(text));
}

// Surrounding spaces are trimmed from both fields: "  李雷 " is stored as "李雷", and " pass 1 "
// becomes "pass 1" with its inner space kept. The first account gets record 1, and its knowledge
// file is <name>Library.know in Word, 1235 bytes long when fresh.
TEST_F(AddAccount, AddsFileAndRecordAndSavesTheCatalogue) {
    const AccountResult r = addUserAccount(user, "  李雷 ", " pass 1 ");
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_EQ(r.message, msg::kAdded);
    EXPECT_EQ(r.record, 1);
    EXPECT_EQ(r.name, "李雷");
    EXPECT_EQ(r.knowledgeFile, tmp.path() + "/Word/李雷Library.know");
    EXPECT_EQ(lexitest::readBytes(r.knowledgeFile).size(), 1235);

    // A second cUser reloads the catalogue from disk, which proves the add was saved. That
    // reloaded copy shows the key and version fields, GBK-decoded and trimmed, as "ABC" and "DEF".
    cUser disk(tmp.path());
    ASSERT_TRUE(disk.LoadUserDefine(catalogue()));
    ASSERT_EQ(disk.UserCount(), 1);
    EXPECT_EQ(disk.UserName(1), "李雷");
    EXPECT_EQ(disk.UserFile(1), r.knowledgeFile);
    EXPECT_EQ(gbkDecode(disk.userRecord(1).key).trimmed(), "ABC");
    EXPECT_EQ(gbkDecode(disk.userRecord(1).version).trimmed(), "DEF");
    EXPECT_FALSE(disk.Login("李雷", " pass 1 ")) << "the password was trimmed";
    EXPECT_TRUE(disk.Login("李雷", "pass 1"));

    // Exactly the widest name and password the fields hold.
    EXPECT_TRUE(addUserAccount(user, "一二三四五六七八九十", "密码密码密").ok());
    // Ten Chinese characters are 20 GBK bytes and five are 10 bytes, exactly the name and password
    // limits the messages state.
    EXPECT_TRUE(user.Login("一二三四五六七八九十", "密码密码密"));
}

// An existing "annLibrary.know" holding "taken" is enough to make "ann" NameExists. Every case
// must also get the same status from checkNewAccount, so the check and the add agree. Afterwards
// no user was added, the catalogue bytes are unchanged and the Word listing is the same.
TEST_F(AddAccount, RefusalsWriteNothing) {
    lexitest::writeBytes(tmp.path() + "/Word/annLibrary.know", "taken");
    const QByteArray catalogueBefore = lexitest::readBytes(catalogue());
    const QStringList filesBefore = wordFiles();
    struct Case {
        QString name;
        QString password;
        AccountStatus status;
        QString message;
    };
    // 0x7F (DEL) counts as a control character, so the name is refused although its other
    // characters are ordinary letters.
    const QString control = QString("a") + QChar(0x7F) + "b";
    // 21 letters are 21 bytes and 11 Chinese characters are 22 bytes, one or two past the name
    // limit of 20. 11 letters and 6 Chinese characters (12 bytes) are past the password limit of
    // 10. The emoji cases have no GBK form.
    const Case cases[] = {
        {"", "pw", AccountStatus::InvalidNameOrPassword, msg::kInvalidNameOrPassword},
        {"   ", "pw", AccountStatus::InvalidNameOrPassword, msg::kInvalidNameOrPassword},
        {"bob", "  ", AccountStatus::InvalidNameOrPassword, msg::kInvalidNameOrPassword},
        {"../bob", "pw", AccountStatus::NameNotAllowed, msg::kNameNotAllowed},
        {"a/b", "pw", AccountStatus::NameNotAllowed, msg::kNameNotAllowed},
        {"a\\b", "pw", AccountStatus::NameNotAllowed, msg::kNameNotAllowed},
        {"..", "pw", AccountStatus::NameNotAllowed, msg::kNameNotAllowed},
        {"a:b", "pw", AccountStatus::NameNotAllowed, msg::kNameNotAllowed},
        {"a*b", "pw", AccountStatus::NameNotAllowed, msg::kNameNotAllowed},
        {"a?b", "pw", AccountStatus::NameNotAllowed, msg::kNameNotAllowed},
        {"a\"b", "pw", AccountStatus::NameNotAllowed, msg::kNameNotAllowed},
        {"a<b>", "pw", AccountStatus::NameNotAllowed, msg::kNameNotAllowed},
        {"a|b", "pw", AccountStatus::NameNotAllowed, msg::kNameNotAllowed},
        {"a\tb", "pw", AccountStatus::NameNotAllowed, msg::kNameNotAllowed},
        {"a\nb", "pw", AccountStatus::NameNotAllowed, msg::kNameNotAllowed},
        {control, "pw", AccountStatus::NameNotAllowed, msg::kNameNotAllowed},
        {"bob", "p\tw", AccountStatus::PasswordNotAllowed, msg::kPasswordNotAllowed},
        {"bob😀", "pw", AccountStatus::NotGbk, msg::kNotGbk},
        {"bob", "pw😀", AccountStatus::NotGbk, msg::kNotGbk},
        {"abcdefghijklmnopqrstu", "pw", AccountStatus::NameTooLong, msg::kNameTooLong},
        {"一二三四五六七八九十百", "pw", AccountStatus::NameTooLong, msg::kNameTooLong},
        {"bob", "abcdefghijk", AccountStatus::PasswordTooLong, msg::kPasswordTooLong},
        {"bob", "密码密码密码", AccountStatus::PasswordTooLong, msg::kPasswordTooLong},
        {"ann", "pw", AccountStatus::NameExists, msg::kNameExists},
    };
    for (const Case& c : cases) {
        const AccountResult r = addUserAccount(user, c.name, c.password);
        EXPECT_EQ(r.status, c.status) << c.name.toStdString() << "/" << c.password.toStdString();
        EXPECT_EQ(r.message, c.message) << c.name.toStdString();
        EXPECT_EQ(checkNewAccount(user, c.name, c.password).status, c.status);
    }
    EXPECT_EQ(user.UserCount(), 0);
    EXPECT_EQ(lexitest::readBytes(catalogue()), catalogueBefore);
    EXPECT_EQ(wordFiles(), filesBefore);
}

// Appending the 22-character "/folder_of_some_length" until the path passes 200 characters gives a
// knowledge path the catalogue cannot hold. The add is refused with PathNotStorable, and only
// System.mdb stays in Word.
TEST_F(AddAccount, DeepProgramFolderWhosePathTheCatalogueCannotHold) {
    QString deep = tmp.path();
    while (deep.size() < 200)
        deep += "/folder_of_some_length";
    ASSERT_TRUE(QDir().mkpath(deep + "/Word"));
    cUser deepUser(deep);
    ASSERT_TRUE(deepUser.CreateDocument(deep + "/Word/System.mdb"));
    const AccountResult r = addUserAccount(deepUser, "bob", "pw");
    EXPECT_EQ(r.status, AccountStatus::PathNotStorable);
    EXPECT_EQ(r.message, msg::kPathNotStorable);
    EXPECT_EQ(QDir(deep + "/Word").entryList(QDir::Files), QStringList{"System.mdb"});
}

// Here cUser gets separate program and data folders, with the catalogue in the deep data folder.
// The message is the data-folder variant, and it names the deep folder with native separators, not
// the short program folder.
TEST_F(AddAccount, DeepDataFolderIsNamedNotTheProgramFolder) {
    QString deep = tmp.path() + "/data";
    while (deep.size() < 200)
        deep += "/folder_of_some_length";
    const QString program = tmp.path() + "/prefix/bin";
    ASSERT_TRUE(QDir().mkpath(deep) && QDir().mkpath(program));
    cUser installed(program, deep);
    ASSERT_TRUE(installed.CreateDocument(deep + "/System.mdb"));
    const AccountResult r = addUserAccount(installed, "bob", "pw");
    EXPECT_EQ(r.status, AccountStatus::PathNotStorable);
    EXPECT_TRUE(r.message.startsWith("用户数据文件夹的路径太长")) << r.message.toStdString();
    EXPECT_TRUE(r.message.contains(QDir::toNativeSeparators(deep))) << r.message.toStdString();
    EXPECT_EQ(QDir(deep).entryList(QDir::Files), QStringList{"System.mdb"});
}

// With the first account's file removed, no file stands in the way, so the refusal can only come
// from the catalogue; the count stays 1 and no new file is left.
TEST_F(AddAccount, CatalogueRefusalRemovesTheNewFile) {
    // A name that fills its whole field collides with a record of the same name whose file
    // has gone: the catalogue says "already there", and the new file must not stay behind.
    const QString full = "abcdefghijklmnopqrst";
    const AccountResult first = addUserAccount(user, full, "pw");
    ASSERT_TRUE(first.ok());
    ASSERT_TRUE(QFile::remove(first.knowledgeFile));
    const AccountResult again = addUserAccount(user, full, "pw");
    EXPECT_EQ(again.status, AccountStatus::AccountExists);
    EXPECT_EQ(again.message, msg::kAccountExists);
    EXPECT_FALSE(QFile::exists(first.knowledgeFile));
    EXPECT_EQ(user.UserCount(), 1);
}

// Removing the catalogue makes the save fail. withReason appends "\n原因:" followed by the reason,
// and the two expectations pin that exact format. The add is rolled back: there is still one user,
// bob's file is gone and ann's is kept.
TEST_F(AddAccount, UnsavedCatalogueUndoesTheAdd) {
    ASSERT_TRUE(addUserAccount(user, "ann", "pw").ok());
    // The catalogue never recreates a file that has vanished.
    ASSERT_TRUE(QFile::remove(catalogue()));
    const AccountResult r = addUserAccount(user, "bob", "pw");
    EXPECT_EQ(r.status, AccountStatus::CatalogueNotSaved);
    // The reason follows the message.
    EXPECT_EQ(r.message, withReason(msg::kCatalogueNotSaved, "文件不存在"));
    EXPECT_EQ(r.message, msg::kCatalogueNotSaved + "\n原因:文件不存在");
    EXPECT_EQ(user.UserCount(), 1);
    EXPECT_EQ(user.UserName(1), "ann");
    EXPECT_FALSE(QFile::exists(tmp.path() + "/Word/bobLibrary.know"));
    EXPECT_TRUE(QFile::exists(tmp.path() + "/Word/annLibrary.know"));
}

// Ann is record 1 and bob record 2. The size limit lasts only for the inner block, so the first
// delete fails and the second, made after the block ends, has room.
TEST_F(AddAccount, DeletionSavesTheCatalogueBeforeTheFileGoes) {
    ASSERT_TRUE(addUserAccount(user, "ann", "pw").ok());
    ASSERT_TRUE(addUserAccount(user, "bob", "pw").ok());
    const QString annFile = tmp.path() + "/Word/annLibrary.know";
    const QByteArray catalogueBefore = lexitest::readBytes(catalogue());
    const QByteArray annBefore = lexitest::readBytes(annFile);
    {
        // A full disk: the catalogue without the record cannot be written (it is over 1 KiB;
        // the lock file's few lines still fit).
        lexitest::FileSizeLimit full(200);
        // The refused delete leaves ann's file bytes, the catalogue bytes, both records and ann's
        // login exactly as they were.
        const AccountDeletion d = deleteUserAccount(user, 1);
        EXPECT_FALSE(d.deleted);
        EXPECT_TRUE(d.refusal.startsWith(msg::kDeleteNotSaved + "\n原因:"))
            << d.refusal.toStdString();
    }
    // Nothing deleted: the account keeps its record and its file, and still logs in.
    EXPECT_EQ(lexitest::readBytes(annFile), annBefore);
    EXPECT_EQ(lexitest::readBytes(catalogue()), catalogueBefore);
    ASSERT_EQ(user.UserCount(), 2);
    EXPECT_EQ(user.UserName(1), "ann");
    EXPECT_EQ(user.UserName(2), "bob");
    EXPECT_TRUE(user.Login("ann", "pw"));

    // With room: the record is saved away, then the file goes.
    const AccountDeletion d = deleteUserAccount(user, 1);
    // bNeedSave false shows the catalogue was written. The reloaded copy holds only bob, now as
    // record 1, so the records after a deleted one move down by one.
    EXPECT_TRUE(d.deleted);
    EXPECT_TRUE(d.refusal.isEmpty()) << d.refusal.toStdString();
    EXPECT_FALSE(QFile::exists(annFile));
    EXPECT_FALSE(user.bNeedSave());
    cUser disk(tmp.path());
    ASSERT_TRUE(disk.LoadUserDefine(catalogue()));
    ASSERT_EQ(disk.UserCount(), 1);
    EXPECT_EQ(disk.UserName(1), "bob");
    EXPECT_TRUE(disk.Login("bob", "pw"));
}

// With no Word folder the knowledge file cannot be created: the status is CreateFailed, the
// capture records exactly one message, and no user is added.
TEST_F(AddAccount, UnwritableKnowledgeFileIsReported) {
    lexitest::CapturedMessages captured;
    cUser elsewhere(tmp.path() + "/missing"); // its Word folder does not exist
    const AccountResult r = addUserAccount(elsewhere, "bob", "pw");
    EXPECT_EQ(r.status, AccountStatus::CreateFailed);
    EXPECT_EQ(r.message, msg::kCreateFailed);
    EXPECT_EQ(captured.messages.size(), 1);
    EXPECT_EQ(elsewhere.UserCount(), 0);
}

// U+3000, U+00A0 and a tab all count as blank, so these names trim to nothing and are
// InvalidNameOrPassword. "." and ".." are NameNotAllowed. Only System.mdb remains.
TEST_F(AddAccount, NamesOfOnlySpacesAndDotsAreRefused) {
    const struct {
        QString name;
        AccountStatus status;
    } cases[] = {
        {QString(QChar(0x3000)), AccountStatus::InvalidNameOrPassword},
        {QString(QChar(0x3000)) + " " + QChar(0x00A0), AccountStatus::InvalidNameOrPassword},
        {"\t", AccountStatus::InvalidNameOrPassword},
        {".", AccountStatus::NameNotAllowed},
        {"..", AccountStatus::NameNotAllowed}};
    for (const auto& c : cases) {
        const AccountResult r = addUserAccount(user, c.name, "pw");
        EXPECT_EQ(r.status, c.status) << c.name.toStdString();
        EXPECT_FALSE(r.message.isEmpty());
    }
    EXPECT_EQ(wordFiles(), QStringList{"System.mdb"});
    EXPECT_TRUE(addUserAccount(user, QString(QChar(0x3000)) + "李", "pw").ok())
        << "a name with a space of its own is still a name";
}

// One link points at an existing outside file and the other at a target that does not exist. Both
// adds are refused, the outside file keeps its bytes, and the missing target is not created, so
// nothing was written through either link.
TEST_F(AddAccount, ALinkWhereAUserFileBelongsIsRefused) {
    const QString word = tmp.path() + "/Word/";
    const QString outside = tmp.path() + "/outside.txt";
    lexitest::writeBytes(outside, "someone else's file");
    ASSERT_TRUE(QFile::link(outside, word + "eveLibrary.know"));
    ASSERT_TRUE(QFile::link(tmp.path() + "/nowhere.know", word + "malLibrary.know"));
    for (const char* name : {"eve", "mal"}) {
        const AccountResult r = addUserAccount(user, name, "secret");
        EXPECT_EQ(r.status, AccountStatus::LinkInTheWay) << name;
        EXPECT_EQ(r.message, msg::kLinkInTheWay);
    }
    EXPECT_EQ(lexitest::readBytes(outside), "someone else's file");
    EXPECT_FALSE(QFile::exists(tmp.path() + "/nowhere.know"));
    EXPECT_EQ(user.UserCount(), 0);

    // The Word folder itself a link to somewhere else.
    QTemporaryDir other;
    // The second case makes the Word folder itself a link. No catalogue is created for linked, yet
    // the add is refused with LinkInTheWay and the real folder stays empty.
    ASSERT_TRUE(QDir(other.path()).mkdir("real"));
    ASSERT_TRUE(QFile::link(other.path() + "/real", other.path() + "/Word"));
    cUser linked(other.path());
    const AccountResult r = addUserAccount(linked, "ann", "pw");
    EXPECT_EQ(r.status, AccountStatus::LinkInTheWay);
    EXPECT_TRUE(QDir(other.path() + "/real").isEmpty());
}

// A leftover created for ann with password "old" is taken over: the add succeeds, and login works
// with the new password.
TEST_F(AddAccount, AnUnusedLeftoverFileIsReplacedAnyOtherStillRefuses) {
    const QString word = tmp.path() + "/Word/";
    // An add killed between the knowledge file and the catalogue.
    ASSERT_TRUE(cKnowledge().CreateUserKnowldege(word + "annLibrary.know", "ann", "old"));
    const AccountResult r = addUserAccount(user, "ann", "new");
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_TRUE(user.Login("ann", "new"));

    // A leftover that holds a word, one with a familiarity record, a damaged one, and the
    // file of a listed user all stay.
    cKnowledge used;
    ASSERT_TRUE(used.CreateUserKnowldege(word + "bobLibrary.know", "bob", "pw"));
    used.AddKnowLedge(1, 0, 42);
    ASSERT_TRUE(used.Save());
    cKnowledge familiar;
    ASSERT_TRUE(familiar.CreateUserKnowldege(word + "catLibrary.know", "cat", "pw"));
    familiar.AddIKnow(7, 0, 1);
    ASSERT_TRUE(familiar.Save());
    lexitest::writeBytes(word + "danLibrary.know", "not a knowledge file");
    for (const char* name : {"bob", "cat", "dan", "ann"}) {
        const QString file = word + name + "Library.know";
        const QByteArray before = lexitest::readBytes(file);
        const AccountResult again = addUserAccount(user, name, "pw");
        EXPECT_EQ(again.status, AccountStatus::NameExists) << name;
        EXPECT_EQ(again.message, msg::kNameExists);
        EXPECT_EQ(lexitest::readBytes(file), before) << name;
    }
    EXPECT_EQ(user.UserCount(), 1);
}

} // namespace

namespace {

// Names that differ only in letter case are one name: on a stick (exFAT, FAT) they would name
// one knowledge file, and the second add would write over the first account's file.
void expectOneNameWhateverTheCase(const QString& folder) {
    // After "amy" is added, each case variant gets NameCase, while "amy" itself gets NameExists.
    // Amy's file bytes are unchanged, amy still logs in, and "AMY" with the other password does
    // not. "amyb" and "李雷" are still accepted.
    ASSERT_TRUE(QDir().mkpath(folder + "/Word"));
    cUser user(folder);
    ASSERT_TRUE(user.CreateDocument(folder + "/Word/System.mdb"));
    ASSERT_TRUE(addUserAccount(user, "amy", "amypass").ok());
    const QByteArray amyFile = lexitest::readBytes(folder + "/Word/amyLibrary.know");
    for (const QString& name : {QString("AMY"), QString("Amy"), QString("aMy")}) {
        const AccountResult r = addUserAccount(user, name, "other");
        EXPECT_EQ(r.status, AccountStatus::NameCase) << name.toStdString();
        EXPECT_EQ(r.message, msg::kNameDiffersOnlyInCase);
    }
    // The same name exactly is what it always was.
    EXPECT_EQ(addUserAccount(user, "amy", "other").status, AccountStatus::NameExists);
    EXPECT_EQ(user.UserCount(), 1);
    EXPECT_EQ(lexitest::readBytes(folder + "/Word/amyLibrary.know"), amyFile);
    EXPECT_TRUE(user.Login("amy", "amypass"));
    EXPECT_FALSE(user.Login("AMY", "other"));
    // Other names are not touched by the rule, Chinese ones included.
    EXPECT_TRUE(addUserAccount(user, "amyb", "pw").ok());
    EXPECT_TRUE(addUserAccount(user, "李雷", "pw").ok());
}

// The rule checked in an ordinary temporary folder.
TEST(AccountNames, NamesDifferingOnlyInCaseAreOneName) {
    QTemporaryDir tmp;
    expectOneNameWhateverTheCase(tmp.path());
}

// The same check on an exFAT image mounted inside the temporary folder, under a "Lexipet"
// subfolder the helper creates with mkpath. When mounting is unavailable, the test is skipped with
// the mount's reason.
TEST(AccountNames, NamesDifferingOnlyInCaseAreOneNameOnAnExfatStick) {
    QTemporaryDir tmp;
    lexitest::ExfatMount stick(tmp.path());
    if (!stick.mounted())
        GTEST_SKIP() << stick.reason().toStdString();
    expectOneNameWhateverTheCase(stick.path() + "/Lexipet");
}

} // namespace
