// The inflected-forms file: written sorted, looked up by form, refused whole when damaged.
#include "library/binary_fields.h"
#include "tests/support/library_fixture.h"
#include "wordlists/word_forms_file.h"

#include "tests/wordlists/text_printing.h"
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace lexi;

namespace {

using L = WordFormsLayout;

TEST(WordFormsFile, WrittenSortedAndFoundByForm) {
    // Nine rows go in, and four are dropped: the empty form, "x" (base 0), the 31-letter form (one
    // byte longer than the 30-byte form field) and "笑脸😀" (not storable in GBK). "Axes" and "axes"
    // both stay, and lookups below treat them as the same form.
    const QByteArray bytes = wordFormsFile({{"running", 6},
                                            {"Axes", 12},
                                            {"axes", 11},
                                            {"ran", 6},
                                            {"", 3},
                                            {"x", 0},
                                            {QString(31, 'a'), 4},
                                            {"笑脸😀", 5},
                                            {"走了", 8}});
    // Five records remain: running, Axes, axes, ran and 走了.
    ASSERT_EQ(bytes.size(), L::kHeaderSize + 5 * L::kRecordSize)
        << "empty, base 0, too long and not GBK are left out";
    // The first eight bytes are the signature that a load checks first.
    EXPECT_EQ(bytes.left(8), "LexiForm");
    EXPECT_EQ(readI32(bytes.constData(), L::kVersion), 1);
    EXPECT_EQ(readI32(bytes.constData(), L::kCount), 5);
    const char* first = bytes.constData() + L::kHeaderSize;
    // After sorting, the first record is the form "axes", padded with spaces to the full 30-byte
    // field. It comes from "Axes", whose base is 12.
    EXPECT_EQ(QByteArray(first, 30), QByteArray("axes") + QByteArray(26, ' '));
    // "Axes" (12) came before "axes" (11) in the input, so records that share a form keep their
    // input order after sorting.
    EXPECT_EQ(readI32(first, L::kBase), 12) << "one form's bases keep their order";

    WordForms forms;
    QString error;
    ASSERT_TRUE(forms.parse(bytes, &error)) << error.toStdString();
    EXPECT_EQ(forms.count(), 5);
    // A lookup returns every base of the form, in stored order.
    EXPECT_EQ(forms.basesOf("axes"), (std::vector<int32_t>{12, 11}));
    EXPECT_EQ(forms.basesOf("ran"), std::vector<int32_t>{6});
    EXPECT_EQ(forms.basesOf("running"), std::vector<int32_t>{6});
    EXPECT_EQ(forms.basesOf("走了"), std::vector<int32_t>{8});
    // Lookups match only whole forms: a prefix ("runnin"), a longer word ("runningg") and a base
    // word that is never stored as a form ("run") all find nothing.
    for (const char* none : {"run", "a", "zzz", "", "runnin", "runningg"})
        EXPECT_TRUE(forms.basesOf(none).empty()) << none;
    // A form longer than the field can hold finds nothing.
    EXPECT_TRUE(forms.basesOf(QString(40, 'a')).empty());

    // Parsing again replaces the earlier contents. A header with no records parses, and the error
    // argument may be left out.
    EXPECT_TRUE(forms.parse(wordFormsFile({})));
    EXPECT_EQ(forms.count(), 0);
    EXPECT_TRUE(forms.basesOf("axes").empty());
}

TEST(WordFormsFile, ADamagedFileIsRefusedWhole) {
    const QByteArray good = wordFormsFile({{"axes", 1}, {"ran", 2}, {"runs", 2}});
    // Each damaged case starts from a copy of the good three-record file and changes one thing.
    const auto changed = [&](auto edit) {
        QByteArray b = good;
        edit(b);
        return b;
    };
    struct Case {
        const char* what;
        QByteArray bytes;
        const char* says;
    };
    // Each message is matched as a substring. For the wrong-size cases, 118 bytes is the header
    // plus three records, and 152 is that plus the 34 appended bytes. The "out of order" case
    // overwrites the first form with "zzzz", so record 2 ("ran") now sorts before it.
    const Case cases[] = {
        {"short header", good.left(10), "不是词形文件"},
        {"signature", changed([](QByteArray& b) { b[0] = 'l'; }), "不是词形文件"},
        {"version", changed([](QByteArray& b) { writeI32(b.data(), L::kVersion, 2); }), "版本是2"},
        {"a record missing", good.chopped(1), "文件头说有3条记录,需要118字节,文件却有117字节"},
        {"a record too many", good + QByteArray(34, 'x'), "需要118字节,文件却有152字节"},
        {"negative count", changed([](QByteArray& b) { writeI32(b.data(), L::kCount, -1); }),
         "文件头说有-1条记录"},
        {"huge count", changed([](QByteArray& b) { writeI32(b.data(), L::kCount, 0x7FFFFFFF); }),
         "文件头说有2147483647条记录"},
        {"out of order", changed([](QByteArray& b) { b.replace(L::kHeaderSize, 4, "zzzz"); }),
         "第2条记录不在排序的位置"},
        {"empty form", changed([](QByteArray& b) {
             // Blanks the whole form field of the second record.
             b.replace(L::kHeaderSize + L::kRecordSize, 30, QByteArray(30, ' '));
         }),
         "第2条记录没有词形或原形编号"},
        {"base 0", changed([](QByteArray& b) {
             // Sets the base of the third record to 0.
             writeI32(b.data(), L::kHeaderSize + 2 * L::kRecordSize + L::kBase, 0);
         }),
         "第3条记录没有词形或原形编号"},
    };
    // Every case is written to the same path, each one over the last.
    QTemporaryDir tmp;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = tmp.path() + "/wordForms.zorq";
        lexitest::writeBytes(path, c.bytes);
        WordForms forms;
        QString error;
        // A refused file leaves nothing loaded: no count and no lookups.
        EXPECT_FALSE(forms.load(path, &error));
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.says))) << error.toStdString();
        EXPECT_EQ(forms.count(), 0);
        EXPECT_TRUE(forms.basesOf("axes").empty());
    }
    WordForms forms;
    QString error;
    // A missing file is refused with its own message, not a format error.
    EXPECT_FALSE(forms.load(tmp.path() + "/none.zorq", &error));
    EXPECT_TRUE(error.startsWith("没有词形文件"));
    lexitest::writeBytes(tmp.path() + "/good.zorq", good);
    // The same object still loads a good file after the refusals.
    EXPECT_TRUE(forms.load(tmp.path() + "/good.zorq"));
    EXPECT_EQ(forms.basesOf("runs"), std::vector<int32_t>{2});
}

} // namespace
