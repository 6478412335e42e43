// An account's spaced review: what is due today, on the next seven days, and the totals.
#include "library/data_folders.h"
#include "library/file_utils.h"
#include "library/system_catalogue.h"
#include "review/book_words.h"
#include "review/review_store.h"
#include "tools/lexitool/command.h"

#include <QDate>
#include <QDateTime>

using namespace lexitool;
using namespace lexi::review;

namespace {

// The system's time zone, at noon of a chosen day (--date) or now.
class ToolClock final : public ReviewClock {
public:
    // Every now() call returns the one instant fixed at construction, so today's counts, the
    // forecast and the totals all see the same moment. Offsets still come from the system's zone,
    // so the 04:00 start of a learner's day falls at local time, for --date as well.
    explicit ToolClock(int64_t now) : now_(now) {}
    int64_t now() const override { return now_; }
    int32_t utcOffset(int64_t at) const override { return system_.utcOffset(at); }

private:
    int64_t now_;
    SystemClock system_;
};

// learnerDay counts days from 1970-01-01: day 0 prints as 1970-01-01, day 1 as the day after.
QString dateOf(int32_t learnerDay) {
    return QDate(1970, 1, 1).addDays(learnerDay).toString(Qt::ISODate);
}

const Command kReview{
    QStringLiteral("review"),
    QStringLiteral("show an account's spaced review: due today, the next 7 days, totals"),
    QStringLiteral(
        "lexitool review [--date YYYY-MM-DD] [--] PROGRAMFOLDER NAME\n\n"
        "Reads the review database of the account NAME (beside its knowledge file, in the\n"
        "folders the programs started from PROGRAMFOLDER use) and prints, one record a line:\n"
        "  settings  on|off, desired retention, new words a day, reviews a day, the book\n"
        "  today     date, words to review today within the daily cap, all words due,\n"
        "            new words still to meet today from the book\n"
        "  day       date, words due that day (7 lines, the days after today)\n"
        "  total     words scheduled, learning, review, relearning, of them with an\n"
        "            interval of 21 days or more, grades logged, lapses\n"
        "A learner's day begins at 04:00 local time. --date shows the day as it will be at\n"
        "noon of that date (grades logged since are counted as they are). Asks for no\n"
        "password and writes nothing; an account that never switched review on has no\n"
        "review database, which is an error here."),
    [](const QStringList& args) {
        const Args p = parseArgs(kReview, args,
                                 {.options = {QStringLiteral("date")},
                                  .positional = 2,
                                  .expects = QStringLiteral("expects PROGRAMFOLDER NAME")});
        if (p.refused)
            return p.refused;
        // Without --date the clock stands at the real present moment.
        int64_t now = SystemClock().now();
        if (p.has(QStringLiteral("date"))) {
            const QDate date = QDate::fromString(p.value(QStringLiteral("date")), Qt::ISODate);
            if (!date.isValid())
                return usageError(kReview, QStringLiteral("--date expects YYYY-MM-DD"));
            // A QDateTime built from a date and a time is local time. Noon is well past the 04:00
            // start, so the learner day is the calendar date given.
            now = QDateTime(date, QTime(12, 0)).toMSecsSinceEpoch();
        }
        const lexi::DataFolders folders = lexi::findDataFolders(p.positional[0]);
        if (folders.noUserDataFolder)
            return fail(lexi::noUserDataFolderMessage());
        const QString catalogue = folders.catalogueFile();
        if (!lexi::fileExists(catalogue))
            return fail(QStringLiteral("no catalogue at %1").arg(catalogue));
        cUser user(folders.libraryParent(), folders.userFolder);
        if (!user.LoadUserDefine(catalogue))
            return fail(QStringLiteral("%1 cannot be loaded: %2").arg(catalogue, user.lastError()));
        // A linear search over the 1-based user records. The loop stops at the first record whose
        // name is equal, so with duplicate names the lowest record is used. record stays 0 when
        // the name is not found.
        int32_t record = 0;
        for (int32_t k = 1; k <= user.UserCount() && record == 0; ++k)
            if (user.UserName(k) == p.positional[1])
                record = k;
        if (record == 0)
            return fail(QStringLiteral("no user %1 in %2").arg(p.positional[1], catalogue));
        const QString knowledge = user.UserFile(record);
        // The store is given the tool's clock, so store.today() and everything counted from it
        // follow --date.
        const ReviewStore::Opened opened =
            ReviewStore::open(knowledge, std::make_shared<ToolClock>(now));
        // A missing database gets its own message; any other failure to open falls through to the
        // next check.
        if (opened.error.status == StoreStatus::Missing)
            return fail(QStringLiteral("review was never switched on for %1: no %2")
                            .arg(p.positional[1], ReviewStore::databasePath(knowledge)));
        if (!opened.store)
            return fail(opened.error.message +
                        QStringLiteral(" (%1)").arg(ReviewStore::databasePath(knowledge)));
        const ReviewStore& store = *opened.store;
        const ReviewSettings& s = store.settings();
        // Each query after the first runs only while e is still ok, so the first error is the one
        // reported and no later query overwrites it.
        StoreError e;
        const BookWords book = loadBookWords(libraryPaths(user), s.book);
        const TodayCounts today = store.countsToday(book, &e);
        // Eight days are asked for: entry 0 is today, which the loop below skips, leaving the
        // seven following days.
        const std::vector<DayCount> days =
            e.ok() ? store.dueForecast(8, &e) : std::vector<DayCount>{};
        const ReviewTotals t = e.ok() ? store.totals(&e) : ReviewTotals{};
        if (!e.ok())
            return fail(e.message + QStringLiteral(" (%1)").arg(store.path()));
        printRecord({QStringLiteral("settings"),
                     s.enabled ? QStringLiteral("on") : QStringLiteral("off"),
                     QString::number(s.desiredRetention, 'f', 2), QString::number(s.dailyNew),
                     QString::number(s.dailyReviewCap), s.book});
        printRecord({QStringLiteral("today"), dateOf(store.today()), QString::number(today.due),
                     QString::number(today.dueAll), QString::number(today.newWords)});
        // Starts at 1 because entry 0 repeats today, which the "today" record already covers.
        for (size_t i = 1; i < days.size(); ++i)
            printRecord(
                {QStringLiteral("day"), dateOf(days[i].day), QString::number(days[i].total())});
        printRecord({QStringLiteral("total"), QString::number(t.words), QString::number(t.learning),
                     QString::number(t.review), QString::number(t.relearning),
                     QString::number(t.mature), QString::number(t.logEntries),
                     QString::number(t.lapses)});
        return 0;
    }};

// Runs during static initialisation, which puts the command in the table before main parses
// arguments.
const bool registered = registerCommand(kReview);

} // namespace
