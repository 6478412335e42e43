// The library commands as a maintainer runs them: what does not exist is an error.
#include "library/system_catalogue.h"
#include "tests/support/exfat_mount.h"
#include "tests/support/library_fixture.h"
#include "tests/tools/small_ecdict.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSize>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <sys/stat.h>

namespace {

// The outcome of one run; code stays -1 when the process crashed or did not finish.
struct ToolRun {
    int code = -1;
    QString out;
    QString err;
};

// Runs the built tool with the given arguments and environment and waits up to a minute. A timeout
// fails the test but still returns the result, so the caller goes on.
ToolRun lexitool(const QStringList& args,
                 const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(LEXITOOL_PATH, args);
    // Standard input is closed at once, so a command that reads it meets end of file instead of
    // waiting.
    p.closeWriteChannel();
    EXPECT_TRUE(p.waitForFinished(60000)) << args.join(' ').toStdString();
    // A crash reports -1, so it can never pass for one of the tool's exit codes 0, 1 or 2.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// ECDICT's columns and the builder tests' rows.
const QByteArray kCsv = QByteArray(lexitest::kEcdictHeader) + lexitest::kSmallEcdictRows;

// A program folder whose Word folder lexitool built from the CSV above.
class LexitoolProgram : public ::testing::Test {
protected:
    // Each test gets a fresh library: the CSV is written, the output folder made first, and the
    // build's summary and its note about a skipped row checked.
    void SetUp() override {
        lexitest::writeBytes(csv(), kCsv);
        ASSERT_TRUE(QDir().mkpath(word()));
        const ToolRun built = lexitool({"build-library", "--source", csv(), "--out", word()});
        ASSERT_EQ(built.code, 0) << built.err.toStdString();
        // 8 rows were read and 6 words kept, so two rows were skipped, which the strict build
        // below counts.
        EXPECT_EQ(built.out, "8 rows, 6 words, 5 meanings, 3 lessons, 5 word forms\n");
        EXPECT_TRUE(built.err.contains("skipped supercalifragilisticexpialidocious"))
            << built.err.toStdString();
    }
    QString csv() const { return tmp.path() + "/words.csv"; }
    QString word() const { return tmp.path() + "/prog/Word"; }

    QTemporaryDir tmp;
};

TEST_F(LexitoolProgram, BuildLibraryWritesTheSevenFilesOrRefuses) {
    // The listing is sorted by name, so this order is fixed, and any other file in the folder
    // fails the test.
    EXPECT_EQ(QDir(word()).entryList(QDir::Files, QDir::Name),
              (QStringList{"Lesson.zorq", "LessonMap.zorq", "cIndex.zorq", "eIndex.zorq",
                           "mIndex.zorq", "wordChinese.zorq", "wordChinese.zorq.order",
                           "wordEnglish.zorq", "wordEnglish.zorq.order", "wordForms.zorq"}));
    // Six words and the placeholders: English records 0..6, the main index 0..7.
    EXPECT_EQ(lexitest::readBytes(word() + "/wordEnglish.zorq").size(), 7 * 62);
    // Seven 62-byte records make 434 bytes; eight 12-byte records make 96.
    EXPECT_EQ(lexitest::readBytes(word() + "/mIndex.zorq").size(), 8 * 12);

    // Strict: the skipped rows would move the numbers after them; nothing is written.
    ASSERT_TRUE(QDir().mkpath(tmp.path() + "/strict"));
    const ToolRun strict =
        lexitool({"build-library", "--source", csv(), "--out", tmp.path() + "/strict", "--strict"});
    EXPECT_EQ(strict.code, 1);
    EXPECT_TRUE(strict.err.contains("lexitool: 2 rows skipped")) << strict.err.toStdString();
    // The strict build leaves its output folder empty rather than writing part of a library.
    EXPECT_TRUE(QDir(tmp.path() + "/strict").isEmpty());
    // A source file that does not exist is a failure to read, code 1, not a usage error.
    const ToolRun missing =
        lexitool({"build-library", "--source", tmp.path() + "/none.csv", "--out", word()});
    EXPECT_EQ(missing.code, 1);
    EXPECT_TRUE(missing.err.startsWith("lexitool: cannot read ")) << missing.err.toStdString();
}

TEST_F(LexitoolProgram, LessonsAndOneLesson) {
    // The books with words in book order, each one lesson; 中考 holds about, dog and able.
    const ToolRun lessons = lexitool({"lessons", word()});
    ASSERT_EQ(lessons.code, 0) << lessons.err.toStdString();
    // Tab-separated lines, one per lesson, in lesson number order.
    EXPECT_EQ(lessons.out, "1\t中考\t第1课/共1课 (1-3)\n"
                           "2\t大学英语四级\t第1课/共1课 (1-1)\n"
                           "3\tGRE\t第1课/共1课 (1-1)\n");
    // Most frequent first. Rows kept are numbered 1..6 (able, about, abbey, rarely, seldom,
    // dog); rarely and seldom share Chinese record 4, so dog's meaning is record 5.
    const ToolRun lesson = lexitool({"lesson", word(), "1"});
    ASSERT_EQ(lesson.code, 0) << lesson.err.toStdString();
    // Columns: main, English and Chinese number, headword, transcription, meaning.
    EXPECT_EQ(lesson.out, "2\t2\t2\tabout\t3'baut\t关于, 大约 (prep.); 到处 (adv.)\n"
                          "6\t6\t5\tdog\td 6g\t狗 (n.)\n"
                          "1\t1\t1\table\t'eibl\t能干的 (a.)\n");

    // The library lies under prog/Word, not in the temporary folder given here.
    const ToolRun none = lexitool({"lessons", tmp.path()});
    EXPECT_EQ(none.code, 1);
    EXPECT_EQ(none.err, "lexitool: no Lesson.zorq in " + tmp.path() + "\n");
    EXPECT_TRUE(none.out.isEmpty());
    // A missing DIR is a usage error, code 2, not a failure to read.
    EXPECT_EQ(lexitool({"lessons"}).code, 2);
}

TEST_F(LexitoolProgram, SearchByEitherLanguage) {
    // Upper-case AB still finds the lower-case headwords, in main number order.
    const ToolRun english = lexitool({"search", word(), "--english", "AB"});
    ASSERT_EQ(english.code, 0) << english.err.toStdString();
    EXPECT_EQ(english.out, "1\t1\t1\table\t'eibl\t能干的 (a.)\n"
                           "2\t2\t2\tabout\t3'baut\t关于, 大约 (prep.); 到处 (adv.)\n"
                           "3\t3\t3\tabbey\t'5bi\t修道院 (n.)\n");
    // Mode 0 is exact equality, so the full meaning text with its part of speech is given; both
    // words sharing Chinese record 4 come back.
    const ToolRun chinese = lexitool({"search", word(), "--chinese", "很少 (adv.)", "--mode", "0"});
    ASSERT_EQ(chinese.code, 0) << chinese.err.toStdString();
    EXPECT_EQ(chinese.out, "4\t4\t4\trarely\t'r4li\t很少 (adv.)\n"
                           "5\t5\t4\tseldom\t'seld3m\t很少 (adv.)\n");
    // No match is a success with empty output, unlike the missing library below.
    const ToolRun nothing = lexitool({"search", word(), "--english", "zebra"});
    EXPECT_EQ(nothing.code, 0);
    EXPECT_TRUE(nothing.out.isEmpty());

    const ToolRun badMode = lexitool({"search", word(), "--english", "a", "--mode", "7"});
    EXPECT_EQ(badMode.code, 2);
    EXPECT_TRUE(badMode.err.startsWith("lexitool: --mode must be 0, 1, 2 or 3"))
        << badMode.err.toStdString();
    EXPECT_TRUE(badMode.out.isEmpty());
    const ToolRun noFolder = lexitool({"search", tmp.path() + "/none", "--english", "a"});
    EXPECT_EQ(noFolder.code, 1);
    EXPECT_EQ(noFolder.err, "lexitool: no library folder at " + tmp.path() + "/none\n");
    // A folder without a library: said so, not an empty answer.
    ASSERT_TRUE(QDir().mkpath(tmp.path() + "/empty"));
    const ToolRun empty = lexitool({"search", tmp.path() + "/empty", "--english", "ab"});
    EXPECT_EQ(empty.code, 1);
    // All five search files are named, in this fixed order; the lesson files are not among them.
    EXPECT_EQ(empty.err, "lexitool: no word library in " + tmp.path() +
                             "/empty (missing wordEnglish.zorq, wordChinese.zorq, mIndex.zorq, "
                             "eIndex.zorq, cIndex.zorq)\n");
    EXPECT_TRUE(empty.out.isEmpty());
    // With only the Chinese index gone, just that file is named.
    QFile::remove(word() + "/cIndex.zorq");
    const ToolRun oneGone = lexitool({"search", word(), "--chinese", "关于"});
    EXPECT_EQ(oneGone.code, 1);
    EXPECT_EQ(oneGone.err, "lexitool: no word library in " + word() + " (missing cIndex.zorq)\n");
}

// A library on a stick (exFAT: the change time follows the modification time), a word file
// edited in place with its time put back: the searches of a later run must see the edit, so
// no remembered order check may speak for the files there.
TEST_F(LexitoolProgram, AWordFileEditedOnAStickWithItsTimePutBackIsSearchedAsItIs) {
    // Where exFAT cannot be mounted, the test is skipped with the reason.
    lexitest::ExfatMount stick(tmp.path());
    if (!stick.mounted())
        GTEST_SKIP() << stick.reason().toStdString();
    const QString library = stick.path() + "/Word";
    ASSERT_TRUE(QDir().mkpath(library));
    const QByteArray english = QFile::encodeName(library + "/wordEnglish.zorq");
    // Files that have lain on the stick for days, as a learner's have.
    const timespec old[2] = {{::time(nullptr) - 2 * 86400, 0}, {::time(nullptr) - 2 * 86400, 0}};
    // Each copy gets access and modification times two days old.
    for (const QString& name : QDir(word()).entryList(QDir::Files)) {
        ASSERT_TRUE(QFile::copy(word() + "/" + name, library + "/" + name));
        ASSERT_EQ(
            ::utimensat(AT_FDCWD, QFile::encodeName(library + "/" + name).constData(), old, 0), 0);
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // A cache folder inside the test's temporary folder, shared by every run below, so anything
    // one run leaves there is seen by the next.
    env.insert("XDG_CACHE_HOME", tmp.path() + "/cache");
    // Two runs before the edit, so the second starts with what the first left in the cache.
    for (int run = 0; run < 2; ++run) {
        const ToolRun ab = lexitool({"search", library, "--english", "ab"}, env);
        ASSERT_EQ(ab.code, 0) << ab.err.toStdString();
        // Three headwords start with ab before the edit: able, about, abbey.
        EXPECT_EQ(ab.out.count('\n'), 3);
    }
    // "abbey" (English record 3) becomes "zebra" in place, the file's times put back.
    struct stat before {};
    ASSERT_EQ(::stat(english.constData(), &before), 0);
    {
        QFile f(library + "/wordEnglish.zorq");
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // Record 3 starts at 3 * 62 = 186; its headword field starts 4 bytes in, at 190, after the
        // number.
        ASSERT_TRUE(f.seek(3 * 62 + 4));
        // Padded with spaces to the field's 30 bytes; the expected output shows the spaces
        // trimmed.
        ASSERT_EQ(f.write(QByteArray("zebra").leftJustified(30, ' ')), 30);
    }
    // The old access and modification times are restored, and on exFAT the change time follows, so
    // size and times match the earlier runs.
    const timespec back[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, english.constData(), back, 0), 0);

    const ToolRun zebra = lexitool({"search", library, "--english", "zebra"}, env);
    ASSERT_EQ(zebra.code, 0) << zebra.err.toStdString();
    // The numbers, transcription and meaning stay abbey's; only the headword changed.
    EXPECT_EQ(zebra.out, "3\t3\t3\tzebra\t'5bi\t修道院 (n.)\n");
    // abbey no longer starts with ab, so two lines remain.
    const ToolRun ab = lexitool({"search", library, "--english", "ab"}, env);
    EXPECT_EQ(ab.out, "1\t1\t1\table\t'eibl\t能干的 (a.)\n"
                      "2\t2\t2\tabout\t3'baut\t关于, 大约 (prep.); 到处 (adv.)\n");
}

TEST_F(LexitoolProgram, CatalogueShowsTheLibraryItResolvesAndItsUsers) {
    const QString catalogue = word() + "/System.mdb";
    // The catalogue is created inside Word, with one account whose knowledge file lies beside it.
    cUser user(tmp.path() + "/prog");
    ASSERT_TRUE(user.CreateDocument(catalogue)) << user.lastError().toStdString();
    lexitest::writeBytes(word() + "/annLibrary.know", "x");
    ASSERT_EQ(user.AddUserCountFile("ann", word() + "/annLibrary.know", "ABC", "DEF"), 1);
    ASSERT_TRUE(user.Save());

    // Each library file is listed by role with its resolved path, then an empty user-library path,
    // then one line per user.
    const ToolRun r = lexitool({"catalogue", catalogue});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QString w = word() + "/";
    EXPECT_EQ(r.out, "chinese\t" + w + "wordChinese.zorq\n" + "english\t" + w +
                         "wordEnglish.zorq\n" + "main-index\t" + w + "mIndex.zorq\n" +
                         "english-index\t" + w + "eIndex.zorq\n" + "chinese-index\t" + w +
                         "cIndex.zorq\n" + "lessons\t" + w + "Lesson.zorq\n" + "lesson-map\t" + w +
                         "LessonMap.zorq\n" + "user-library\t\n" + "user\t1\t1\tann\t" + w +
                         "annLibrary.know\n");

    const ToolRun missing = lexitool({"catalogue", tmp.path() + "/none.mdb"});
    EXPECT_EQ(missing.code, 1);
    // A missing catalogue is a plain error, code 1, naming the path given.
    EXPECT_EQ(missing.err, "lexitool: no catalogue at " + tmp.path() + "/none.mdb\n");
    EXPECT_TRUE(missing.out.isEmpty());
}

// The picture's size from its PNG header (IHDR: width and height, big-endian, at 16 and 20).
QSize pngSize(const QByteArray& png) {
    // Fewer than 24 bytes, or a start other than the signature's first four bytes, gives an
    // invalid QSize.
    if (png.size() < 24 || !png.startsWith("\x89PNG"))
        return {};
    const auto be = [&](int at) {
        return int(uint8_t(png[at]) << 24 | uint8_t(png[at + 1]) << 16 | uint8_t(png[at + 2]) << 8 |
                   uint8_t(png[at + 3]));
    };
    return QSize(be(16), be(20));
}

TEST(LexitoolPron, DrawsTheGlyphsAndSaysWhere) {
    QTemporaryDir tmp;
    const QString png = tmp.path() + "/p.png";
    // Each output line holds the text, a glyph number, its x offset and its width in twips; the
    // offsets are running sums of the widths: 0, 90, 250, 390, 500.
    const ToolRun r = lexitool({"pron", "[5pl]", "d6", "--png", png});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // "[5pl]": [ 90, 5 160, p 140, l 110, ] 90 twips; "d6" is the one dʒ glyph.
    EXPECT_EQ(r.out, "[5pl]\t105\t0\t90\n[5pl]\t10004\t90\t160\n[5pl]\t10013\t250\t140\n"
                     "[5pl]\t10036\t390\t110\n[5pl]\t106\t500\t90\n"
                     "d6\t10044\t0\t190\n");
    // 590 twips wide: 39.3 pixels, so 40; two rows of 22 pixels.
    EXPECT_EQ(pngSize(lexitest::readBytes(png)), QSize(40, 44));

    // 5 is one below the allowed 6..200, so it is refused as a usage error.
    const ToolRun low = lexitool({"pron", "[5pl]", "--png", png, "--height", "5"});
    EXPECT_EQ(low.code, 2);
    EXPECT_TRUE(low.err.startsWith("lexitool: --height must be a whole number 6 to 200"))
        << low.err.toStdString();
    // The folder no does not exist, so the write fails with code 1 and the reason text.
    const ToolRun nowhere = lexitool({"pron", "[5pl]", "--png", tmp.path() + "/no/p.png"});
    EXPECT_EQ(nowhere.code, 1);
    EXPECT_EQ(nowhere.err, "lexitool: cannot write " + tmp.path() + "/no/p.png: 文件不存在\n");
    EXPECT_TRUE(nowhere.out.isEmpty());
}

// A picture that does not fit: the command fails with the reason, and no cut picture is left
// (nor the old one damaged).
TEST(LexitoolPron, AFullDiskFailsWithTheReasonAndLeavesNoCutPicture) {
    QTemporaryDir tmp;
    // About 40 KB of PNG.
    const QStringList big{"pron",        "[5pl][5pl][5pl][5pl][5pl][5pl]",
                          "d6d6d6d6",    "ab'cdefg",
                          "[5pl]3'baut", "--scale",
                          "8",           "--height",
                          "60"};
    // One way to fail a write: the case's name, its folder, and the reason text the error must end
    // with.
    struct Case {
        const char* name;
        QString folder;
        const char* reason;
    };
    std::vector<Case> cases;
    // The file size limit a quota sets, for anyone.
    cases.push_back({"file size limit", tmp.path() + "/limited", "文件太大"});
    // A really full disk: a small memory file system, where root may mount one.
    const QString full = tmp.path() + "/full";
    QDir().mkpath(full);
    QProcess mount;
    // A 32 KiB tmpfs, smaller than the roughly 40 KB picture. Mounting needs the rights to mount,
    // so where those are lacking the case is left out.
    mount.start("mount", {"-t", "tmpfs", "-o", "size=32k", "tmpfs", full});
    const bool mounted = mount.waitForFinished(10000) && mount.exitCode() == 0;
    if (mounted)
        cases.push_back({"full disk", full, "磁盘空间不足"});
    else
        std::printf("the full disk case is skipped: no tmpfs can be mounted here\n");
    // Each case starts from an old picture at the target, which a failed write must leave as it
    // was.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir().mkpath(c.folder);
        const QString png = c.folder + "/p.png";
        lexitest::writeBytes(png, "old picture");
        ToolRun r;
        {
            // The limit object lives only within this block, around the one run of the tool, and
            // only for the limit case; its 16 KiB is below the picture's size.
            std::optional<lexitest::FileSizeLimit> limit;
            if (QString(c.name) == "file size limit")
                limit.emplace(16 * 1024);
            r = lexitool(big + QStringList{"--png", png});
        }
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.err, "lexitool: cannot write " + png + ": " + c.reason + "\n")
            << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_EQ(lexitest::readBytes(png), "old picture");
        // Hidden files are listed too, so any temporary file left beside p.png fails the test.
        EXPECT_EQ(QDir(c.folder).entryList(QDir::Files | QDir::Hidden), QStringList{"p.png"});
    }
    // Unmounted before QTemporaryDir removes the folder.
    if (mounted)
        QProcess::execute("umount", {full});
}

TEST(LexitoolLibrary, ALessonThatDoesNotExistIsAnError) {
    QTemporaryDir tmp;
    const lexitest::DenseLibrary lib =
        lexitest::writeDenseLibrary(tmp.path(), 3, {{}, {1, 1}, {2, 1}, {3, 2}});
    lexitest::writeBytes(
        lib.lessons(), lexitest::lessonFile({{}, {1, "第一课", "初级", 1, 1}, {2, "", "", 0, 0}}));
    // Runs the lesson command on the temporary folder with a 20-second limit and returns the exit
    // code, standard output and standard error.
    const auto run = [&](const QString& id) {
        QProcess p;
        p.start(LEXITOOL_PATH, {"lesson", tmp.path(), id});
        EXPECT_TRUE(p.waitForFinished(20000));
        return std::make_tuple(p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                               QString::fromUtf8(p.readAllStandardError()));
    };
    const auto [okCode, okOut, okErr] = run("1");
    EXPECT_EQ(okCode, 0) << okErr.toStdString();
    EXPECT_EQ(okOut.count('\n'), 2);
    // 0 and 9 are in no catalogue; 2 is an entry without a group, which is no lesson.
    for (const char* id : {"0", "9", "2"}) {
        const auto [code, out, err] = run(id);
        EXPECT_EQ(code, 1) << id;
        EXPECT_TRUE(out.isEmpty()) << id;
        // Every lesson id that is not a lesson gets the same message start and code 1, not a usage
        // error.
        EXPECT_TRUE(err.startsWith("lexitool: no lesson ")) << err.toStdString();
    }
}

// lexitool's argument handling, the same for every command: what a command cannot use is refused
// with exit code 2, the reason and the command's usage line, before anything is read or written;
// --help or -h before "--" prints the usage.
TEST(LexitoolArguments, WhatACommandCannotUseIsRefusedWithItsUsage) {
    QTemporaryDir tmp;
    const QString d = tmp.path(); // exists; nothing in it is ever read by a refused command
    struct Case {
        QStringList args;
        QString reason;
        QString usage; // the first line of the command's usage
    };
    const QString lessons = "lexitool lessons DIR";
    const QString lesson = "lexitool lesson DIR ID";
    const QString search = "lexitool search DIR --english TEXT|--chinese TEXT [--mode 0-3]";
    const QString users = "lexitool users CATALOGUE";
    const QString userAdd = "lexitool user-add [--] PROGRAMFOLDER NAME";
    const QString knowledge = "lexitool knowledge FILE";
    const QString catalogue = "lexitool catalogue FILE";
    const QString import =
        "lexitool import --lesson NAME [--format F] [--column C] [--not-found FILE] [--]";
    const QString exportUsage =
        "lexitool export (--lesson NAME | --familiarity) [--format csv|flashcard] [--]";
    const QString review = "lexitool review [--date YYYY-MM-DD] [--] PROGRAMFOLDER NAME";
    const QString build = "lexitool build-library --source CSV --out DIR [--strict]";
    const QString pron = "lexitool pron TEXT... --png FILE [--height PX] [--scale N]";
    // Too few and too many positional arguments both give the same expects message, and giving
    // both --english and --chinese is refused like giving neither.
    const Case cases[] = {
        {{"lessons"}, "expects DIR", lessons},
        {{"lessons", d, d}, "expects DIR", lessons},
        {{"lessons", "--deep", d}, "unknown option --deep", lessons},
        {{"lesson", d}, "expects DIR ID", lesson},
        {{"lesson", d, "one"}, "ID must be a whole number", lesson},
        {{"search", d}, "expects DIR and one of --english, --chinese", search},
        {{"search", d, "--english", "a", "--chinese", "b"},
         "expects DIR and one of --english, --chinese",
         search},
        {{"search", d, "--english"}, "option --english needs a value", search},
        {{"search", d, "--english", "a", "--mode", "4"}, "--mode must be 0, 1, 2 or 3", search},
        {{"search", d, "--english", "a", "--mode", "x"}, "--mode must be 0, 1, 2 or 3", search},
        {{"users"}, "expects CATALOGUE", users},
        {{"user-add", d}, "expects PROGRAMFOLDER NAME", userAdd},
        {{"user-add", d, "ann", "--force"}, "unknown option --force", userAdd},
        {{"knowledge"}, "expects FILE", knowledge},
        {{"catalogue", d, d}, "expects FILE", catalogue},
        {{"import", d, "ann", d + "/l.txt"},
         "expects --lesson NAME PROGRAMFOLDER USER LIST",
         import},
        {{"import", "--lesson", "L", d, "ann"},
         "expects --lesson NAME PROGRAMFOLDER USER LIST",
         import},
        {{"import", "--lesson", "L", "--format", "xml", d, "ann", d + "/l.txt"},
         "--format must be auto, text, csv, tsv or flashcard",
         import},
        {{"import", "--lesson", "L", "--column", "0", d, "ann", d + "/l.txt"},
         "--column counts from 1",
         import},
        {{"export", d, "ann", d + "/out.csv"},
         "expects --lesson NAME or --familiarity, PROGRAMFOLDER USER FILE",
         exportUsage},
        {{"export", "--lesson", "L", "--familiarity", d, "ann", d + "/out.csv"},
         "expects --lesson NAME or --familiarity, PROGRAMFOLDER USER FILE",
         exportUsage},
        {{"export", "--familiarity", "--format", "pdf", d, "ann", d + "/out.csv"},
         "--format must be csv or flashcard",
         exportUsage},
        {{"review", d}, "expects PROGRAMFOLDER NAME", review},
        {{"review", "--date", "2024-13-01", d, "ann"}, "--date expects YYYY-MM-DD", review},
        {{"build-library", "--source", d + "/w.csv"}, "expects --source CSV --out DIR", build},
        {{"build-library", "--source", d + "/w.csv", "--out", d, "more"},
         "expects --source CSV --out DIR",
         build},
        {{"pron", "--png", d + "/p.png"}, "expects TEXT... --png FILE", pron},
        {{"pron", "[5pl]"}, "expects TEXT... --png FILE", pron},
        {{"pron", "[5pl]", "--png"}, "option --png needs a value", pron},
        {{"pron", "[5pl]", "--png", d + "/p.png", "--scale", "17"},
         "--scale must be a whole number 1 to 16",
         pron},
        {{"pron", "[5pl]", "--png", d + "/p.png", "--height", "tall"},
         "--height must be a whole number 6 to 200",
         pron},
    };
    // All started at once: each is a refusal before any work, and the cores share them.
    std::vector<std::unique_ptr<QProcess>> runs;
    for (const Case& c : cases) {
        runs.push_back(std::make_unique<QProcess>());
        runs.back()->start(LEXITOOL_PATH, c.args);
        // Standard input is closed so that no refusal waits on it.
        runs.back()->closeWriteChannel();
    }
    // Waited on in case order. An assertion failure here ends the test, and the remaining QProcess
    // objects are destroyed with the vector.
    for (size_t i = 0; i < runs.size(); ++i) {
        const Case& c = cases[i];
        QProcess& run = *runs[i];
        const std::string what = c.args.join(' ').toStdString();
        ASSERT_TRUE(run.waitForFinished(60000)) << what;
        // Checked apart from the code, since exitCode alone does not show a crash.
        EXPECT_EQ(run.exitStatus(), QProcess::NormalExit) << what;
        EXPECT_EQ(run.exitCode(), 2) << what;
        // Standard error must be exactly the reason line and the usage line, nothing more.
        EXPECT_EQ(QString::fromUtf8(run.readAllStandardError()),
                  "lexitool: " + c.reason + "\nusage: " + c.usage + "\n")
            << what;
        EXPECT_TRUE(run.readAllStandardOutput().isEmpty()) << what;
    }
    // Nothing, hidden files included, appears in d, though several cases name files inside it.
    EXPECT_EQ(QDir(d).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList())
        << "a refused command writes nothing";
}

TEST(LexitoolArguments, HelpBeforeTheEndOfOptionsPrintsTheUsage) {
    // Each help flag follows a positional argument, so help is honoured wherever it stands before
    // --.
    const std::pair<const char*, const char*> asked[] = {
        {"lessons", "--help"}, {"import", "-h"}, {"review", "--help"}, {"pron", "-h"}};
    for (const auto& [command, help] : asked) {
        const ToolRun r = lexitool({command, "x", help});
        EXPECT_EQ(r.code, 0) << command;
        EXPECT_TRUE(r.out.startsWith(QString("lexitool ") + command + " "))
            << command << ": " << r.out.toStdString();
        // A blank line shows that the full usage text was printed, not just the single line a
        // refusal shows.
        EXPECT_TRUE(r.out.contains("\n\n")) << "the whole usage, not its first line";
        EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    }
    // After "--" it is an argument like any other: here one too many.
    const ToolRun r = lexitool({"lessons", "--", "x", "-h"});
    // Here -h counts as a second DIR, so the command is refused with code 2 and its usage line.
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err, "lexitool: expects DIR\nusage: lexitool lessons DIR\n");

    const ToolRun overview = lexitool({"--help"});
    EXPECT_EQ(overview.code, 0);
    EXPECT_TRUE(overview.out.startsWith("usage: lexitool COMMAND [ARGS]\n"));
    // With no command the overview goes to standard output, as for --help, but the exit code is 2.
    const ToolRun none = lexitool({});
    EXPECT_EQ(none.code, 2);
    EXPECT_EQ(none.out, overview.out);
    const ToolRun unknown = lexitool({"frobnicate"});
    EXPECT_EQ(unknown.code, 2);
    // An unknown command points to --help instead of printing a usage line.
    EXPECT_EQ(unknown.err, "lexitool: unknown command 'frobnicate' (see lexitool --help)\n");
}

TEST(LexitoolAccounts, UserAddNamesTheDataFolderAtFault) {
    // An installed layout: no Word folder beside the program, the library in the shared data
    // folder. What is missing is the account's own data folder, never the program's Word.
    QTemporaryDir tmp;
    ASSERT_TRUE(QDir().mkpath(tmp.path() + "/prefix/bin"));
    // LEXI_BIN_TO_DATA leads from the bin folder to the shared data folder, where the library's
    // Word folder is made.
    ASSERT_TRUE(
        QDir().mkpath(QDir(tmp.path() + "/prefix/bin").filePath(LEXI_BIN_TO_DATA) + "/Word"));
    lexitest::writeBytes(tmp.path() + "/not-a-folder", "x");
    struct Case {
        const char* what;
        QStringList env; // NAME=value; HOME and XDG_DATA_HOME are unset unless given
        // The text the error must contain. In the last case HOME is a plain file, so the data
        // folder under it cannot be made.
        QString says;
    } cases[] = {
        {"no HOME, relative XDG_DATA_HOME",
         {"XDG_DATA_HOME=rel"},
         "no data folder for this account"},
        {"no HOME, empty XDG_DATA_HOME", {"XDG_DATA_HOME="}, "no data folder for this account"},
        {"relative HOME", {"HOME=home"}, "no data folder for this account"},
        {"data folder under a file",
         {"HOME=" + tmp.path() + "/not-a-folder"},
         "cannot make the folder " + tmp.path() + "/not-a-folder/.local/share/lexipet/Word"},
    };
    for (const Case& c : cases) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Both are removed first, so each case sees exactly the variables it lists.
        env.remove("HOME");
        env.remove("XDG_DATA_HOME");
        // Split at the first '=': XDG_DATA_HOME= sets an empty value, which still counts as given.
        for (const QString& e : c.env)
            env.insert(e.section('=', 0, 0), e.section('=', 1));
        QProcess p;
        p.setProcessEnvironment(env);
        // The working folder is tmp, so a relative data folder such as rel or home would be
        // created there; the listing below rules that out.
        p.setWorkingDirectory(tmp.path());
        p.start(LEXITOOL_PATH, {"user-add", tmp.path() + "/prefix/bin", "eve"});
        p.closeWriteChannel();
        ASSERT_TRUE(p.waitForFinished(20000)) << c.what;
        const QString err = QString::fromUtf8(p.readAllStandardError());
        EXPECT_EQ(p.exitCode(), 1) << c.what;
        EXPECT_TRUE(err.contains(c.says)) << c.what << ": " << err.toStdString();
        // The program's own Word folder is never blamed, even though none lies beside bin.
        EXPECT_FALSE(err.contains("no Word folder")) << c.what;
        // Nothing written under the current folder or beside the program.
        EXPECT_EQ(QDir(tmp.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                  (QStringList{"not-a-folder", "prefix"}))
            << c.what;
        EXPECT_FALSE(QFile::exists(tmp.path() + "/prefix/bin/Word")) << c.what;
    }
}

} // namespace
