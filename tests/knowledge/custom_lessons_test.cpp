// Lessons the learner adds, renames and removes, and words taken out of them: every file they
// leave behind is one the format's reading rules take as it is, and a file written by those
// rules elsewhere loads and saves unchanged.
#include "knowledge/knowledge.h"
#include "library/binary_fields.h"
#include "library/text_codec.h"
#include "tests/knowledge/knowledge_fixture.h"
#include "tests/support/library_fixture.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace lexi;
using lexitest::readBytes;
using lexitest::writeBytes;

namespace {

// A knowledge file written straight from the format's layout, as another writer of the format
// would: the test's own byte layout, not the class under test.
struct DesignLesson {
    // Stored in the entry's first four bytes; ids need not equal the entry's index, as files[3]
    // shows with ids i * 3.
    int32_t id;
    QString name;
    QString memo;
    // bytes() writes each vector's size as that list's count and each word as a six-byte item
    // after the list's sentinel item, so an empty vector yields the sentinel alone.
    std::array<std::vector<int32_t>, 6> lists; // words after the sentinel
};

// A whole file as plain data: a test states what it expects, compares saved bytes with bytes(),
// and compares a loaded object field by field with expectSame.
struct DesignFile {
    QString user = "ann";
    QString password = "secret";
    // The header stores lessons.size() - 1, so a table with only entry 0 stores 0.
    std::vector<DesignLesson> lessons; // entry 0 first
    // Records as {eid, word id, count}; the default single record is the sentinel, written as 0,
    // -1 and a 16-bit -1, and the header stores size() - 1.
    std::vector<std::array<int32_t, 3>> iknow = {{0, -1, -1}};

    // Writes in order: a 13-byte signature, a 260-byte header, a 202-byte entry per lesson, every
    // lesson's six lists, then 10-byte records. For defaults() with no words that is 13 + 260 + 4
    // * 202 + 4 * 36 + 10 = 1235 bytes.
    QByteArray bytes() const {
        // Both tables are indexed by list position t; for lists 3 and 4 the sentinel's kind is
        // swapped (4 and 3), while appended words carry their list's position as kind.
        static const int16_t sentinelKinds[] = {0, 1, 2, 4, 3, 5};
        static const int16_t appendedKinds[] = {0, 1, 2, 3, 4, 5};
        // The explicit length of 13 keeps the whole signature, embedded bytes included.
        QByteArray b("\xFF\xFF\x09know*ledge", 13);
        // Offsets are relative to h; adding 13 gives the file offset, so h + 152 lands at 165 and
        // h + 156 at 169. Bytes 160..259 stay zero, including the memo area that starts at file
        // offset 173.
        QByteArray header(260, '\0');
        char* h = header.data();
        writeTextField(h, 20, user);
        writeTextField(h + 20, 10, password);
        // A 32-bit 1 after the password field, at file offset 43.
        writeI32(h, 30, 1);
        writeTextField(h + 34, 100, "abcdefghijklmnopqrstuvwxyz written elsewhere");
        // Nine 16-bit options at 134..151, the same values NewFileLayout expects in a new file.
        const int16_t options[] = {0, 1, 1, 1, 1, 1, 0, 1, 1};
        for (int i = 0; i < 9; ++i)
            writeI16(h, 134 + 2 * i, options[i]);
        writeI32(h, 152, int32_t(iknow.size()) - 1);
        writeI32(h, 156, int32_t(lessons.size()) - 1);
        b += header;
        for (const DesignLesson& l : lessons) {
            // Entry: id at 0, name in 50 bytes at 4, memo in 100 at 54, six 32-bit word counts at
            // 154..177, zeros to 202.
            QByteArray e(202, '\0');
            writeI32(e.data(), 0, l.id);
            writeTextField(e.data() + 4, 50, l.name);
            writeTextField(e.data() + 54, 100, l.memo);
            for (int t = 0; t < 6; ++t)
                writeI32(e.data(), 154 + 4 * t, int32_t(l.lists[t].size()));
            b += e;
        }
        // The lists follow all the entries, lesson by lesson, so words in one lesson shift every
        // later lesson's lists; each list costs 6 + 6 * words bytes.
        for (const DesignLesson& l : lessons)
            for (int t = 0; t < 6; ++t) {
                // A freshly zeroed item per list keeps the sentinel's id bytes at zero; each word
                // then overwrites both kind and id.
                QByteArray item(6, '\0');
                writeI16(item.data(), 0, sentinelKinds[t]);
                b += item;
                for (int32_t w : l.lists[t]) {
                    writeI16(item.data(), 0, appendedKinds[t]);
                    writeI32(item.data(), 2, w);
                    b += item;
                }
            }
        // Eid and word id take 32 bits and the count takes 16; the count is narrowed by int16_t.
        for (const auto& r : iknow) {
            QByteArray rec(10, '\0');
            writeI32(rec.data(), 0, r[0]);
            writeI32(rec.data(), 4, r[1]);
            writeI16(rec.data(), 8, int16_t(r[2]));
            b += rec;
        }
        return b;
    }
};

// The memo is the name with the same prefix a new account's lessons carry, and sys1 fills only the
// first list.
DesignLesson lesson(int32_t id, const QString& name, std::vector<int32_t> sys1 = {}) {
    DesignLesson l{id, name, "我的" + name, {}};
    l.lists[0] = std::move(sys1);
    return l;
}

// The default lessons of a new account: entry 0 and 第一课..第三课.
std::vector<DesignLesson> defaults() {
    // Entry 0 carries the same name as entry 1.
    return {lesson(0, "第一课"), lesson(1, "第一课"), lesson(2, "第二课"), lesson(3, "第三课")};
}

// Indexes run from 0 to the reported last index, so entry 0 and the sentinel record are compared
// too; list items are read from 1 because slot 0 is the sentinel.
void expectSame(const cKnowledge& k, const DesignFile& d) {
    ASSERT_EQ(k.LessonCount(), int32_t(d.lessons.size()) - 1);
    for (int32_t i = 0; i <= k.LessonCount(); ++i) {
        const DesignLesson& l = d.lessons[i];
        EXPECT_EQ(k.LessonID(i), l.id) << i;
        EXPECT_EQ(k.LessonName(i), l.name) << i;
        EXPECT_EQ(k.LessonMemo(i), l.memo) << i;
        for (int t = 0; t < 6; ++t) {
            ASSERT_EQ(k.lessonLists(i).ItemCount(t), int32_t(l.lists[t].size())) << i << " " << t;
            for (std::size_t n = 0; n < l.lists[t].size(); ++n)
                EXPECT_EQ(k.lessonLists(i).Item(t, int32_t(n + 1)), l.lists[t][n]);
        }
    }
    ASSERT_EQ(k.IKnowCount(), int32_t(d.iknow.size()) - 1);
    for (int32_t i = 0; i <= k.IKnowCount(); ++i)
        EXPECT_EQ((std::array{k.IKnowEid(i), k.IKnowWordID(i), k.IKnowICount(i)}), d.iknow[i]);
}

// Every test gets its own temporary folder.
class CustomLessons : public ::testing::Test {
protected:
    QString file() const { return tmp.path() + "/annLibrary.know"; }

    QTemporaryDir tmp;
};

TEST_F(CustomLessons, AFileWrittenByTheFormatsRulesLoadsAndSavesUnchanged) {
    // Lesson tables of 0, 1, 3 and many entries after entry 0, words in several lists,
    // familiarity records: each read by the same rules and written back byte for byte.
    std::vector<DesignFile> files(4);
    // Only entry 0, so the stored lesson count is 0.
    files[0].lessons = {lesson(0, "第一课")};
    files[1].lessons = {lesson(0, "第一课"), lesson(7, "生词本", {5, 9, 2})};
    files[2].lessons = defaults();
    files[2].lessons[2].lists[0] = {321, 55};
    files[2].lessons[3].lists[4] = {8}; // a list the system itself never fills
    files[2].iknow.push_back({0, 500, 40});
    files[3].lessons = {lesson(0, "第一课")};
    for (int32_t i = 1; i <= 300; ++i)
        files[3].lessons.push_back(lesson(i * 3, QString("课程%1").arg(i), {i, i + 1000}));
    for (int32_t w = 1; w <= 50; ++w)
        files[3].iknow.push_back({0, w, w % 7});

    for (const DesignFile& d : files) {
        SCOPED_TRACE(d.lessons.size());
        const QByteArray bytes = d.bytes();
        writeBytes(file(), bytes);
        cKnowledge k;
        ASSERT_TRUE(k.LoadUserFile(file()));
        expectSame(k, d);
        EXPECT_TRUE(k.Login("ann", "secret"));
        ASSERT_TRUE(k.Save());
        // Byte for byte, so even header fields the object never interprets must pass through load
        // and save.
        EXPECT_EQ(readBytes(file()), bytes);
    }
}

TEST_F(CustomLessons, AddRenameRemoveLeaveFilesTheFormatsRulesWrite) {
    cKnowledge k;
    ASSERT_TRUE(k.CreateUserKnowldege(file(), "ann", "secret"));
    DesignFile expected;
    expected.lessons = defaults();
    // The header's free text is whatever its writer chose: taken from the file, so the rest
    // of the file can be compared whole.
    const auto sameAsDesign = [&](const char* step) {
        SCOPED_TRACE(step);
        QByteArray want = expected.bytes();
        // 13 + 34 = 47 is the header's free text in the file; every other byte must match the
        // design.
        want.replace(13 + 34, 100, readBytes(file()).mid(13 + 34, 100));
        EXPECT_EQ(readBytes(file()), want);
        cKnowledge loaded;
        ASSERT_TRUE(loaded.LoadUserFile(file()));
        expectSame(loaded, expected);
    };

    // The result is the new lesson's index: the defaults end at 3, so it is 4.
    EXPECT_EQ(k.AddLesson("  生词本 "), 4) << "taken trimmed";
    EXPECT_TRUE(k.bNeedSave());
    // The first id after the defaults' 0..3.
    EXPECT_EQ(k.LessonID(4), 4);
    // The word's index in the list, 1 for the first word after the sentinel.
    EXPECT_EQ(k.AddKnowLedge(4, 0, 77), 1);
    ASSERT_TRUE(k.Save());
    expected.lessons.push_back(lesson(4, "生词本", {77}));
    sameAsDesign("added");

    EXPECT_TRUE(k.RenameLesson(2, "动物"));
    ASSERT_TRUE(k.Save());
    expected.lessons[2].name = "动物";
    expected.lessons[2].memo = "我的动物";
    sameAsDesign("renamed");

    // Removing moves the later lessons up with their ids and words.
    EXPECT_TRUE(k.RemoveLesson(1));
    ASSERT_TRUE(k.Save());
    // Index 1 goes, so the lesson with id 4 moves from index 4 to 3, checked next by its id and
    // its word.
    expected.lessons.erase(expected.lessons.begin() + 1);
    sameAsDesign("removed one");
    EXPECT_EQ(k.GetLessIDArrInex(4), 3);
    EXPECT_EQ(k.KnowLedgeData(3, 1, 0), 77);

    // Every lesson the learner can see may go; entry 0 stays and is never touched.
    while (k.LessonCount() > 0)
        ASSERT_TRUE(k.RemoveLesson(k.LessonCount()));
    // Entry 0 is refused, and with the rest gone index 1 no longer exists.
    EXPECT_FALSE(k.RemoveLesson(0));
    EXPECT_FALSE(k.RemoveLesson(1));
    ASSERT_TRUE(k.Save());
    expected.lessons.resize(1);
    sameAsDesign("none left");
    // A name held only by entry 0 is accepted and lands at index 1.
    EXPECT_EQ(k.AddLesson("第一课"), 1) << "entry 0's name is no other lesson's";
    // Ids 0 to 4 were handed out, so the next is 5 although every lesson but entry 0 is gone.
    EXPECT_EQ(k.LessonID(1), 5) << "no id of a removed lesson comes back";
}

TEST_F(CustomLessons, NamesThatCannotBeStoredAreRefusedWithTheirReason) {
    cKnowledge k;
    ASSERT_TRUE(k.CreateUserKnowldege(file(), "ann", "secret"));
    ASSERT_TRUE(k.Save());
    // Kept so each accepted case can put the file back before the next.
    const QByteArray saved = readBytes(file());
    struct Case {
        QString name;
        QString reasonContains; // empty: accepted
    };
    // Each 词 takes two bytes, as the 50-byte case shows: 26 of them make 52 bytes, and 24 plus
    // "abc" make 51.
    const Case cases[] = {
        {"", "不能为空"},
        {"   ", "不能为空"},
        {QString(25, QChar(u'词')), ""}, // 50 bytes: the whole field
        {QString(26, QChar(u'词')), "太长:最多50个字节(25个汉字),“"},
        {QString(24, QChar(u'词')) + "ab", ""},
        {QString(24, QChar(u'词')) + "abc", "有51个字节"},
        {QString(50, 'a'), ""},
        {"Unit 1 — 😀", "不能保存的字符"},
        {"a\tb", "控制字符"},
        {"line\nbreak", "控制字符"},
        {"第二课", "已经有一个名为“第二课”的课程"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.left(30).toStdString());
        // A fresh object per case, loaded from the same saved file, so earlier cases leave nothing
        // behind.
        cKnowledge copy;
        ASSERT_TRUE(copy.LoadUserFile(file()));
        QString message;
        const int32_t added = copy.AddLesson(c.name, &message);
        QString renameMessage;
        // Tried after the add, so for an accepted name lesson 4 already holds it and the rename
        // must refuse.
        const bool renamed = copy.RenameLesson(1, c.name, &renameMessage);
        if (c.reasonContains.isEmpty()) {
            EXPECT_EQ(added, 4);
            EXPECT_EQ(copy.LessonName(4), c.name);
            EXPECT_FALSE(renamed) << "a second lesson cannot take the same name";
            ASSERT_TRUE(copy.Save());
            cKnowledge back;
            ASSERT_TRUE(back.LoadUserFile(file()));
            EXPECT_EQ(back.LessonName(4), c.name) << "stored whole, never cut";
            // Restores the saved file for the next case.
            writeBytes(file(), saved);
        } else {
            EXPECT_EQ(added, 0);
            EXPECT_FALSE(renamed);
            EXPECT_TRUE(message.contains(c.reasonContains)) << message.toStdString();
            // A refused name gives add and rename the same reason.
            EXPECT_EQ(renameMessage, message);
            // The count and lesson 1's name show that neither call changed anything.
            EXPECT_EQ(copy.LessonCount(), 3);
            EXPECT_EQ(copy.LessonName(1), "第一课");
            EXPECT_FALSE(copy.bNeedSave()) << "a refusal changes nothing";
        }
    }
    // Spaces are trimmed, and a lesson's own name does not count as taken.
    EXPECT_TRUE(k.RenameLesson(2, " 第二课 ")) << "a lesson keeps its own name";
    // k has lessons up to index 3 only.
    EXPECT_FALSE(k.RenameLesson(4, "新课"));
    EXPECT_FALSE(k.RenameLesson(0, "新课")) << "entry 0 is never shown, never renamed";
    // Returns the lesson's index, and 0 when no lesson has the name.
    EXPECT_EQ(k.FindLessonByName("第三课"), 3);
    EXPECT_EQ(k.FindLessonByName("第四课"), 0);
}

TEST_F(CustomLessons, AWordTakenOutOfALesson) {
    cKnowledge k;
    ASSERT_TRUE(k.CreateUserKnowldege(file(), "ann", "secret"));
    // Lesson 2's first list becomes 10, 20, 30, 40 at items 1..4.
    for (int32_t w : {10, 20, 30, 40})
        k.AddKnowLedge(2, 0, w);
    ASSERT_TRUE(k.Save());

    EXPECT_FALSE(k.RemoveKnowLedge(2, 0, 99));
    EXPECT_FALSE(k.RemoveKnowLedge(2, 0, 0)) << "the sentinel stays";
    EXPECT_FALSE(k.RemoveKnowLedge(1, 0, 20)) << "another lesson's word";
    EXPECT_FALSE(k.RemoveKnowLedge(0, 0, 20));
    // Lists run 0..5, so 6 is out of range.
    EXPECT_FALSE(k.RemoveKnowLedge(2, 6, 20));
    // None of the refused removals marks the object as changed.
    EXPECT_FALSE(k.bNeedSave());

    EXPECT_TRUE(k.RemoveKnowLedge(2, 0, 20));
    EXPECT_TRUE(k.bNeedSave());
    // 10, 30 and 40 remain.
    EXPECT_EQ(k.KnowLedgeCount(2, 0), 3);
    EXPECT_EQ(k.KnowLedgeData(2, 2, 0), 30) << "later words move up";
    EXPECT_EQ(k.lessonLists(2).FindWordID(0, 40), 3);
    EXPECT_EQ(k.lessonLists(2).FindWordID(0, 20), -1);
    // The list becomes 10, 30, 40, 20; removing 10 leaves 30, 40, 20, as written below.
    EXPECT_EQ(k.AddKnowLedge(2, 0, 20), 4) << "and can come back, at the end";
    EXPECT_TRUE(k.RemoveKnowLedge(2, 0, 10));
    ASSERT_TRUE(k.Save());

    DesignFile d;
    d.lessons = defaults();
    d.lessons[2].lists[0] = {30, 40, 20};
    QByteArray want = d.bytes();
    want.replace(13 + 34, 100, readBytes(file()).mid(13 + 34, 100));
    EXPECT_EQ(readBytes(file()), want);

    // A long list, whose lookups go through its map, stays right after a removal.
    for (int32_t w = 100; w < 140; ++w)
        k.AddKnowLedge(1, 0, w);
    // Words 100..139 fill items 1..40; removing 105 at item 6 moves 106 to 6 and 139 to 39.
    EXPECT_EQ(k.lessonLists(1).FindWordID(0, 139), 40);
    EXPECT_TRUE(k.RemoveKnowLedge(1, 0, 105));
    EXPECT_EQ(k.lessonLists(1).FindWordID(0, 139), 39);
    EXPECT_EQ(k.lessonLists(1).FindWordID(0, 106), 6);
    EXPECT_EQ(k.lessonLists(1).FindWordID(0, 105), -1);
}

TEST_F(CustomLessons, AWordStoredTwiceByAnotherWriterGoesWhole) {
    DesignFile d;
    d.lessons = defaults();
    d.lessons[1].lists[0] = {5, 6, 5};
    writeBytes(file(), d.bytes());
    cKnowledge k;
    ASSERT_TRUE(k.LoadUserFile(file()));
    // Both copies of 5 go, leaving 6 alone at item 1.
    EXPECT_TRUE(k.RemoveKnowLedge(1, 0, 5));
    EXPECT_EQ(k.KnowLedgeCount(1, 0), 1);
    EXPECT_EQ(k.KnowLedgeData(1, 1, 0), 6);
}

TEST_F(CustomLessons, AFullDiskWhileSavingLosesNothing) {
    cKnowledge k;
    ASSERT_TRUE(k.CreateUserKnowldege(file(), "ann", "secret"));
    for (int32_t w = 1; w <= 20; ++w)
        k.AddKnowLedge(1, 0, w);
    ASSERT_TRUE(k.Save());
    // 1235 bytes plus 20 words * 6 = 1355.
    const QByteArray before = readBytes(file());

    // Five lessons add 5 * (202 + 36) bytes; removing lesson 1 with its 20 words takes away 238 +
    // 120. The new file is 2187 bytes, past the 1455-byte limit.
    for (int i = 0; i < 5; ++i)
        ASSERT_GT(k.AddLesson(QString("新课%1").arg(i)), 0);
    ASSERT_TRUE(k.RemoveLesson(1));
    lexitest::CapturedMessages captured;
    {
        // The limit is lifted at the end of the block, before the retry.
        lexitest::FileSizeLimit limit(before.size() + 100);
        EXPECT_FALSE(k.Save());
    }
    ASSERT_EQ(captured.messages.size(), 1);
    EXPECT_TRUE(captured.messages[0].startsWith(cKnowledge::kFailurePrefix));
    EXPECT_EQ(readBytes(file()), before) << "the old file stays whole";
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files), QStringList{"annLibrary.know"});
    EXPECT_TRUE(k.bNeedSave()) << "the change is still in memory";

    ASSERT_TRUE(k.Save());
    cKnowledge back;
    ASSERT_TRUE(back.LoadUserFile(file()));
    // 3 defaults + 5 added - 1 removed = 7; the former lesson 2 is now lesson 1.
    EXPECT_EQ(back.LessonCount(), 7);
    EXPECT_EQ(back.LessonName(1), "第二课");
    EXPECT_EQ(back.LessonName(7), "新课4");
}

} // namespace
