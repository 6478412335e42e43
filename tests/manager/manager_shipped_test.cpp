// The knowledge manager over the shipped word library: Chinese searches find words, because
// every meaning the Chinese search reads begins with Chinese text.
#include "manager_fixture.h"

#include "browse/search_text.h"
#include "library/word_files.h"
#include "platform/twips.h"
#include "tests/support/real_events.h"
#include "widgets/popup_menu.h"

#include <QAction>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMenu>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>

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

// The same window driven as a learner does, on the shipped library.
class ShippedManagerEvents : public ShippedManager {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ShippedManager::SetUp());
        ASSERT_NO_FATAL_FAILURE(lexitest::showExposed(w));
        QTabBar* bar = w->SSTab1->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(1).center());
        ASSERT_EQ(w->SSTab1->currentIndex(), 1);
    }
    // The match mode chosen with the arrow keys on the list, as from the keyboard.
    void chooseMode(int index) {
        w->combFindAction->setFocus();
        while (w->combFindAction->currentIndex() < index)
            QTest::keyClick(w->combFindAction, Qt::Key_Down);
        while (w->combFindAction->currentIndex() > index)
            QTest::keyClick(w->combFindAction, Qt::Key_Up);
        ASSERT_EQ(w->combFindAction->currentIndex(), index);
    }
};

TEST_F(ShippedManagerEvents, EndsWithMatchesAMeaningWithoutItsPartOfSpeechLabel) {
    chooseMode(3);
    EXPECT_TRUE(w->labAction->text().startsWith("右边相等"));
    // "…无拘束, 狂热 (n.)" (abandon) and "…, 狂热 (n.)" (delirium) end with it before their
    // label; "狂热, 大流行 (n.); …(使)开裂 (v.)" (craze) does not.
    lexitest::typeInto(w->txtChinese, "狂热");
    QTest::keyClick(w->txtChinese, Qt::Key_Return);
    QStringList found = columnA(lexi::WordListModel::English);
    EXPECT_TRUE(found.contains("abandon") && found.contains("delirium"))
        << found.join(' ').toStdString();
    EXPECT_FALSE(found.contains("craze") || found.contains("craziness"));
    for (const QString& meaning : columnA(lexi::WordListModel::Chinese))
        EXPECT_TRUE(lexi::withoutPartOfSpeech(meaning).endsWith("狂热") || meaning.endsWith("狂热"))
            << meaning.toStdString();
    // With the label typed too, the whole meaning's end.
    lexitest::typeInto(w->txtChinese, "放纵 (n.)");
    QTest::keyClick(w->txtChinese, Qt::Key_Return);
    EXPECT_TRUE(columnA(lexi::WordListModel::English).contains("abandonment"));
}

TEST_F(ShippedManagerEvents, TextOfTheOtherKindIsSearchedAsWhatItIs) {
    // English typed into the Chinese box, the Chinese button clicked.
    lexitest::typeInto(w->txtChinese, "abandon");
    QTest::mouseClick(w->cmdSearchChinese, Qt::LeftButton);
    EXPECT_EQ(columnA(lexi::WordListModel::English),
              (QStringList{"abandon", "abandoned", "abandonment"}));
    EXPECT_EQ(w->labLoadData->text(), "查询英文:3 个词汇");
    EXPECT_EQ(w->labLoadData->toolTip(), "中文查询框中的 [abandon] 是英文,已按英文查找");

    // Chinese typed into the English box, Enter.
    lexitest::typeInto(w->txtEnglish, "放弃");
    QTest::keyClick(w->txtEnglish, Qt::Key_Return);
    EXPECT_TRUE(columnA(lexi::WordListModel::English).contains("abandon"));
    EXPECT_TRUE(w->labLoadData->text().startsWith("查询中文:"));
    EXPECT_EQ(w->labLoadData->toolTip(), "英文查询框中的 [放弃] 是中文,已按中文查找");

    // Each box's own kind as before, the result line's own tooltip back.
    lexitest::typeInto(w->txtEnglish, "abandon");
    QTest::keyClick(w->txtEnglish, Qt::Key_Return);
    EXPECT_EQ(w->labLoadData->text(), "查询英文:3 个词汇");
    EXPECT_EQ(w->labLoadData->toolTip(),
              "打开系统词库或是查询,打开一个用户自定义课程,就可以双击系统"
              "单词增加单词到用户的课程中");
    lexitest::typeInto(w->txtChinese, "zzzzq");
    QTest::keyClick(w->txtChinese, Qt::Key_Return);
    EXPECT_EQ(w->labLoadData->text(), "查询英文:0 个词汇");
}

TEST_F(ShippedManagerEvents, ResultColumnsAreAsWideAsTheirTextAndFillTheGrid) {
    lexitest::typeInto(w->txtEnglish, "abandon");
    QTest::keyClick(w->txtEnglish, Qt::Key_Return);
    ASSERT_EQ(w->gridAModel->words(), 3);
    const QFontMetrics fm(w->GridA->font());
    for (int row = 1; row <= 3; ++row)
        for (int column : {lexi::WordListModel::English, lexi::WordListModel::Chinese}) {
            const QString text = w->gridAModel->cell(row, column);
            EXPECT_GE(w->GridA->columnWidth(column), fm.horizontalAdvance(text) + 6)
                << text.toStdString() << " is cut";
        }
    // No empty space right of the last column.
    int total = 0;
    for (int c = 0; c < w->gridAModel->columnCount(); ++c)
        total += w->GridA->isColumnHidden(c) ? 0 : w->GridA->columnWidth(c);
    EXPECT_GE(total, w->GridA->viewport()->width());

    // A short list of short words: the design widths, the meaning filling the rest.
    lexitest::typeInto(w->txtEnglish, "I");
    chooseMode(0);
    QTest::mouseClick(w->cmdSearchEnglish, Qt::LeftButton);
    ASSERT_GE(w->gridAModel->words(), 1);
    EXPECT_GE(w->GridA->columnWidth(lexi::WordListModel::Number), lexi::px(600));
    EXPECT_EQ(w->GridA->columnWidth(lexi::WordListModel::English), lexi::px(1200));
    EXPECT_EQ(w->GridA->columnWidth(lexi::WordListModel::Number) +
                  w->GridA->columnWidth(lexi::WordListModel::English) +
                  w->GridA->columnWidth(lexi::WordListModel::Chinese),
              w->GridA->viewport()->width());
}

TEST_F(ShippedManagerEvents, TheLessonAndFamiliarityGridShowsItsTextsWhole) {
    lexitest::typeInto(w->txtEnglish, "abandon");
    QTest::keyClick(w->txtEnglish, Qt::Key_Return);
    QTabBar* bar = w->SSTab1->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(2).center());
    lexitest::clickItem(w->TreeView2, w->TreeView2->node("User_Lesson_1"));
    QTest::mouseClick(w->comdOpenLess, Qt::LeftButton);
    ASSERT_GT(w->OpenLessonIndex(), 0);
    for (int row = 1; row <= 3; ++row)
        lexitest::doubleClickCell(w->GridA, w->gridAModel->index(row - 1, 2));
    const auto expectWhole = [this](const char* when) {
        const QFontMetrics fm(w->GridB->font());
        int total = 0;
        for (int c = 0; c < w->gridBModel->columnCount(); ++c) {
            total += w->GridB->columnWidth(c);
            for (int r = 1; r < w->gridBModel->gridRows(); ++r) {
                const QString text = w->gridBModel->cell(r, c);
                EXPECT_GE(w->GridB->columnWidth(c), fm.horizontalAdvance(text) + 6)
                    << when << ": " << text.toStdString() << " is cut";
            }
        }
        EXPECT_GE(total, w->GridB->viewport()->width()) << when;
    };
    ASSERT_EQ(w->gridBModel->cell(3, 2), "abandonment");
    expectWhole("added");
    QTest::mouseClick(w->comdSave, Qt::LeftButton);
    expectWhole("saved");
    cPopupMenu::setChooser([](QMenu& menu, const QPoint&) { return menu.actions()[0]; });
    lexitest::clickCell(w->GridA, w->gridAModel->index(2, 2), Qt::RightButton);
    cPopupMenu::setChooser({});
    ASSERT_EQ(w->GridBMode, frmKnowLedge::GridBFamiliarity);
    expectWhole("familiarity");
}

} // namespace
