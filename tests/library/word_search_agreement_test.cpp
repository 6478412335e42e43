// The mapped readers and the sorted order file against the straightforward whole-file search,
// on random libraries; and the order file's failure cases.
#include "library/file_stamp.h"
#include "library/file_utils.h"
#include "library/library_records.h"
#include "library/rounding.h"
#include "library/word_files.h"
#include "library/word_order_file.h"
#include "library/word_search.h"
#include "tests/support/library_fixture.h"
#include "tests/support/reference_word_search.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <random>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace lexitest;

namespace {

// Headword pieces mixing lower and upper case ASCII, a space, a CJK character and an accented
// letter, so random headwords and queries often share prefixes and differ in case and script.
const QStringList kPieces{"a", "b", "A", "B", "ab", "c", " ", "词", "é"};
// Meaning pieces that overlap: 关 and 于 also occur inside 关于, and an ASCII letter is among them.
const QStringList kMeanings{"关", "于", "关于", "能", "干的", "修道院", "a"};

// Joins 0 to maxPieces pieces drawn from pieces; a count of zero gives an empty text, so empty
// queries and headwords are tested too.
QString randomText(std::mt19937& rng, const QStringList& pieces, int maxPieces) {
    QString t;
    // rng() % (maxPieces + 1) gives 0..maxPieces inclusive; with maxPieces 2 the count is 0, 1 or
    // 2.
    const int count = int(rng() % (maxPieces + 1));
    for (int i = 0; i < count; ++i)
        t += pieces[rng() % pieces.size()];
    return t;
}

// Writes a random library into a temporary folder and checks that cWordSearch returns exactly what
// the reference search returns over the same files.
class Agreement : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    // Paths of the five files of the current library; both ours and reference read through these.
    LibraryPaths lib;

    QString file(const char* name) const { return tmp.path() + "/" + name; }

    // Dense word files; main entries point at random English and Chinese records, so the
    // English and Chinese indexes have runs.
    void writeRandomLibrary(std::mt19937& rng) {
        lib = {file("mIndex.zorq"), file("eIndex.zorq"), file("cIndex.zorq"),
               file("wordEnglish.zorq"), file("wordChinese.zorq")};
        const int E = 1 + int(rng() % 120), C = 1 + int(rng() % 40), M = 1 + int(rng() % 200);
        // Slot 0 of each vector is an empty placeholder, since records are numbered from 1.
        std::vector<cWordEnglish> english(1);
        for (int k = 1; k <= E; ++k)
            english.push_back({k, randomText(rng, kPieces, 4), QStringLiteral("x%1").arg(k)});
        std::vector<cWordChinese> chinese(1);
        for (int k = 1; k <= C; ++k)
            chinese.push_back({k, randomText(rng, kMeanings, 3)});
        std::vector<cWordIndex> main(1);
        for (int k = 1; k <= M; ++k)
            main.push_back({k, 1 + int32_t(rng() % E), 1 + int32_t(rng() % C)});
        // Copies the main entries without slot 0, stable-sorts them by the chosen member and puts
        // an empty entry back in front; stability keeps entries with equal numbers in main order,
        // e.g. main 4 and main 9 both pointing at English 3 stay 4 then 9.
        auto byField = [&](int32_t cWordIndex::*field) {
            std::vector<cWordIndex> sorted(main.begin() + 1, main.end());
            std::stable_sort(sorted.begin(), sorted.end(),
                             [&](const auto& a, const auto& b) { return a.*field < b.*field; });
            sorted.insert(sorted.begin(), cWordIndex{});
            return sorted;
        };
        // Both foreign indexes are built before the trailing main entry is appended, so they never
        // contain it.
        writeBytes(lib.englishIndex, indexFile(byField(&cWordIndex::lEindex)));
        writeBytes(lib.chineseIndex, indexFile(byField(&cWordIndex::lCindex)));
        // A last main entry pointing at record 0 in both word files.
        main.push_back({M + 1, 0, 0});
        writeBytes(lib.mainIndex, indexFile(main));
        QByteArray e = englishFile(english), c = chineseFile(chinese);
        // About one trial in four cuts 0 to 99 bytes off the English file's end.
        if (rng() % 4 == 0)
            e.chop(int(rng() % 100)); // records past the end read as zeros
        writeBytes(lib.english, e);
        writeBytes(lib.chinese, c);
    }

    // Sets the mode through epEnum before the call and passes an empty second text; s may have
    // served earlier calls, which is how the warm runs are made.
    std::vector<cAWord> ours(cWordSearch& s, bool english, const QString& text, int32_t mode) {
        s.epEnum = mode;
        const auto found =
            english ? s.FindWordByEnglish(text, QString(), lib.mainIndex, lib.chineseIndex,
                                          lib.englishIndex, lib.chinese, lib.english)
                    : s.FindWordByChinese(text, QString(), lib.mainIndex, lib.chineseIndex,
                                          lib.englishIndex, lib.chinese, lib.english);
        return found.items();
    }

    std::vector<cAWord> reference(bool english, const QString& text, int32_t mode) {
        return english ? referenceEnglishSearch(lib, text, mode)
                       : referenceChineseSearch(lib, text, mode);
    }

    // Every mode for a handful of texts, on one search object (warm) and on fresh ones (cold).
    void expectAgreement(std::mt19937& rng, const std::string& where) {
        // One object reused for all 12 texts and 5 modes, so its answers must not depend on what
        // earlier calls left in it.
        cWordSearch warm;
        for (int q = 0; q < 12; ++q) {
            // q of 0, 3, 6 and 9 give Chinese queries, the other 8 give English ones.
            const bool english = q % 3 != 0;
            const QString text =
                english ? randomText(rng, kPieces, 2) : randomText(rng, kMeanings, 2);
            // Each of the five values of epEnum is checked against the reference with the same
            // value.
            for (int32_t mode = 0; mode <= 4; ++mode) {
                const auto expected = reference(english, text, mode);
                cWordSearch cold;
                ASSERT_EQ(ours(cold, english, text, mode), expected)
                    << where << (english ? " English '" : " Chinese '") << text.toStdString()
                    << "' mode " << mode;
                ASSERT_EQ(ours(warm, english, text, mode), expected) << where << " (warm)";
            }
        }
    }
};

TEST_F(Agreement, SearchesAgreeWithTheWholeFileSearch) {
    // A fixed seed makes every trial, library and query reproducible from the failure message.
    std::mt19937 rng(5);
    for (int trial = 0; trial < 30; ++trial) {
        writeRandomLibrary(rng);
        // Even trials search with order files already written; odd trials start without them and
        // leave building them to the searches.
        if (trial % 2 == 0) {
            ASSERT_TRUE(lexi::writeWordOrderFiles(lib.english, lib.chinese));
        }
        expectAgreement(rng, "trial " + std::to_string(trial));
        // Removed so the next trial's library, written at the same paths, cannot be searched with
        // this trial's order.
        QFile::remove(lexi::wordOrderPath(lib.english));
        QFile::remove(lexi::wordOrderPath(lib.chinese));
    }
}

// Gives the file a modification time one second later than it had, so a rewrite within the
// clock's resolution still counts as newer.
void touchLater(const QString& path) {
    // Keeps the access time and moves only the modification time; utimensat takes access first,
    // modification second.
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    timespec times[2] = {st.st_atim, st.st_mtim};
    times[1].tv_sec += 1;
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

TEST_F(Agreement, MissingOrderFileIsBuiltAndWrittenBeside) {
    std::mt19937 rng(9);
    writeRandomLibrary(rng);
    ASSERT_FALSE(QFile::exists(lexi::wordOrderPath(lib.english)));
    expectAgreement(rng, "missing");
    EXPECT_TRUE(QFile::exists(lexi::wordOrderPath(lib.english)));
    // The written file is accepted by the next search: not rebuilt and written again.
    const lexi::FileStamp written = lexi::stampOf(lexi::wordOrderPath(lib.english));
    cDBEnglish next;
    next.setEnglishDBFile(lib.english);
    next.FindEnglishWordInMemoryByStr("a", 1);
    EXPECT_EQ(lexi::stampOf(lexi::wordOrderPath(lib.english)), written);
}

TEST_F(Agreement, StaleOrderFileIsNotUsed) {
    // Same length, other headwords, a later time: the old order no longer orders the file.
    writeBytes(file("wordEnglish.zorq"),
               englishFile({{}, {1, "zeta", ""}, {2, "alpha", ""}, {3, "beta", ""}}));
    lib.english = file("wordEnglish.zorq");
    cDBEnglish first;
    first.setEnglishDBFile(lib.english);
    // Over zeta, alpha and beta the prefix "al" matches only alpha.
    ASSERT_EQ(first.FindEnglishWordInMemoryByStr("al", 1).size(), 1u); // writes the order
    ASSERT_TRUE(QFile::exists(lexi::wordOrderPath(lib.english)));

    // alpha, beta and alps now match "al" twice; a search still using the old order would not
    // return both.
    writeBytes(lib.english, englishFile({{}, {1, "alpha", ""}, {2, "beta", ""}, {3, "alps", ""}}));
    touchLater(lib.english);
    cDBEnglish second;
    second.setEnglishDBFile(lib.english);
    const auto found = second.FindEnglishWordInMemoryByStr("al", 1);
    // Both matches, in headword order: alpha before alps.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].sEnglish, "alpha");
    EXPECT_EQ(found[1].sEnglish, "alps");
    EXPECT_EQ(second.FindEnglishWordInMemoryByStr("beta", 0).size(), 1u);
}

TEST_F(Agreement, TruncatedOrDamagedOrderFileIsRebuilt) {
    std::mt19937 rng(13);
    writeRandomLibrary(rng);
    ASSERT_TRUE(lexi::writeWordOrderFiles(lib.english, lib.chinese));
    const QString order = lexi::wordOrderPath(lib.english);
    // The correctly built order file; every damaged case must end with these exact bytes on disk
    // again.
    const QByteArray good = readBytes(order);
    struct Damage {
        const char* what;
        QByteArray bytes;
    };
    QByteArray flipped = good, swapped = good, garbage = good;
    // Flips bit 0x40 of the byte three from the end.
    flipped[good.size() - 3] = char(flipped[good.size() - 3] ^ 0x40);
    // Two entries exchanged: a permutation still, but out of order and with a wrong checksum.
    std::swap_ranges(swapped.data() + 32, swapped.data() + 36, swapped.data() + 36);
    // Overwrites the first eight bytes.
    garbage.replace(0, 8, "NOTORDER");
    const Damage cases[] = {
        {"empty", QByteArray()},        {"truncated", good.left(good.size() - 4)},
        {"header only", good.left(32)}, {"bit flipped", flipped},
        {"entries swapped", swapped},   {"bad signature", garbage}};
    for (const Damage& d : cases) {
        writeBytes(order, d.bytes);
        expectAgreement(rng, d.what);
        // Rebuilding gives the same bytes as the first build, so the rebuilt file is compared
        // whole.
        EXPECT_EQ(readBytes(order), good) << d.what << ": rebuilt and written back";
    }
}

TEST_F(Agreement, ReadOnlyLibraryFolderWorksWithoutWriting) {
    std::mt19937 rng(17);
    writeRandomLibrary(rng);
    // Computed before the folder is made read-only; the reference search only reads.
    std::vector<std::vector<cAWord>> expected;
    for (const char* text : {"a", "ab", "b", ""})
        expected.push_back(referenceEnglishSearch(lib, text, 1));
    const QByteArray dir = QFile::encodeName(tmp.path());
    // 0555 removes write permission, so no file can be created in the folder.
    ASSERT_EQ(::chmod(dir.constData(), 0555), 0);
    // A child, as an unprivileged user when the tests run as root (root writes anywhere).
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // setgid comes before setuid because a process that has given up root can no longer change
        // its group; exit code 3 means dropping privileges failed.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(3);
        int k = 0;
        for (const char* text : {"a", "ab", "b", ""}) {
            cWordSearch s;
            if (ours(s, true, text, 1) != expected[k++])
                _exit(1);
        }
        // Exit code 2 when an order file appeared despite the read-only folder.
        _exit(QFile::exists(lexi::wordOrderPath(lib.english)) ? 2 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ::chmod(dir.constData(), 0700);
    // Fails when the child ended by a signal rather than by _exit.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: results differ, 2: the folder was written";
}

TEST_F(Agreement, RepeatedNumberThroughTheIndexIsWalkedOnce) {
    // A damaged library: every English record carries number 7, and the English index is one
    // run of 7 over 200 000 main entries. Each of the 50 000 matches leads to that run; walking
    // it per match would take hours.
    constexpr int kMatches = 50000, kRun = 200000;
    // English records are 62 bytes each; record 0 stays all zero.
    QByteArray english(62 * (kMatches + 1), '\0');
    for (int k = 1; k <= kMatches; ++k) {
        char* r = english.data() + 62 * k;
        lexi::writeEnglishRecord(r, {7, QStringLiteral("w%1").arg(k), QString()});
    }
    lib = {file("mIndex.zorq"), file("eIndex.zorq"), file("cIndex.zorq"), file("wordEnglish.zorq"),
           file("wordChinese.zorq")};
    writeBytes(lib.english, english);
    writeBytes(lib.chinese, chineseFile({{}, {1, "词"}}));
    std::vector<cWordIndex> run(1);
    // Every English index entry points at record 7 and Chinese record 1; the main and Chinese
    // indexes hold only their placeholder.
    for (int k = 1; k <= kRun; ++k)
        run.push_back({k, 7, 1});
    writeBytes(lib.englishIndex, indexFile(run));
    writeBytes(lib.chineseIndex, indexFile({{}}));
    writeBytes(lib.mainIndex, indexFile({{}}));
    cWordSearch s;
    const auto found = ours(s, true, "w", 1);
    // One word per entry of the run, 200 000 in all, although 50 000 headwords match "w".
    ASSERT_EQ(found.size(), size_t(kRun));
    // Main number 1, English number 7, Chinese 1, headword w1, empty phonetic and meaning 词 from
    // Chinese record 1.
    EXPECT_EQ(found.front(), (cAWord{1, 7, 1, "w1", "", "词"}));
    EXPECT_EQ(found.back().lIndex, kRun);
    EXPECT_EQ(found.back().sEnglish, "w1") << "every main entry comes with the first match";
}

} // namespace
