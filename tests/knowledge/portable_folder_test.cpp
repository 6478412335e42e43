// A portable program folder copied (a backup, a second stick) or moved: the catalogue names each
// knowledge file by its full path in the old place, and the copy must use its own files, its
// own locks, and leave the catalogue's bytes as they are.
#include "knowledge/account_rules.h"
#include "knowledge/knowledge.h"
#include "knowledge/knowledge_lock.h"
#include "library/system_catalogue.h"
#include "tests/support/library_fixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using lexitest::readBytes;
using lexitest::writeBytes;

namespace {

class PortableFolder : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        original = tmp.path() + "/A";
        ASSERT_TRUE(QDir().mkpath(original + "/Word"));
        cUser catalogue(original);
        ASSERT_TRUE(catalogue.CreateDocument(original + "/Word/System.mdb"));
        for (const char* name : {"amy", "bob"})
            ASSERT_TRUE(lexi::addUserAccount(catalogue, name, "pw").ok());
    }

    // cp -a: the copy keeps the catalogue's bytes, so its records name A's files.
    QString copyTo(const QString& name) {
        const QString to = tmp.path() + "/" + name;
        QProcess cp;
        cp.start("cp", {"-a", original, to});
        cp.waitForFinished(20000);
        return cp.exitCode() == 0 ? to : QString();
    }

    static int studied(const cKnowledge& k) {
        const int32_t i = k.FindIKnow(1, 7);
        return i < 0 ? 0 : k.IKnowICount(i);
    }

    QTemporaryDir tmp;
    QString original;
};

TEST_F(PortableFolder, ACopyUsesItsOwnKnowledgeFilesAndLocks) {
    const QString copy = copyTo("B");
    ASSERT_FALSE(copy.isEmpty());
    const QByteArray catalogueBytes = readBytes(copy + "/Word/System.mdb");
    const QByteArray originalAmy = readBytes(original + "/Word/amyLibrary.know");
    ASSERT_TRUE(catalogueBytes.contains(QFile::encodeName(original + "/Word/amyLibrary.know")));

    cUser catalogue(copy);
    ASSERT_TRUE(catalogue.LoadUserDefine(copy + "/Word/System.mdb"));
    EXPECT_EQ(catalogue.UserFile(1), copy + "/Word/amyLibrary.know");
    EXPECT_EQ(catalogue.storedUserFile(1), original + "/Word/amyLibrary.know");
    {
        const lexi::LockedLogin login = lexi::loginHoldingLock(catalogue, "amy", "pw");
        ASSERT_TRUE(login.knowledge) << login.refusal.toStdString();
        EXPECT_EQ(login.knowledge->filePath(), copy + "/Word/amyLibrary.know");
        // The lock is taken in the copy's folder, not in A's.
        EXPECT_TRUE(QFile::exists(copy + "/Word/amyLibrary.know.lock"));
        EXPECT_FALSE(QFile::exists(original + "/Word/amyLibrary.know.lock"));
        login.knowledge->AddIKnow(1, 7, 3);
        ASSERT_TRUE(login.knowledge->Save());
    }
    // Saved in the copy; A's file is as it was.
    EXPECT_EQ(readBytes(original + "/Word/amyLibrary.know"), originalAmy);
    cKnowledge reread;
    ASSERT_TRUE(reread.LoadUserFile(copy + "/Word/amyLibrary.know"));
    EXPECT_EQ(studied(reread), 3);
    // The catalogue saved again (as start-up does) keeps its bytes: the format's full paths.
    ASSERT_TRUE(catalogue.Save());
    EXPECT_EQ(readBytes(copy + "/Word/System.mdb"), catalogueBytes);
}

TEST_F(PortableFolder, AMovedFolderLogsInDeletesAndAddsInItsNewPlace) {
    const QString moved = tmp.path() + "/C";
    ASSERT_TRUE(QDir().rename(original, moved));
    cUser catalogue(moved);
    ASSERT_TRUE(catalogue.LoadUserDefine(moved + "/Word/System.mdb"));
    EXPECT_TRUE(lexi::loginHoldingLock(catalogue, "amy", "pw").knowledge);
    EXPECT_TRUE(lexi::loginHoldingLock(catalogue, "bob", "pw").knowledge);
    EXPECT_FALSE(QDir(original).exists()) << "nothing is made in the old place";

    // Deleting bob removes the moved folder's file.
    ASSERT_EQ(catalogue.UserName(2), "bob");
    const lexi::AccountDeletion d = lexi::deleteUserAccount(catalogue, 2);
    EXPECT_TRUE(d.deleted) << d.refusal.toStdString();
    EXPECT_FALSE(QFile::exists(moved + "/Word/bobLibrary.know"));
    // Adding amy again is refused: her file is here, under this folder's name for it.
    EXPECT_EQ(lexi::addUserAccount(catalogue, "amy", "pw").status, lexi::AccountStatus::NameExists);
    const lexi::AccountResult cy = lexi::addUserAccount(catalogue, "cy", "pw");
    ASSERT_TRUE(cy.ok()) << cy.message.toStdString();
    EXPECT_EQ(catalogue.UserFile(cy.record), moved + "/Word/cyLibrary.know");
    EXPECT_TRUE(lexi::loginHoldingLock(catalogue, "cy", "pw").knowledge);
}

TEST_F(PortableFolder, OnlyAFileOfThisFolderNeverThroughALink) {
    const QString copy = copyTo("B");
    ASSERT_FALSE(copy.isEmpty());
    cUser catalogue(copy);
    ASSERT_TRUE(catalogue.LoadUserDefine(copy + "/Word/System.mdb"));

    // A link in the copy where amy's file should be, leading to A's file: not followed.
    const QString here = copy + "/Word/amyLibrary.know";
    const QByteArray originalAmy = readBytes(original + "/Word/amyLibrary.know");
    ASSERT_TRUE(QFile::remove(here));
    ASSERT_TRUE(QFile::link(original + "/Word/amyLibrary.know", here));
    EXPECT_FALSE(catalogue.Login("amy", "pw"));
    EXPECT_FALSE(QFile::exists(original + "/Word/amyLibrary.know.lock"));
    EXPECT_EQ(readBytes(original + "/Word/amyLibrary.know"), originalAmy);

    // Stored paths as an edited or a Windows catalogue may hold them: only the name counts.
    struct Case {
        QString stored;
        QString here;
    };
    const Case cases[] = {
        {original + "/Word/amyLibrary.know", copy + "/Word/amyLibrary.know"},
        {copy + "/Word/amyLibrary.know", copy + "/Word/amyLibrary.know"},
        {copy + "/Word/../Word/amyLibrary.know", copy + "/Word/amyLibrary.know"},
        {original + "/Word/sub/amyLibrary.know", copy + "/Word/amyLibrary.know"},
        {"C:\\Lexipet\\word\\amyLibrary.know", copy + "/Word/amyLibrary.know"},
        {"amyLibrary.know", copy + "/Word/amyLibrary.know"},
        {"/etc/passwd", copy + "/Word/passwd"},
        {original + "/Word/..", QString()},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(catalogue.knowledgeFileHere(c.stored), c.here) << c.stored.toStdString();
}

} // namespace
