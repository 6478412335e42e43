/*
 * Checks logging in through the account catalogue. Each test starts from an empty catalogue in a
 * temporary Word folder. addUser writes a knowledge file that holds its own name and password,
 * then registers that file under a catalogue name. A login succeeds only when the typed name
 * matches a catalogue record exactly and the knowledge file agrees with it. LoginNumber reports
 * the record of the last successful login and stays unchanged when a login fails.
 */
#include "knowledge/knowledge.h"
#include "library/system_catalogue.h"
#include "tests/knowledge/knowledge_fixture.h"
#include "tests/support/library_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class CatalogueLogin : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir(tmp.path()).mkdir("Word"));
        // The catalogue goes inside the Word subfolder, so that folder is made first; ASSERT ends
        // the test if either step fails.
        ASSERT_TRUE(user.CreateDocument(word() + "System.mdb"));
    }
    // Ends with a slash, so a bare file name can be appended, e.g. word() + "a.know".
    QString word() const { return tmp.path() + "/Word/"; }
    // A knowledge file for (storedName, pass) registered in the catalogue under catalogueName.
    int32_t addUser(const QString& catalogueName, const QString& storedName, const QString& pass,
                    const QString& fileName) {
        const QString file = word() + fileName;
        EXPECT_TRUE(cKnowledge().CreateUserKnowldege(file, storedName, pass));
        // The record number is returned; the tests expect 1 for the first account and 2 for the
        // second.
        return user.AddUserCountFile(catalogueName, file, "ABC", "DEF");
    }

    QTemporaryDir tmp;
    // tmp is declared before user, so it is built first and tmp.path() is valid here.
    cUser user{tmp.path()};
};

TEST_F(CatalogueLogin, LoginNumberFollowsTheLastSuccess) {
    ASSERT_EQ(addUser("ann", "ann", "one", "a.know"), 1);
    ASSERT_EQ(addUser("bob", "bob", "two", "b.know"), 2);
    // Before any login the number is -1.
    EXPECT_EQ(user.LoginNumber(), -1);

    const auto bob = user.Login("bob", "two");
    ASSERT_TRUE(bob);
    EXPECT_TRUE(bob->bLoaded());
    EXPECT_EQ(bob->filePath(), word() + "b.know");
    EXPECT_EQ(user.LoginNumber(), 2);

    EXPECT_FALSE(user.Login("ann", "two"));
    EXPECT_FALSE(user.Login("ann ", "one")) << "the typed name is not trimmed";
    // Names are compared exactly, case included.
    EXPECT_FALSE(user.Login("Ann", "one"));
    EXPECT_FALSE(user.Login("nobody", "one"));
    EXPECT_EQ(user.LoginNumber(), 2) << "failures keep the earlier number";

    ASSERT_TRUE(user.Login("ann", "one"));
    EXPECT_EQ(user.LoginNumber(), 1);
}

TEST_F(CatalogueLogin, FirstRecordWithTheNameDecides) {
    ASSERT_EQ(addUser("ann", "ann", "one", "a1.know"), 1);
    ASSERT_EQ(addUser("ann", "ann", "two", "a2.know"), 2);
    // The lookup stops at record 1, whose password is "one".
    EXPECT_FALSE(user.Login("ann", "two")) << "the second record is never tried";
    ASSERT_TRUE(user.Login("ann", "one"));
    EXPECT_EQ(user.LoginNumber(), 1);
}

TEST_F(CatalogueLogin, KnowledgeFileMustAgree) {
    lexitest::CapturedMessages captured;
    // The file's own name differs from the catalogue's.
    ASSERT_EQ(addUser("ann", "anne", "one", "a.know"), 1);
    // The catalogue says ann but the file says anne, so the login fails either way.
    EXPECT_FALSE(user.Login("ann", "one"));
    EXPECT_FALSE(user.Login("anne", "one")) << "not in the catalogue";

    // A missing file: nothing, and nothing created by the attempt.
    ASSERT_EQ(addUser("bob", "bob", "two", "b.know"), 2);
    ASSERT_TRUE(QFile::remove(word() + "b.know"));
    EXPECT_FALSE(user.Login("bob", "two"));
    // A failed login leaves no new file behind.
    EXPECT_FALSE(QFile::exists(word() + "b.know"));

    // A foreign file.
    ASSERT_EQ(addUser("cat", "cat", "three", "c.know"), 3);
    lexitest::writeBytes(word() + "c.know", "not a knowledge file at all");
    EXPECT_FALSE(user.Login("cat", "three"));
    // Every login in this test failed, so the number is still -1.
    EXPECT_EQ(user.LoginNumber(), -1);
    EXPECT_TRUE(captured.messages.isEmpty()) << "only a damaged file speaks";
}

} // namespace
