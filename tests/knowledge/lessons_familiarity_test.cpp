/*
 * Tests cKnowledge's lessons, the word lists each lesson keeps, and its familiarity records, all
 * on a base newly created for user "ann" in a temporary folder. Tests either work in memory or
 * save the base first. Some then patch the saved bytes with writeI32 or writeI16 to copy another
 * writer's file and load it into a second cKnowledge. Loading must rebuild lookups that give the
 * same answer as a linear scan where the first match wins. Familiarity counts are checked against
 * the 0..32767 clamp, the sentinel record 0, and the removal of records added after a point.
 */
#include "knowledge/knowledge.h"
#include "library/binary_fields.h"
#include "tests/support/library_fixture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>

using namespace lexi;

namespace {

class KnowledgeBase : public ::testing::Test {
protected:
    // A failed create stops the test here, so no test body runs against an empty cKnowledge.
    void SetUp() override {
        ASSERT_TRUE(k.CreateUserKnowldege(tmp.path() + "/annLibrary.know", "ann", "secret"));
    }
    // tmp is declared before k, so k is destroyed first and the folder is removed only after the
    // base that uses it.
    QTemporaryDir tmp;
    cKnowledge k;
};

// A new base holds lessons 1 to 3. Indices outside 1..3 give ID 0 or an empty string.
// GetLessIDArrInex returns 0 both for an unknown ID and for ID 0, so 0 means not found.
TEST_F(KnowledgeBase, NewKnowledgeBaseLessons) {
    EXPECT_EQ(k.LessonCount(), 3);
    EXPECT_EQ(k.LessonID(1), 1);
    EXPECT_EQ(k.LessonID(2), 2);
    EXPECT_EQ(k.LessonID(3), 3);
    EXPECT_EQ(k.LessonID(4), 0);
    EXPECT_EQ(k.LessonName(2), "第二课");
    EXPECT_EQ(k.LessonMemo(3), "我的第三课");
    EXPECT_EQ(k.LessonName(-1), "");
    EXPECT_EQ(k.LessonMemo(4), "");
    EXPECT_FALSE(k.CheckID(0)) << "entry 0 is not searched";
    EXPECT_TRUE(k.CheckID(3));
    EXPECT_EQ(k.GetLessIDArrInex(3), 3);
    EXPECT_EQ(k.GetLessIDArrInex(7), 0);
    EXPECT_EQ(k.GetLessIDArrInex(0), 0);
}

// AddKnowLedge returns -1 for a lesson index outside the table and then marks nothing for saving.
// It returns 0 when the word is already in the list, and otherwise the new item's 1-based
// position. Example: adding 321 gives 1, adding 321 again gives 0, and adding 55 gives 2.
TEST_F(KnowledgeBase, AddKnowLedgeRules) {
    EXPECT_EQ(k.AddKnowLedge(9, 0, 321), -1);
    EXPECT_EQ(k.AddKnowLedge(-1, 0, 321), -1);
    EXPECT_FALSE(k.bNeedSave()) << "an index outside the table changes nothing";

    EXPECT_EQ(k.AddKnowLedge(1, 0, 321), 1);
    EXPECT_EQ(k.AddKnowLedge(1, 0, 321), 0);
    EXPECT_EQ(k.AddKnowLedge(1, 0, 55), 2);
    EXPECT_EQ(k.KnowLedgeCount(1, 0), 2);
    EXPECT_EQ(k.KnowLedgeData(1, 1, 0), 321);
    EXPECT_EQ(k.KnowLedgeData(1, 2, 0), 55);
    EXPECT_EQ(k.KnowLedgeData(1, 3, 0), -1);
    EXPECT_EQ(k.KnowLedgeData(1, -1, 0), -1);
    EXPECT_EQ(k.KnowLedgeData(1, 0, 0), 0) << "the sentinel";
    EXPECT_EQ(k.KnowLedgeCount(2, 0), 0) << "lessons keep their own lists";
    EXPECT_TRUE(k.bNeedSave());

    // Word 0 always counts as present (the sentinel); unknown list kinds add nothing.
    EXPECT_EQ(k.AddKnowLedge(2, 0, 0), 0);
    EXPECT_EQ(k.AddKnowLedge(2, 6, 5), 0);
    EXPECT_EQ(k.AddKnowLedge(2, -1, 5), 0);
    EXPECT_EQ(k.KnowLedgeCount(2, 6), 0);
    EXPECT_EQ(k.KnowLedgeData(2, 0, 6), -1);

    // Entry 0 takes words, but the lookups never reach it.
    EXPECT_EQ(k.AddKnowLedge(0, 0, 8), 1);
    EXPECT_EQ(k.KnowLedgeCount(0, 0), 0);
    EXPECT_EQ(k.KnowLedgeData(0, 1, 0), 0);
    EXPECT_EQ(k.lessonLists(0).Item(0, 1), 8);

    // The other lists fill the same way and carry their kind numbers.
    EXPECT_EQ(k.AddKnowLedge(3, 3, 7), 1);
    EXPECT_EQ(k.AddKnowLedge(3, 4, 7), 1);
    const cBaseKnowLedge& lists = k.lessonLists(3);
    EXPECT_EQ(lists.list(3)[0].iKind, 4);
    EXPECT_EQ(lists.list(3)[1].iKind, 3);
    EXPECT_EQ(lists.list(4)[0].iKind, 3);
    EXPECT_EQ(lists.list(4)[1].iKind, 4);
    EXPECT_EQ(lists.User1Count(), 1);
    EXPECT_EQ(lists.User2Count(), 1);
    EXPECT_EQ(lists.Sys1Count(), 0);
}

TEST_F(KnowledgeBase, LoadedListsKeepFirstMatchOnRepeatedWords) {
    ASSERT_EQ(k.AddKnowLedge(1, 0, 40), 1);
    ASSERT_EQ(k.AddKnowLedge(1, 0, 41), 2);
    ASSERT_TRUE(k.Save());
    // Another writer stored word 40 twice and a sentinel with a word number.
    QByteArray b = lexitest::readBytes(k.filePath());
    const int list = 1081 + 36; // entry 1's Sys1 list
    // This overwrites item 2's word 41 with 40, so the loaded list holds 40 twice and no 41, as
    // the lookups below confirm.
    writeI32(b.data(), list + 6 * 2 + 2, 40);
    lexitest::writeBytes(k.filePath(), b);
    cKnowledge loaded;
    ASSERT_TRUE(loaded.LoadUserFile(k.filePath()));
    // The lookup gives the first match, item 1. Because 41 is gone, adding it appends at position
    // 3 rather than reusing item 2, and the sentinel word 0 is still found at position 0.
    EXPECT_EQ(loaded.lessonLists(1).FindWordID(0, 40), 1);
    EXPECT_EQ(loaded.lessonLists(1).FindWordID(0, 41), -1);
    EXPECT_EQ(loaded.AddKnowLedge(1, 0, 40), 0);
    EXPECT_EQ(loaded.AddKnowLedge(1, 0, 41), 3);
    EXPECT_EQ(loaded.lessonLists(1).FindWordID(0, 0), 0);
}

// cWordIKnow fields are kind, word and count. A count moves by the delta and is clamped to
// 0..32767. Example: 50 then -10 gives 40, and a further -50 gives 0 rather than -10.
TEST_F(KnowledgeBase, FamiliarityCountsStayInsideTheirField) {
    EXPECT_TRUE(k.AddIKnow(500, 0, 50));
    EXPECT_TRUE(k.AddIKnow(500, 0, -10));
    EXPECT_EQ(k.IKnowCount(), 1);
    EXPECT_EQ(k.FindIKnowReturnValue(500, 0), (cWordIKnow{0, 500, 40}));
    k.AddIKnow(500, 0, -50);
    EXPECT_EQ(k.FindIKnowReturnValue(500, 0).lCount, 0) << "never below 0";

    // A new word with a negative delta still gets a record, here record 2 with count 0.
    k.AddIKnow(600, 0, -10);
    EXPECT_EQ(k.FindIKnow(600, 0), 2);
    EXPECT_EQ(k.IKnowICount(2), 0);

    // Above 32767 a count stays at 32767 instead of wrapping to a negative number.
    k.AddIKnow(700, 0, 32000);
    k.AddIKnow(700, 0, 1000);
    EXPECT_EQ(k.FindIKnowReturnValue(700, 0).lCount, 32767);
    // INT32_MAX added twice, and INT32_MIN, still land at 32767 and 0, so the delta is clamped
    // without the sum wrapping.
    k.AddIKnow(701, 0, INT32_MAX);
    k.AddIKnow(701, 0, INT32_MAX);
    EXPECT_EQ(k.FindIKnowReturnValue(701, 0).lCount, 32767);
    k.AddIKnow(702, 0, INT32_MIN);
    EXPECT_EQ(k.FindIKnowReturnValue(702, 0).lCount, 0);
    // Starting from 32767, -767 gives exactly 32000, so nothing above the clamp was kept.
    k.AddIKnow(700, 0, -767);
    EXPECT_EQ(k.FindIKnowReturnValue(700, 0).lCount, 32000);
}

TEST_F(KnowledgeBase, ClearFindAndListFamiliarity) {
    EXPECT_FALSE(k.bNeedSave());
    EXPECT_EQ(k.FindIKnow(-1, 0), -1) << "the sentinel is never matched";
    EXPECT_EQ(k.FindIKnowReturnValue(42, 0), cWordIKnow{});

    // ClearIKnow creates a missing record with count 0 and marks the base for saving. Whatever its
    // third argument (1 here, 99 below), the count ends at 0.
    k.ClearIKnow(42, 0, 1);
    EXPECT_TRUE(k.bNeedSave());
    EXPECT_EQ(k.FindIKnow(42, 0), 1);
    EXPECT_EQ(k.FindIKnowReturnValue(42, 0), (cWordIKnow{0, 42, 0}));

    k.AddIKnow(900, 0, 5);
    k.AddIKnow(42, 0, 3);
    k.AddIKnow(900, 1, 8); // another kind is another record
    k.AddIKnow(10, 0, 1);
    k.ClearIKnow(900, 0, 99);
    // The records are 42/0 (1), 900/0 (2), 900/1 (3) and 10/0 (4). Index 0 is the sentinel with
    // word -1, and index 5 is past the end, so it gives word 0.
    EXPECT_EQ(k.IKnowCount(), 4);
    EXPECT_EQ(k.FindIKnowReturnValue(900, 1), (cWordIKnow{1, 900, 8}));
    EXPECT_EQ(k.IKnowEid(3), 1);
    EXPECT_EQ(k.IKnowWordID(3), 900);
    EXPECT_EQ(k.IKnowICount(3), 8);
    EXPECT_EQ(k.IKnowWordID(0), -1) << "the sentinel is record 0";
    EXPECT_EQ(k.IKnowWordID(5), 0);
    EXPECT_EQ(k.IKnowICount(-1), 0);

    const std::vector<cWordIKnow> kind0 = {{0, 42, 3}, {0, 900, 0}, {0, 10, 1}};
    // GetWordIKnowLedge returns only the records of the asked kind, in the order they were
    // created, and an empty vector for a kind with none.
    EXPECT_EQ(k.GetWordIKnowLedge(0), kind0) << "creation order, no sentinel";
    EXPECT_EQ(k.GetWordIKnowLedge(1), (std::vector<cWordIKnow>{{1, 900, 8}}));
    EXPECT_TRUE(k.GetWordIKnowLedge(2).empty());
}

// The Part's lookups are linear scans with the first match winning; the index must agree,
// also on a file where another writer stored a pair twice.
TEST_F(KnowledgeBase, RecordsAppendedAfterAPointAreTakenBack) {
    k.AddIKnow(500, 0, 50);
    k.AddIKnow(600, 0, 10);
    ASSERT_TRUE(k.Save());
    k.AddIKnow(700, 0, 30);
    k.ClearIKnow(800, 0, 1);
    // Records 3 (700) and 4 (800) come after index 2 and are dropped. The base still needs saving,
    // because the saved file held only records 1 and 2.
    k.RemoveIKnowAfter(2);
    EXPECT_EQ(k.IKnowCount(), 2);
    EXPECT_EQ(k.FindIKnow(700, 0), -1);
    EXPECT_EQ(k.FindIKnow(800, 0), -1);
    EXPECT_EQ(k.FindIKnowReturnValue(600, 0).lCount, 10);
    EXPECT_TRUE(k.bNeedSave());
    // A word taken back gets a new record at the end when it comes again.
    k.AddIKnow(700, 0, 5);
    EXPECT_EQ(k.FindIKnow(700, 0), 3);
    // Out of range: nothing.
    for (int32_t last : {-1, 3, 9})
        k.RemoveIKnowAfter(last);
    EXPECT_EQ(k.IKnowCount(), 3);
}

TEST_F(KnowledgeBase, IndexedLookupsAgreeWithALinearScan) {
    // The model mirrors the stored records, with the fields in the order kind, word, count. Index
    // 0 is the sentinel {0, -1, -1}, and scan starts at 1 so it is never matched.
    std::vector<IKnowRecord> model = {{0, -1, -1}};
    auto scan = [&](int32_t word, int32_t kind) {
        for (std::size_t i = 1; i < model.size(); ++i)
            if (model[i].eLId == kind && model[i].lWordID == word)
                return static_cast<int32_t>(i);
        return -1;
    };
    // The fixed seed makes all 3000 steps the same on every run. Words 1..300 and kinds 0..2
    // repeat often, so both new records and updates to existing ones are exercised.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> word(1, 300), kind(0, 2), step(-60, 60);
    for (int n = 0; n < 3000; ++n) {
        const int32_t w = word(rng), t = kind(rng), s = step(rng);
        int32_t i = scan(w, t);
        if (i == -1) {
            model.push_back({t, w, 0});
            i = static_cast<int32_t>(model.size()) - 1;
            // A new record starts at max(0, s), and an existing one is clamped to 0..32767, the
            // same rules AddIKnow follows.
            model[i].lCount = int16_t(std::max(0, s));
        } else {
            model[i].lCount = int16_t(std::clamp(model[i].lCount + s, 0, 32767));
        }
        k.AddIKnow(w, t, s);
    }
    ASSERT_EQ(k.IKnowCount(), static_cast<int32_t>(model.size()) - 1);
    ASSERT_TRUE(k.Save());

    // A duplicate of record 3's pair appended by another writer, and the sentinel's pair.
    QByteArray b = lexitest::readBytes(k.filePath());
    // An appended record is 10 bytes: kind at 0, word at 4 and a 16-bit count at 8. The 32-bit
    // value at offset 165 is raised by one to match.
    QByteArray extra(10, '\0');
    writeI32(extra.data(), 0, model[3].eLId);
    writeI32(extra.data(), 4, model[3].lWordID);
    writeI16(extra.data(), 8, 1234);
    writeI32(b.data(), 165, readI32(b.constData(), 165) + 1);
    lexitest::writeBytes(k.filePath(), b + extra);
    // The duplicate goes at the end of the model, so scan still finds record 3 first, and the
    // loaded index must agree.
    model.push_back({model[3].eLId, model[3].lWordID, 1234});

    cKnowledge loaded;
    ASSERT_TRUE(loaded.LoadUserFile(k.filePath()));
    // Word -1 covers the sentinel, and word 301 and kind 3 are never added, so each must give -1
    // and an empty cWordIKnow.
    for (int32_t w = -1; w <= 301; ++w)
        for (int32_t t = 0; t <= 3; ++t) {
            const int32_t i = scan(w, t);
            ASSERT_EQ(loaded.FindIKnow(w, t), i) << w << " " << t;
            const cWordIKnow v = loaded.FindIKnowReturnValue(w, t);
            if (i == -1)
                EXPECT_EQ(v, cWordIKnow{});
            else
                EXPECT_EQ(v, (cWordIKnow{t, w, model[i].lCount}));
        }
}

} // namespace
