// The knowledge manager over the shipped word library: Chinese searches find words, because
// every meaning the Chinese search reads begins with Chinese text.
#include "manager_fixture.h"

#include "library/word_files.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

const QString kShipped = QStringLiteral(LEXI_SHIPPED_LIBRARY);

bool isChinese(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0x3400 && u <= 0x4DBF);
}

TEST(ShippedMeanings, EveryMeaningBeginsWithItsSenseNotALabel) {
    const QString file = kShipped + "/Word/wordChinese.zorq";
    ASSERT_TRUE(QFileInfo::exists(file)) << "build the word_library target first";
    cDBChinese chinese;
    chinese.setChineseDBFile(file);
    chinese.LoadAllWord();
    ASSERT_GT(chinese.Count(), 10000);
    // "n. ", "vt. & vi. ", "abbr." in front: a label, not the sense.
    const QRegularExpression label(QStringLiteral("^[a-z]+ ?\\."));
    int withChinese = 0;
    int chineseFirst = 0;
    int bad = 0;
    // Record 0 is the placeholder.
    for (int32_t i = 1; i < chinese.Count(); ++i) {
        const QString m = chinese.FindChineseWordByIndex(i).sChinese;
        const bool hasChinese = std::any_of(m.begin(), m.end(), isChinese);
        withChinese += hasChinese;
        chineseFirst += !m.isEmpty() && isChinese(m.front());
        // An English word the sense explains ("burn的过去式") or a title ("《可兰经》") may come
        // first; a label, a bracket or a stray mark may not.
        const bool title = m.startsWith(QStringLiteral("《"));
        if (m.isEmpty() || label.match(m).hasMatch() || !(m.front().isLetterOrNumber() || title)) {
            if (++bad <= 10)
                ADD_FAILURE() << i << ": " << m.toStdString();
        }
    }
    EXPECT_EQ(bad, 0);
    // Nearly all begin with a Chinese character; the rest begin with the English word their
    // sense is about. Counted by hand over the CSV: 26 288 meanings, under 200 such.
    EXPECT_GT(chineseFirst, withChinese - 200);
}

// The manager's own example: "我" with "左边相等" finds "I".
class ShippedManager : public ManagerTest {
protected:
    void SetUp() override {
        openWindow = false;
        ManagerTest::SetUp();
        auto& app = lexi::app();
        // The same account, the shipped library: the catalogue's library folder is its Word.
        const QString users = tmp.path() + "/users/";
        QDir().mkpath(users);
        app.catalogue = std::make_shared<cUser>(kShipped + "/", users);
        ASSERT_TRUE(app.catalogue->CreateDocument(users + "System.mdb"));
        const lexi::AccountResult added = lexi::addUserAccount(*app.catalogue, "bob", "pw");
        ASSERT_TRUE(added.ok()) << added.message.toStdString();
        app.knowledge = app.catalogue->Login("bob", "pw");
        ASSERT_TRUE(app.knowledge);
        app.CurrentUser = {app.catalogue->LoginNumber(), "bob", "pw", added.knowledgeFile};
        w = frmKnowLedge::load();
        ASSERT_TRUE(w->OpenUser(added.knowledgeFile, app.knowledge));
        w->show();
    }
};

TEST_F(ShippedManager, ChineseStartsWithSearchFindsTheWordOfTheHint) {
    EXPECT_EQ(w->combFindAction->currentIndex(), 1) << "左边相等 is the default";
    search(false, 1, "我");
    const QStringList english = columnA(lexi::WordListModel::English);
    EXPECT_TRUE(english.contains("I")) << english.join(' ').toStdString();
    search(false, 2, "我");
    EXPECT_TRUE(columnA(lexi::WordListModel::English).contains("I"));
    search(false, 0, "我 (pron.)");
    EXPECT_TRUE(columnA(lexi::WordListModel::English).contains("I"));
}

} // namespace
