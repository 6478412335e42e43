// Reading word lists: the encodings told apart by the bytes, the three formats, and bad input
// refused whole with its reason.
#include "library/text_codec.h"
#include "tests/support/library_fixture.h"
#include "wordlists/delimited_text.h"
#include "wordlists/list_reader.h"

#include "tests/wordlists/text_printing.h"
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace lexi;

namespace {

QStringList wordsOf(const WordListRead& r) {
    QStringList words;
    for (const ListEntry& e : r.entries)
        words << e.word;
    return words;
}

// Lines are the source file's, counted from 1, so skipped or refused lines leave gaps.
std::vector<int> linesOf(const WordListRead& r) {
    std::vector<int> lines;
    for (const ListEntry& e : r.entries)
        lines.push_back(e.line);
    return lines;
}

// The encoder writes a byte order mark, since the reader refuses UTF-16 without one.
QByteArray utf16(const QString& text, QStringConverter::Encoding encoding) {
    QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
    return encoder.encode(text);
}

TEST(ListReader, EncodingsAreToldApartByTheirBytes) {
    const QString text = QStringLiteral("apple,苹果\r\nbanana,香蕉\r\n");
    struct Case {
        const char* what;
        QByteArray bytes;
        TextEncoding encoding;
    };
    // The same two lines in six byte forms must all give CSV with apple and banana; plain ASCII is
    // reported as UTF-8 without a mark.
    const Case cases[] = {
        {"UTF-8", text.toUtf8(), TextEncoding::Utf8},
        {"UTF-8 with BOM", "\xEF\xBB\xBF" + text.toUtf8(), TextEncoding::Utf8WithBom},
        {"UTF-16LE", utf16(text, QStringConverter::Utf16LE), TextEncoding::Utf16LE},
        {"UTF-16BE", utf16(text, QStringConverter::Utf16BE), TextEncoding::Utf16BE},
        {"GBK", gbkEncode(text), TextEncoding::Gbk},
        {"plain ASCII", "apple,x\nbanana,y\n", TextEncoding::Utf8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const WordListRead r = readWordList(c.bytes);
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_EQ(r.encoding, c.encoding);
        EXPECT_EQ(r.format, ListFormat::Csv);
        EXPECT_EQ(wordsOf(r), (QStringList{"apple", "banana"}));
    }
    // The meanings in GBK come through as the words' neighbours do.
    ListReadOptions second;
    // Columns count from 1, so column 2 holds the meanings.
    second.column = 2;
    EXPECT_EQ(wordsOf(readWordList(gbkEncode(text), second)), (QStringList{"苹果", "香蕉"}));
    EXPECT_TRUE(isValidGbk(gbkEncode(QStringLiteral("中文 €"))));
    EXPECT_FALSE(isValidUtf8(gbkEncode(QStringLiteral("中文"))));
    EXPECT_FALSE(isValidUtf8("\xC0\xAF")) << "an overlong form";
    EXPECT_FALSE(isValidUtf8("\xED\xA0\x80")) << "a surrogate";
    EXPECT_FALSE(isValidUtf8("\xE4\xB8")) << "cut short";
    EXPECT_FALSE(isValidGbk("\xA2\xA0")) << "unassigned: the converter's private-use guess";
}

TEST(ListReader, BadInputIsRefusedWithItsReason) {
    const QByteArray gbkLine = gbkEncode(QStringLiteral("苹果"));
    const QByteArray utf8Line = QStringLiteral("苹果").toUtf8();
    struct Case {
        const char* what;
        QByteArray bytes;
        const char* says;
    };
    const Case cases[] = {
        {"empty", "", "文件是空的"},
        {"blank lines only", " \r\n\t\n\n", "文件中没有单词"},
        {"a picture", QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16),
         "这不是文本文件:第2行有控制字符0x1A"},
        {"NULs", QByteArray("apple\nbanana\0\0", 14), "第2行有空字符(NUL)"},
        {"UTF-16 without its mark", QByteArray("a\0p\0p\0", 6), "没有字节顺序标记的UTF-16"},
        {"a control byte", "apple\nban\x01na\n", "第2行有控制字符0x01"},
        {"a C1 control in UTF-8", "apple\n\xC2\x85\n", "控制字符0x85"},
        {"mixed", "apple\n" + utf8Line + "\nbanana\n" + gbkLine + "\n",
         "编码混杂:第2行是UTF-8,第4行是GBK"},
        {"neither encoding", "apple\n\xFF\xFE\xFD\n", "第2行既不是UTF-8也不是GBK"},
        {"UTF-8 mark, GBK text",
         "\xEF\xBB\xBF"
         "apple\n" +
             gbkLine,
         "第2行不是UTF-8"},
        {"UTF-16 cut in half",
         QByteArray("\xFF\xFE"
                    "a\0b",
                    5),
         "不是UTF-16的字节"},
        {"a lone surrogate in UTF-16",
         QByteArray("\xFF\xFE"
                    "a\0\x6F\xDB"
                    "b\0",
                    8),
         "不是UTF-16的字节"},
        {"a quote that never closes", "apple,1\n\"banana,2\ncherry,3\n", "第2行的引号没有配对"},
        {"headers only", "#separator:tab\n#html:false\n", "文件中没有单词"},
    };
    // Every refusal must give no entries at all, never a partial list, plus a message holding the
    // expected reason.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const WordListRead r = readWordList(c.bytes);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.entries.empty());
        EXPECT_TRUE(r.message.contains(QString::fromUtf8(c.says))) << r.message.toStdString();
    }
    // Many lines of both encodings: the message names a few and counts the rest.
    QByteArray many;
    for (int i = 0; i < 8; ++i)
        many += utf8Line + "\n" + gbkLine + "\n";
    // Eight pairs make 16 lines with UTF-8 on the odd ones; the message names the first five, 1 to
    // 9, and counts all eight.
    EXPECT_TRUE(readWordList(many).message.contains("第1、3、5、7、9行等8行是UTF-8"))
        << readWordList(many).message.toStdString();
}

TEST(ListReader, AFileTooBigIsRefusedBeforeItIsRead) {
    QTemporaryDir tmp;
    const QString path = tmp.path() + "/huge.txt";
    QFile huge(path);
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    ASSERT_TRUE(huge.resize(qint64(1) << 30)); // 1 GB, sparse: nothing is written
    huge.close();
    // The sparse file is 2^30 bytes, which is 1024.0 MB, and is refused from its size alone,
    // against the 16 MB limit.
    const WordListRead r = readWordListFile(path);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "文件太大(1024.0 MB):单词表最多16 MB,文件没有读入。");

    // The same limit holds for bytes already in memory.
    const WordListRead bytes = readWordList(QByteArray(kMaxListFileBytes + 1, 'a'));
    EXPECT_FALSE(bytes.ok);
    EXPECT_TRUE(bytes.message.startsWith("文件太大(16.1 MB)")) << bytes.message.toStdString();

    // A missing path and a folder get their own messages; a small file at the same path afterwards
    // reads normally.
    EXPECT_TRUE(readWordListFile(tmp.path() + "/none.txt").message.startsWith("找不到文件"));
    EXPECT_TRUE(readWordListFile(tmp.path()).message.contains("是文件夹"));
    lexitest::writeBytes(path, "apple\n");
    EXPECT_EQ(wordsOf(readWordListFile(path)), QStringList{"apple"});
}

TEST(ListReader, OverlongLinesAreListedAndTheRestIsRead) {
    const QByteArray longLine(100000, 'x');
    const WordListRead r = readWordList("apple\n" + longLine + "\nbanana\n");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(wordsOf(r), (QStringList{"apple", "banana"}));
    EXPECT_EQ(linesOf(r), (std::vector<int>{1, 3}));
    ASSERT_EQ(r.problems.size(), 1u);
    EXPECT_EQ(r.problems[0].line, 2);
    EXPECT_EQ(r.problems[0].reason,
              "第2行的单词有100000个字符,太长了(词库中的单词最多30个字节),没有读入。");

    const WordListRead only = readWordList(longLine);
    EXPECT_FALSE(only.ok);
    EXPECT_TRUE(only.message.contains("没有可以读入的单词")) << only.message.toStdString();

    // In a CSV the long field is the word's; a long meaning beside a word does not matter.
    const WordListRead csv =
        readWordList("word,meaning\napple," + longLine + "\n" + longLine + ",x\n");
    EXPECT_EQ(wordsOf(csv), QStringList{"apple"});
    EXPECT_EQ(csv.problems.size(), 1u);
}

TEST(ListReader, PlainTextIsOneWordALine) {
    const WordListRead r = readWordList(
        QStringLiteral("  apple \r\n\r\nlook after\rbanana\n\u3000cherry\u3000\n\uFEFFdate\n")
            .toUtf8());
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.format, ListFormat::PlainText);
    EXPECT_EQ(r.column, 0);
    EXPECT_EQ(wordsOf(r), (QStringList{"apple", "look after", "banana", "cherry", "date"}));
    EXPECT_EQ(linesOf(r), (std::vector<int>{1, 3, 4, 5, 6}));
    // One phrase with a comma does not make a list CSV.
    EXPECT_EQ(readWordList("apple\nby the way, yes\nbanana\n").format, ListFormat::PlainText);
}

TEST(ListReader, CsvAndTsvWithAChosenColumn) {
    const QByteArray csv = "meaning,word,note\r\n"
                           "\"苹果, 一种水果\",apple,\"said \"\"apple\"\"\"\r\n"
                           "\"多行\n的意思\",banana,\n"
                           ",,\n"
                           "short\n"
                           "x,\" cherry \",y\n";
    const WordListRead byHeader = readWordList(csv);
    ASSERT_TRUE(byHeader.ok) << byHeader.message.toStdString();
    EXPECT_EQ(byHeader.format, ListFormat::Csv);
    EXPECT_TRUE(byHeader.headerRow);
    EXPECT_EQ(byHeader.column, 2) << "the header names the word column";
    EXPECT_EQ(wordsOf(byHeader), (QStringList{"apple", "banana", "cherry"}));
    EXPECT_EQ(linesOf(byHeader), (std::vector<int>{2, 3, 7})) << "a quoted line break counts";
    ASSERT_EQ(byHeader.problems.size(), 1u);
    EXPECT_EQ(byHeader.problems[0].reason, "第6行只有1列,没有第2列。");

    ListReadOptions byName;
    // Column names match regardless of case, so Note finds note.
    byName.columnName = "Note";
    EXPECT_EQ(wordsOf(readWordList(csv, byName)), (QStringList{"said \"apple\"", "y"}));
    ListReadOptions byNumber;
    byNumber.column = 1;
    EXPECT_EQ(wordsOf(readWordList(csv, byNumber)),
              (QStringList{"苹果, 一种水果", "多行\n的意思", "short", "x"}));
    ListReadOptions missing;
    missing.columnName = "英文";
    const WordListRead none = readWordList(csv, missing);
    EXPECT_FALSE(none.ok);
    EXPECT_EQ(none.message, "没有名为“英文”的列(文件的列:meaning、word、note),文件没有读入。");

    // Without a header the first column; semicolons where the lines hold them.
    const WordListRead semicolons = readWordList("apple;苹果\nbanana;香蕉\n");
    // Without a header the first column holds the words, and the separator is found from the lines
    // themselves.
    EXPECT_EQ(semicolons.separator, u';');
    EXPECT_FALSE(semicolons.headerRow);
    EXPECT_EQ(wordsOf(semicolons), (QStringList{"apple", "banana"}));

    const WordListRead tsv = readWordList("英文\t中文\napple\t苹果\n\"tab\tin\"\tx\n");
    EXPECT_EQ(tsv.format, ListFormat::Tsv);
    EXPECT_EQ(wordsOf(tsv), (QStringList{"apple", "tab\tin"}));

    ListReadOptions forcedPlain;
    forcedPlain.format = ListFormat::PlainText;
    // A forced plain-text read keeps the whole line as one word.
    EXPECT_EQ(wordsOf(readWordList("apple;x\n", forcedPlain)), QStringList{"apple;x"});
}

TEST(ListReader, TheFlashcardTrainersExport) {
    // As the trainers write it: guid and note type columns first, HTML fields, tags last.
    const QByteArray exported = "#separator:tab\n"
                                "#html:true\n"
                                "#guid column:1\n"
                                "#notetype column:2\n"
                                "#tags column:5\n"
                                "a1b2\tBasic\t<b>apple</b>&nbsp;\t苹果\tfruit\n"
                                "# a comment line\n"
                                "c3d4\tBasic\tfish &amp; chips[sound:f.mp3]\t炸鱼薯条\t\n"
                                "e5f6\tBasic\t&#99;herry\t樱桃\t\n";
    const WordListRead r = readWordList(exported);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.format, ListFormat::Flashcard);
    EXPECT_EQ(r.separator, u'\t');
    EXPECT_EQ(r.column, 3) << "the guid and note type columns are no words";
    EXPECT_EQ(wordsOf(r), (QStringList{"apple", "fish & chips", "cherry"}));
    EXPECT_EQ(linesOf(r), (std::vector<int>{6, 8, 9}));

    // #columns names the word column; a named separator; HTML left as it is when not declared.
    const QByteArray named = "#separator:Comma\n"
                             "#columns:Back,Word,Tags\n"
                             "#deck:Vocabulary\n"
                             "苹果,<i>apple</i>,x\n"
                             "香蕉,banana,y\n";
    // #separator names the comma in words, #columns gives the names and Word at position 2 is
    // taken; without #html:true the tags stay in the word.
    const WordListRead n = readWordList(named);
    ASSERT_TRUE(n.ok) << n.message.toStdString();
    EXPECT_EQ(n.columnNames, (QStringList{"Back", "Word", "Tags"}));
    EXPECT_EQ(n.column, 2);
    EXPECT_EQ(wordsOf(n), (QStringList{"<i>apple</i>", "banana"}));
    ListReadOptions back;
    back.columnName = "back";
    EXPECT_EQ(wordsOf(readWordList(named, back)), (QStringList{"苹果", "香蕉"}));
}

TEST(DelimitedText, WhatIsWrittenIsReadBackField_for_field) {
    const QStringList fields{"plain",      "with,comma",     "with\ttab", "say \"hi\"",
                             "two\nlines", "#not a comment", "",          " spaced "};
    for (QChar separator : {QChar(u','), QChar(u'\t'), QChar(u';')}) {
        const QString text = joinRecord(fields, separator, u'#') + "\r\n" +
                             joinRecord({"second"}, separator, u'#') + "\n";
        const DelimitedRecords read = splitDelimited(text, separator, u'#');
        EXPECT_EQ(read.unclosedQuote, 0);
        ASSERT_EQ(read.records.size(), 2u);
        EXPECT_EQ(read.records[0].fields, fields);
        EXPECT_EQ(read.records[1].line, 3);
        EXPECT_EQ(read.records[1].fields, QStringList{"second"});
    }
    // An apostrophe alone needs no quoting.
    EXPECT_EQ(quoteField("don't", u','), "don't");
    EXPECT_EQ(splitDelimited("a\"b,c\n", u',').records[0].fields, (QStringList{"a\"b", "c"}))
        << "a quote inside an unquoted field is text";
}

} // namespace
