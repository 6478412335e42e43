// `lexitool review` as a maintainer runs it, in the learners' time zone: today's and the next
// days' counts are the store's own, an account without review is an error, a damaged
// database gives its reason and stays as it was.
#include "knowledge/account_rules.h"
#include "library/system_catalogue.h"
#include "tests/review/review_fixture.h"
#include "tests/support/library_fixture.h"

#include <QDate>
#include <QProcess>
#include <QProcessEnvironment>

using namespace lexitest;

namespace {

// Exit code, standard output as non-empty lines, and standard error of one run; -1 when the tool
// did not exit normally.
struct ToolRun {
    int code = -1;
    QStringList lines;
    QString err;
};

// Runs the tool at LEXITOOL_PATH in a UTC+8 zone with stdin closed, waiting up to 60 seconds.
ToolRun lexitool(const QStringList& args) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TZ"), QStringLiteral("CST-8")); // UTC+8, no daylight saving
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(LEXITOOL_PATH), args);
    p.closeWriteChannel();
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts),
            QString::fromUtf8(p.readAllStandardError())};
}

class LexitoolReview : public ::testing::Test {
protected:
    // Builds a program folder with a Word subfolder, the manager library, a System.mdb catalogue
    // and the account ann, keeping ann's knowledge file for the store.
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(word()));
        writeManagerLibrary(word());
        ASSERT_TRUE(catalogue.CreateDocument(word() + "/System.mdb"));
        const lexi::AccountResult r = lexi::addUserAccount(catalogue, "ann", "pw");
        ASSERT_TRUE(r.ok()) << r.message.toStdString();
        knowledgeFile = r.knowledgeFile;
    }
    QString program() const { return tmp.path() + "/prog"; }
    QString word() const { return program() + "/Word"; }

    QTemporaryDir tmp;
    cUser catalogue{tmp.path() + "/prog"};
    QString knowledgeFile;
    // Every store in these tests reads time from this clock, set in the kChina zone.
    std::shared_ptr<SetClock> clock = std::make_shared<SetClock>(kStart, kChina);
};

TEST_F(LexitoolReview, PrintsTodayTheNextSevenDaysAndTotals) {
    // Listing kept to show that asking about an account without review creates no file.
    const QStringList before = QDir(word()).entryList(QDir::Files | QDir::Hidden);
    ToolRun off = lexitool({"review", program(), "ann"});
    EXPECT_EQ(off.code, 1);
    EXPECT_TRUE(off.err.contains("review was never switched on for ann")) << off.err.toStdString();
    EXPECT_EQ(QDir(word()).entryList(QDir::Files | QDir::Hidden), before) << "nothing created";
    // An unknown account is also exit code 1, while a date with an impossible month is a usage
    // error with code 2.
    EXPECT_EQ(lexitool({"review", program(), "bob"}).code, 1);
    EXPECT_EQ(lexitool({"review", "--date", "2024-13-01", program(), "ann"}).code, 2);

    std::vector<FamiliarWord> familiar;
    // Familiarity 1 + w % 3: word 1 gets 2, word 2 gets 3, word 3 gets 1.
    for (int32_t w = 1; w <= 60; ++w)
        familiar.push_back({w, 1 + w % 3});
    {
        ReviewStore::Opened o = ReviewStore::enable(knowledgeFile, familiar, clock,
                                                    {true, 0.9, 6, 200, QStringLiteral("初级")});
        ASSERT_TRUE(o.store) << o.error.message.toStdString();
        // Three words graded Again, a minute apart, beside the sixty seeded ones.
        for (int32_t w : {70, 71, 72}) {
            clock->advance(60'000);
            ASSERT_TRUE(o.store->recordGrade(w, w, Grade::Again, Source::StudyWindow).ok());
        }
    }
    // What the store itself says at noon of each day asked for.
    for (const int offset : {0, 3}) {
        const QDate date = QDate(2024, 3, 10).addDays(offset);
        // Three hours after kStart each day, so the store and the tool answer about the same day.
        clock->set(kStart + offset * 24 * kHour + 3 * kHour); // 12:00 at UTC+8
        ReviewStore::Opened o = ReviewStore::open(knowledgeFile, clock);
        ASSERT_TRUE(o.store);
        // The expected lines come from the store's own countsToday and dueForecast(8): index 0 of
        // the forecast is today, indexes 1 to 7 the days printed after it.
        const TodayCounts today =
            o.store->countsToday(loadBookWords(libraryPaths(catalogue), QStringLiteral("初级")));
        const std::vector<DayCount> days = o.store->dueForecast(8);
        QStringList expected{"settings\ton\t0.90\t6\t200\t初级",
                             QStringLiteral("today\t%1\t%2\t%3\t%4")
                                 .arg(date.toString(Qt::ISODate))
                                 .arg(today.due)
                                 .arg(today.dueAll)
                                 .arg(today.newWords)};
        for (int i = 1; i <= 7; ++i)
            expected << QStringLiteral("day\t%1\t%2")
                            .arg(date.addDays(i).toString(Qt::ISODate))
                            .arg(days[size_t(i)].total());
        // The total line is fixed; its 63 matches the 60 seeded words plus the 3 graded.
        expected << "total\t63\t3\t60\t0\t0\t63\t0";
        const ToolRun run =
            lexitool({"review", "--date", date.toString(Qt::ISODate), program(), "ann"});
        EXPECT_EQ(run.code, 0) << run.err.toStdString();
        EXPECT_EQ(run.lines.join('\n').toStdString(), expected.join('\n').toStdString());
    }
    // The first day: three words relearning, the seeds still ahead, six new words to meet
    // (the book's first words are among the seeded ones, so they are skipped).
    const ToolRun first = lexitool({"review", "--date", "2024-03-10", program(), "ann"});
    ASSERT_GE(first.lines.size(), 2);
    EXPECT_EQ(first.lines[1], "today\t2024-03-10\t3\t3\t0");
}

TEST_F(LexitoolReview, ADamagedDatabaseIsReportedAndLeftAlone) {
    // A file that is not SQLite at the database's path: the tool exits with code 1, prints the
    // damage message and leaves the bytes as they were.
    writeBytes(ReviewStore::databasePath(knowledgeFile), "not a database at all");
    const ToolRun run = lexitool({"review", program(), "ann"});
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(
        run.err.contains("复习记录文件已损坏,无法读取,本帐户的间隔复习已关闭.知识库和其他文件"
                         "没有改动."))
        << run.err.toStdString();
    EXPECT_EQ(readBytes(ReviewStore::databasePath(knowledgeFile)), "not a database at all");
}

} // namespace
