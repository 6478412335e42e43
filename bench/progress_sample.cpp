// A learner's year, for looking at the statistics window (and its screenshots): an account on
// the shipped library whose review log is a year of study played through the scheduler: about
// 20 new words on most days from the exam books in order, every due word reviewed (remembered
// with the probability the scheduler gives it), the learning steps repeated the same day, a few
// days missed, a week away in the summer. The familiarity counts follow the remembered grades.
//
// usage: progress_sample WORD_FOLDER OUT_FOLDER [--no-review] [--now] [--save FILE.png] [--show]
//   The year ends on 2024-03-10 at 09:00 (UTC+8), or now with --now (the clock the programs
//   read, for opening the account in them); --save writes the window as PNG once it is shown;
//   --show leaves it open.
#include "knowledge/knowledge.h"
#include "progress/progress_window.h"
#include "review/review_rows.h"
#include "review/review_store.h"

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>

using namespace lexi::review;

namespace {

constexpr int32_t kOffset = 8 * 3600;
constexpr int64_t kToday = 1'710'032'400'000; // 2024-03-10 09:00 at UTC+8
constexpr int32_t kDays = 372;

bool playYear(ReviewStore& store, cKnowledge& knowledge, const std::vector<BookWords>& books,
              const ReviewClock& clock) {
    const int64_t now = clock.now();
    sqlite3* db = store.connection();
    const Fsrs& fsrs = store.scheduler();
    Statement log(db, "INSERT INTO review_log(word, main, time, utc_offset, day, grade, source, "
                      "retention, state_before, elapsed_days, interval_before, scheduled_days, "
                      "first_of_day) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, "
                      "?13)");
    Statement put(db, "INSERT OR REPLACE INTO word_state(" LEXI_STATE_COLUMNS
                      ") VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13)");
    std::vector<WordRef> queue;
    for (const BookWords& b : books)
        queue.insert(queue.end(), b.words.begin(), b.words.end());
    size_t next = 0;
    std::map<int32_t, WordState> states;
    std::mt19937_64 random(35);
    std::uniform_real_distribution<double> chance(0, 1);
    const int32_t today = learnerDay(now, clock);
    const auto grade = [&](const WordRef& w, int64_t time, bool good) {
        LogEntry e;
        e.word = w.word;
        e.main = w.main;
        e.time = time;
        e.utcOffset = clock.utcOffset(time);
        e.day = learnerDay(time, e.utcOffset);
        e.grade = static_cast<int32_t>(good ? Grade::Good : Grade::Again);
        e.source = chance(random) < 0.6 ? Source::Tip : Source::StudyWindow;
        e.retention = fsrs.parameters().desiredRetention;
        const auto it = states.find(w.word);
        const WordState* before = it == states.end() ? nullptr : &it->second;
        e.stateBefore = before ? before->card.state : CardState::New;
        e.elapsedDays = before ? e.day - before->lastDay : 0;
        e.intervalBefore = before ? before->card.scheduledDays : 0;
        e.firstOfDay = !before || before->lastDay != e.day;
        const WordState after = applyLogEntry(fsrs, before, e);
        e.scheduledDays = after.card.scheduledDays;
        bindLog(log.reset(), e);
        states[w.word] = after;
        if (good)
            knowledge.AddIKnow(w.word, 0, 1);
        return log.step() == SQLITE_DONE;
    };
    for (int32_t d = today - kDays + 1; d <= today; ++d) {
        const int back = today - d;
        // Away a week in August, and a few single days; every day of the last weeks.
        const bool away = (back >= 205 && back <= 211) || (back > 25 && chance(random) < 0.1);
        if (away)
            continue;
        // In the evening at 19:00; today's session two hours ago (within today).
        int64_t t = d == today ? std::max<int64_t>(learnerDayStart(d, clock), now - 2 * 3'600'000LL)
                               : learnerDayStart(d, clock) + 15 * int64_t(3'600'000);
        std::vector<WordRef> due;
        for (const auto& [word, s] : states)
            if (s.dueDay <= d)
                due.push_back({word, s.main});
        std::shuffle(due.begin(), due.end(), random);
        if (due.size() > 200)
            due.resize(200);
        std::vector<WordRef> steps; // words in their minutes-long steps today
        for (const WordRef& w : due) {
            const WordState& s = states[w.word];
            const double p = s.card.state == CardState::Review
                                 ? fsrs.retrievability(s.card, d - s.lastDay)
                                 : 0.8;
            if (!grade(w, t += 20'000, chance(random) < p))
                return false;
            if (states[w.word].dueDay == d)
                steps.push_back(w);
        }
        const int fresh = d == today ? 10 : 15 + int(random() % 11);
        for (int i = 0; i < fresh && next < queue.size(); ++i) {
            const WordRef w = queue[next++];
            if (!grade(w, t += 25'000, chance(random) < 0.7))
                return false;
            steps.push_back(w);
        }
        // The steps again later the same day, until each word leaves them.
        for (int round = 0; round < 3 && !steps.empty(); ++round) {
            t += 15 * 60'000;
            std::vector<WordRef> again;
            for (const WordRef& w : steps) {
                if (!grade(w, t += 15'000, chance(random) < 0.85))
                    return false;
                if (states[w.word].dueDay == d)
                    again.push_back(w);
            }
            steps = again;
        }
    }
    for (const auto& [word, s] : states) {
        bindState(put.reset(), s);
        if (put.step() != SQLITE_DONE)
            return false;
    }
    std::printf("%zu words met, %zu in the schedule\n", next, states.size());
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: progress_sample WORD_FOLDER OUT_FOLDER [--no-review] "
                             "[--save FILE.png] [--show]\n");
        return 2;
    }
    const QString word = args[1], out = args[2];
    const bool review = !args.contains(QStringLiteral("--no-review"));
    const int saveAt = int(args.indexOf(QStringLiteral("--save")));
    const QString save = saveAt > 0 && saveAt + 1 < args.size() ? args[saveAt + 1] : QString();
    QDir().mkpath(out);
    const QString file = out + QStringLiteral("/lilyLibrary.know");
    for (const QString& f : QDir(out).entryList({QStringLiteral("lilyLibrary.*")}, QDir::Files))
        QFile::remove(out + u'/' + f);
    auto knowledge = std::make_shared<cKnowledge>();
    if (!knowledge->CreateUserKnowldege(file, QStringLiteral("lily"), QStringLiteral("pw")))
        return 1;
    const LibraryPaths library{
        word + QStringLiteral("/Lesson.zorq"), word + QStringLiteral("/LessonMap.zorq"),
        word + QStringLiteral("/mIndex.zorq"), word + QStringLiteral("/eIndex.zorq"),
        word + QStringLiteral("/cIndex.zorq")};
    const std::shared_ptr<const ReviewClock> clock =
        args.contains(QStringLiteral("--now"))
            ? systemClock()
            : std::shared_ptr<const ReviewClock>(std::make_shared<SetClock>(kToday, kOffset));
    const std::vector<BookWords> books = loadAllBooks(library);
    if (review) {
        auto store =
            ReviewStore::enable(file, {}, clock, {true, 0.9, 20, 200, books.front().name}).store;
        if (!store)
            return 1;
        sqlite3_exec(store->connection(), "BEGIN", nullptr, nullptr, nullptr);
        if (!playYear(*store, *knowledge, books, *clock))
            return 1;
        sqlite3_exec(store->connection(), "COMMIT", nullptr, nullptr, nullptr);
    } else {
        // Familiarity only: the first 2 000 words of the books, counted as the study window does.
        std::mt19937 random(36);
        std::uniform_real_distribution<double> share(0, 1);
        int n = 0;
        for (const BookWords& b : books)
            for (const WordRef& w : b.words)
                if (n++ < 2000)
                    knowledge->AddIKnow(w.word, 0, 1 + int(std::pow(share(random), 3) * 130));
    }
    knowledge->Save();
    auto* window = lexi::progress::showProgressWindow(
        nullptr, {QStringLiteral("lily"), knowledge, library, clock});
    if (!save.isEmpty())
        QTimer::singleShot(1500, window, [window, save] {
            // The whole screen's picture is the caller's (with its frame); this is the window's.
            window->grab().save(save, "PNG");
            if (!QApplication::arguments().contains(QStringLiteral("--show")))
                QApplication::quit();
        });
    else if (!args.contains(QStringLiteral("--show")))
        return 0;
    return app.exec();
}
