#include "knowledge/account_rules.h"
#include "knowledge/knowledge.h"
#include "library/system_catalogue.h"
#include "library/text_codec.h"
#include "tests/knowledge/knowledge_fixture.h"
#include "tests/support/library_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace lexi;
namespace msg = lexi::account_messages;

namespace {

class AddAccount : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir(tmp.path()).mkdir("Word"));
        ASSERT_TRUE(user.CreateDocument(catalogue()));
    }
    QString catalogue() const { return tmp.path() + "/Word/System.mdb"; }
    QStringList wordFiles() const {
        return QDir(tmp.path() + "/Word").entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    QTemporaryDir tmp;
    cUser user{tmp.path()};
};

TEST_F(AddAccount, AddsFileAndRecordAndSavesTheCatalogue) {
    const AccountResult r = addUserAccount(user, "  李雷 ", " pass 1 ");
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_EQ(r.message, msg::kAdded);
    EXPECT_EQ(r.record, 1);
    EXPECT_EQ(r.name, "李雷");
    EXPECT_EQ(r.knowledgeFile, tmp.path() + "/Word/李雷Library.know");
    EXPECT_EQ(lexitest::readBytes(r.knowledgeFile).size(), 1235);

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
    EXPECT_TRUE(user.Login("一二三四五六七八九十", "密码密码密"));
}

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
    const QString control = QString("a") + QChar(0x7F) + "b";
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

TEST_F(AddAccount, UnsavedCatalogueUndoesTheAdd) {
    ASSERT_TRUE(addUserAccount(user, "ann", "pw").ok());
    // The catalogue never recreates a file that has vanished.
    ASSERT_TRUE(QFile::remove(catalogue()));
    const AccountResult r = addUserAccount(user, "bob", "pw");
    EXPECT_EQ(r.status, AccountStatus::CatalogueNotSaved);
    EXPECT_EQ(r.message, msg::kCatalogueNotSaved);
    EXPECT_EQ(user.UserCount(), 1);
    EXPECT_EQ(user.UserName(1), "ann");
    EXPECT_FALSE(QFile::exists(tmp.path() + "/Word/bobLibrary.know"));
    EXPECT_TRUE(QFile::exists(tmp.path() + "/Word/annLibrary.know"));
}

TEST_F(AddAccount, UnwritableKnowledgeFileIsReported) {
    lexitest::CapturedMessages captured;
    cUser elsewhere(tmp.path() + "/missing"); // its Word folder does not exist
    const AccountResult r = addUserAccount(elsewhere, "bob", "pw");
    EXPECT_EQ(r.status, AccountStatus::CreateFailed);
    EXPECT_EQ(r.message, msg::kCreateFailed);
    EXPECT_EQ(captured.messages.size(), 1);
    EXPECT_EQ(elsewhere.UserCount(), 0);
}

} // namespace
