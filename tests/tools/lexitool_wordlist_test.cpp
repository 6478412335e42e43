// lexitool import and export as a teacher runs them: a list into a learner's lesson and back
// out, and every failure leaving the knowledge file as it was.
#include "library/text_codec.h"
#include "tests/support/library_fixture.h"
#include "tests/support/lock_holder.h"
#include "tests/wordlists/small_library.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Named: the tests of this folder are compiled in one unity batch with their own helpers.
namespace lexitool_wordlists {

// Runs the built lexitool program as a child process, the way a teacher would, against a temporary
// program folder holding a small library and the user ann. Every call to lexitool() starts a fresh
// process and passes the password on standard input. The fixture's SetUp builds the library and
// adds the user before each test. Checks look at the tool's standard output and error, at the
// output files, and at the knowledge file, read either as raw bytes or through the tool's own
// knowledge command. ToolRun carries one run's exit code, with -1 when the process did not exit
// normally, and its decoded stdout and stderr.
struct ToolRun {
    int code = -1;
    QString out;
    QString err;
};

// Writes input to the tool's standard input, which is how passwords reach it. Closing the write
// channel then gives the tool end of input, so its read of the password line can finish. A run
// that crashes or is killed reports -1 instead of an exit code. A run still going after 60 seconds
// is recorded as a failure of the current test, with the arguments in the message.
ToolRun lexitool(const QStringList& args, const QByteArray& input = {}) {
    QProcess p;
    p.start(LEXITOOL_PATH, args);
    p.write(input);
    p.closeWriteChannel();
    EXPECT_TRUE(p.waitForFinished(60000)) << args.join(' ').toStdString();
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// A program folder with the word-list tests' library and the user ann / pw.
class LexitoolWordLists : public ::testing::Test {
protected:
    // Gives every test a fresh program folder: the library is built into prog/Word from the shared
    // CSV rows, then ann is added with the password pw sent on standard input. A fatal failure
    // here stops SetUp, and gtest then skips the test body.
    void SetUp() override {
        const QString csv = tmp.path() + "/rows.csv";
        lexitest::writeBytes(csv, QByteArray(lexitest::kEcdictHeader) +
                                      QByteArray(lexitest::kListLibraryRows));
        ASSERT_EQ(lexitool({"build-library", "--source", csv, "--out", folder() + "/Word"}).code,
                  0);
        const ToolRun add = lexitool({"user-add", folder(), "ann"}, "pw\n");
        ASSERT_EQ(add.code, 0) << add.err.toStdString();
    }
    QString folder() const { return tmp.path() + "/prog"; }
    QString knowledge() const { return folder() + "/Word/annLibrary.know"; }
    QString file(const char* name) const { return tmp.path() + "/" + name; }
    // The "list" line of the custom lesson at that index.
    QString listLine(int index) const {
        // Asks the tool to print the knowledge file and scans its lines. An empty result means no
        // custom lesson has that index, so a comparison against a full line fails visibly.
        for (const QString& line : lexitool({"knowledge", knowledge()}).out.split('\n'))
            if (line.startsWith(QString("list\t%1\tSys1\t").arg(index)))
                return line;
        return {};
    }

    // One temporary directory per fixture, removed when the fixture is destroyed, so tests share
    // no files.
    QTemporaryDir tmp;
};

TEST_F(LexitoolWordLists, ImportThenExportThenImportAgain) {
    // A spreadsheet's CSV in GBK with a header row.
    lexitest::writeBytes(file("list.csv"),
                         lexi::gbkEncode("英文,中文\r\nDogs,狗\r\nran,跑\r\nzebra,斑马\r\n"
                                         "China,中国\r\ndog,狗\r\n"));
    // --not-found names a file that receives each word with no match, one per line; the list is
    // read from GBK.
    const ToolRun in = lexitool({"import", "--lesson", "生词本", "--not-found", file("missing.txt"),
                                 folder(), "ann", file("list.csv")},
                                "pw\n");
    ASSERT_EQ(in.code, 0) << in.err.toStdString();
    // Report rows count the header as row 1, so Dogs is row 2. Dogs and ran match through their
    // base forms, and zebra is reported and written to missing.txt. dog arrives twice, through
    // Dogs and directly, yet the lesson's list line below holds only three word numbers.
    EXPECT_EQ(in.out, "base-form\t2\tDogs\tdog\n"
                      "base-form\t3\tran\trun\n"
                      "not-found\t4\tzebra\t词库中没有\n"
                      "matched\t5\tChina\tChina\n"
                      "matched\t6\tdog\tdog\n"
                      "lesson\t生词本\tnew\t3\t1\n");
    EXPECT_TRUE(in.err.isEmpty()) << in.err.toStdString();
    EXPECT_EQ(lexitest::readBytes(file("missing.txt")), "zebra\n");
    // The first custom lesson takes index 4: its line gives the word count, 3, then the word
    // numbers in list order.
    EXPECT_EQ(listLine(4), "list\t4\tSys1\t3\t3 6 4");

    // Into the existing lesson: what it holds is counted, not added again.
    lexitest::writeBytes(file("more.txt"), "able\nrunning\n");
    const ToolRun more =
        lexitool({"import", "--lesson", "生词本", folder(), "ann", file("more.txt")}, "pw\n");
    ASSERT_EQ(more.code, 0) << more.err.toStdString();
    // able is new, and running resolves to run, which the lesson already holds. So both counts are
    // 1, and the list grows from 3 6 4 to 3 6 4 1.
    EXPECT_TRUE(more.out.endsWith("lesson\t生词本\texisting\t1\t1\n")) << more.out.toStdString();

    // The file extension picks the format: the CSV starts with a byte order mark and a header row,
    // the text file with the #separator and #html lines. Each export is imported back as a new
    // lesson. Lessons 5 and 6 must then equal the exported lesson word for word, so neither format
    // loses or reorders words.
    for (const char* name : {"out.csv", "out.txt"}) {
        const ToolRun out =
            lexitool({"export", "--lesson", "生词本", folder(), "ann", file(name)}, "pw\n");
        ASSERT_EQ(out.code, 0) << out.err.toStdString();
        EXPECT_EQ(out.out, QString("exported\t4\t0\t") + file(name) + "\n");
        const ToolRun back = lexitool(
            {"import", "--lesson", QString("回来") + name, folder(), "ann", file(name)}, "pw\n");
        ASSERT_EQ(back.code, 0) << back.err.toStdString();
    }
    EXPECT_TRUE(lexitest::readBytes(file("out.csv"))
                    .startsWith("\xEF\xBB\xBF英文,音标,中文,词书\r\n"
                                "dog,dɔɡ,狗 (n.),中考\r\n"));
    EXPECT_TRUE(lexitest::readBytes(file("out.txt")).startsWith("#separator:tab\n#html:false\n"));
    EXPECT_EQ(listLine(5), "list\t5\tSys1\t4\t3 6 4 1");
    EXPECT_EQ(listLine(6), "list\t6\tSys1\t4\t3 6 4 1");

    // The name f has no extension, so --format csv is given explicitly; the file must hold only
    // the header row.
    const ToolRun familiarity = lexitool(
        {"export", "--familiarity", "--format", "csv", folder(), "ann", file("f")}, "pw\n");
    ASSERT_EQ(familiarity.code, 0) << familiarity.err.toStdString();
    EXPECT_EQ(lexitest::readBytes(file("f")), "\xEF\xBB\xBF英文,音标,中文,熟悉程度,词书\r\n");
    // The password goes in only through standard input and must not appear in any report.
    EXPECT_FALSE((in.out + in.err + more.out).contains("pw"));
}

TEST_F(LexitoolWordLists, FailuresChangeNothing) {
    lexitest::writeBytes(file("list.txt"), "dog\nran\n");
    // The explicit length keeps both NUL bytes; built from a plain C string, the array would stop
    // at the first one.
    lexitest::writeBytes(file("binary.txt"), QByteArray("dog\0\0\x01", 6));
    lexitest::writeBytes(file("none.txt"), "zebra\nyak\n");
    // Every case below is compared against this snapshot, so each failing run must leave the
    // knowledge file byte for byte as it was.
    const QByteArray before = lexitest::readBytes(knowledge());
    struct Case {
        const char* what;
        QStringList args;
        QByteArray password;
        int code;
        const char* says;
    };
    // Exit code 1 marks a failure met while running, and 2 a command line the tool rejects. The
    // long name is 26 copies of 词: 78 bytes in UTF-8 and 52 at two bytes a character, over the
    // 50-byte limit either way.
    const Case cases[] = {
        {"wrong password",
         {"import", "--lesson", "x", folder(), "ann", file("list.txt")},
         "no\n",
         1,
         "log-in failed: no user 'ann' in the catalogue, or a wrong password"},
        {"no such user",
         {"import", "--lesson", "x", folder(), "bob", file("list.txt")},
         "pw\n",
         1,
         "log-in failed: no user 'bob'"},
        {"not text",
         {"import", "--lesson", "x", folder(), "ann", file("binary.txt")},
         "pw\n",
         1,
         "binary.txt: 这不是文本文件:第1行有空字符(NUL)"},
        {"no list",
         {"import", "--lesson", "x", folder(), "ann", file("gone.txt")},
         "pw\n",
         1,
         "找不到文件"},
        {"nothing found",
         {"import", "--lesson", "x", folder(), "ann", file("none.txt")},
         "pw\n",
         1,
         "单词表中没有一个单词在词库中找到"},
        {"name too long",
         {"import", "--lesson", QString(26, QChar(u'词')), folder(), "ann", file("list.txt")},
         "pw\n",
         1,
         "课程名称太长:最多50个字节"},
        {"no catalogue",
         {"import", "--lesson", "x", tmp.path(), "ann", file("list.txt")},
         "pw\n",
         1,
         "no catalogue at"},
        {"no lesson given",
         {"import", folder(), "ann", file("list.txt")},
         "pw\n",
         2,
         "expects --lesson NAME"},
        {"bad format",
         {"import", "--lesson", "x", "--format", "xls", folder(), "ann", file("list.txt")},
         "pw\n",
         2,
         "--format must be"},
        {"column 0",
         {"import", "--lesson", "x", "--column", "0", folder(), "ann", file("list.txt")},
         "pw\n",
         2,
         "--column counts from 1"},
        {"export: no such lesson",
         {"export", "--lesson", "x", folder(), "ann", file("e.csv")},
         "pw\n",
         1,
         "ann has no custom lesson 'x'"},
        {"export: both",
         {"export", "--lesson", "x", "--familiarity", folder(), "ann", file("e")},
         "pw\n",
         2,
         "expects --lesson NAME or --familiarity"},
        {"export: wrong password",
         {"export", "--familiarity", folder(), "ann", file("e")},
         "x\n",
         1,
         "log-in failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ToolRun r = lexitool(c.args, c.password);
        EXPECT_EQ(r.code, c.code);
        EXPECT_TRUE(r.err.startsWith("lexitool: ")) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.says))) << r.err.toStdString();
        EXPECT_EQ(lexitest::readBytes(knowledge()), before);
    }
    // The failed exports must not leave even an empty output file behind.
    EXPECT_FALSE(QFile::exists(file("e.csv")));
    EXPECT_FALSE(QFile::exists(file("e")));
}

TEST_F(LexitoolWordLists, AKnowledgeFileAProgramHasOpenIsNotWritten) {
    lexitest::writeBytes(file("list.txt"), "dog\n");
    const QByteArray before = lexitest::readBytes(knowledge());
    {
        // Keeps the knowledge file held by a helper process named Lexipet. While it runs, import
        // must refuse, name that program and change nothing, but export still works.
        lexitest::LockHolder lexipet;
        ASSERT_TRUE(lexipet.start(tmp.path(), "Lexipet", knowledge()));
        const ToolRun r =
            lexitool({"import", "--lesson", "x", folder(), "ann", file("list.txt")}, "pw\n");
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(r.err.contains("Lexipet")) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains("nothing was changed")) << r.err.toStdString();
        EXPECT_EQ(lexitest::readBytes(knowledge()), before);
        // Exporting only reads what was saved last.
        EXPECT_EQ(
            lexitool({"export", "--familiarity", folder(), "ann", file("f.txt")}, "pw\n").code, 0);
    }
    // A full disk while saving: the old file stays.
    {
        // Sets a file size limit one byte below the knowledge file's current size, so writing the
        // updated file cannot complete.
        lexitest::FileSizeLimit limit(before.size() - 1);
        const ToolRun r =
            lexitool({"import", "--lesson", "x", folder(), "ann", file("list.txt")}, "pw\n");
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(r.err.contains("保存用户设置数据时失败:")) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains("could not be saved; nothing was changed"));
    }
    EXPECT_EQ(lexitest::readBytes(knowledge()), before);
    // The failed save must leave no temporary file in the Word folder, hidden or not.
    EXPECT_EQ(QDir(folder() + "/Word").entryList({"*.tmp*", ".*tmp*"}, QDir::Files | QDir::Hidden),
              QStringList());
    const ToolRun ok =
        lexitool({"import", "--lesson", "x", folder(), "ann", file("list.txt")}, "pw\n");
    EXPECT_EQ(ok.code, 0) << ok.err.toStdString();
    // Outside both blocks the same import succeeds. Lesson x still takes index 4, since none of
    // the refused runs created a lesson.
    EXPECT_EQ(listLine(4), "list\t4\tSys1\t1\t3");
}

} // namespace lexitool_wordlists
