// An account's review database goes with the account, and a new account never inherits the
// one a deleted account left behind.
#include "knowledge/account_rules.h"
#include "knowledge/knowledge.h"
#include "knowledge/review_files.h"
#include "library/system_catalogue.h"
#include "tests/support/library_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace lexi;

namespace {

// Each test gets an empty catalogue in a temporary Word folder; account files are named after the
// account.
class ReviewFilesOfAccounts : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir(tmp.path()).mkdir("Word"));
        ASSERT_TRUE(user.CreateDocument(tmp.path() + "/Word/System.mdb"));
    }
    QString word(const QString& name) const { return tmp.path() + "/Word/" + name; }
    void writeReviewFiles(const QString& account) {
        // Only the first three names are written (.review, -wal and -shm, in the order checked at
        // 266). The -journal file stays absent, as it would in a partial set.
        for (const QString& f : reviewDatabaseFiles(word(account + "Library.know")).mid(0, 3))
            lexitest::writeBytes(f, "review bytes");
    }
    bool anyReviewFile(const QString& account) const {
        for (const QString& f : reviewDatabaseFiles(word(account + "Library.know")))
            if (QFileInfo(f).exists() || QFileInfo(f).isSymLink())
                return true;
        return false;
    }

    QTemporaryDir tmp;
    // Declared after tmp, so tmp exists when user is built from its path.
    cUser user{tmp.path()};
};

TEST_F(ReviewFilesOfAccounts, NamedBesideTheKnowledgeFile) {
    EXPECT_EQ(reviewDatabaseFiles("/w/annLibrary.know"),
              (QStringList{"/w/annLibrary.review", "/w/annLibrary.review-wal",
                           "/w/annLibrary.review-shm", "/w/annLibrary.review-journal"}));
}

TEST_F(ReviewFilesOfAccounts, DeletingAnAccountRemovesItsReviewDatabase) {
    ASSERT_TRUE(addUserAccount(user, "ann", "pw").ok());
    ASSERT_TRUE(addUserAccount(user, "bob", "pw").ok());
    writeReviewFiles("ann");
    writeReviewFiles("bob");
    // A link among them goes as a link: what it points at stays.
    QTemporaryDir elsewhere;
    const QString target = elsewhere.path() + "/precious";
    lexitest::writeBytes(target, "keep me");
    QFile::remove(word("annLibrary.review-shm"));
    // ann's -shm becomes a link to a file outside the Word folder. Deleting the account must
    // remove the link and leave the target alone.
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(),
                        QFile::encodeName(word("annLibrary.review-shm")).constData()),
              0);
    {
        // A deletion refused (the catalogue cannot be saved) keeps everything.
        lexitest::FileSizeLimit full(200);
        // This refusal must leave ann's files in place, as checked just below.
        EXPECT_FALSE(deleteUserAccount(user, 1).deleted);
    }
    EXPECT_TRUE(QFile::exists(word("annLibrary.review")));

    // Without the size limit, the same deletion of record 1 now succeeds.
    const AccountDeletion d = deleteUserAccount(user, 1);
    ASSERT_TRUE(d.deleted) << d.refusal.toStdString();
    EXPECT_FALSE(anyReviewFile("ann"));
    EXPECT_FALSE(QFile::exists(word("annLibrary.know")));
    EXPECT_EQ(lexitest::readBytes(target), "keep me");
    // bob's review files are untouched by ann's deletion.
    EXPECT_TRUE(QFile::exists(word("bobLibrary.review")));
    EXPECT_TRUE(QFile::exists(word("bobLibrary.review-wal")));
}

TEST_F(ReviewFilesOfAccounts, ANewAccountStartsWithoutALeftoverReviewDatabase) {
    // Left by a deleted account whose files were not all removed (a kill, a crash).
    writeReviewFiles("ann");
    // Adding the account clears the leftover review files before it starts.
    ASSERT_TRUE(addUserAccount(user, "ann", "pw").ok());
    EXPECT_FALSE(anyReviewFile("ann"));

    // A name refused for its used leftover knowledge file keeps everything beside it.
    cKnowledge used;
    ASSERT_TRUE(used.CreateUserKnowldege(word("bobLibrary.know"), "bob", "pw"));
    // Recording progress makes this knowledge file a used one, so the name bob counts as taken.
    used.AddIKnow(7, 0, 3);
    ASSERT_TRUE(used.Save());
    writeReviewFiles("bob");
    EXPECT_EQ(addUserAccount(user, "bob", "pw").status, AccountStatus::NameExists);
    EXPECT_TRUE(QFile::exists(word("bobLibrary.review")));
    EXPECT_TRUE(QFile::exists(word("bobLibrary.review-wal")));
}

TEST_F(ReviewFilesOfAccounts, ALeftoverThatCannotBeRemovedRefusesTheAdd) {
    // A non-empty directory under the .review name is a leftover that cannot simply be removed.
    ASSERT_TRUE(QDir().mkpath(word("cyLibrary.review") + "/inside"));
    const QByteArray catalogueBefore = lexitest::readBytes(tmp.path() + "/Word/System.mdb");
    const AccountResult r = addUserAccount(user, "cy", "pw");
    EXPECT_EQ(r.status, AccountStatus::CreateFailed);
    // The message is the fixed failure text, then a new line and the reason label.
    EXPECT_TRUE(r.message.startsWith(account_messages::kCreateFailed + "\n原因:"))
        << r.message.toStdString();
    EXPECT_FALSE(QFile::exists(word("cyLibrary.know")));
    // A refused add leaves the catalogue with no records and its bytes unchanged.
    EXPECT_EQ(user.UserCount(), 0);
    EXPECT_EQ(lexitest::readBytes(tmp.path() + "/Word/System.mdb"), catalogueBefore);
}

} // namespace
