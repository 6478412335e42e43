// Grades recorded as the windows record them, for the fault script: every grade one
// transaction, each printed once the store has acknowledged it, so a kill at any moment can be
// checked against what was acknowledged.
//   lexi_review_driver grade KNOWLEDGEFILE COUNT
//     switches review on for the account when it is off, then records COUNT grades, printing
//     "acked <log id> <word> <grade>" after each. The clock moves 37 minutes a grade from
//     where the log ends, so the grades span days and reach every state.
//   lexi_review_driver check KNOWLEDGEFILE < ACKED
//     opens the database and checks that every "acked" line read is in the log as printed and
//     that the schedule is the log's replay (no grade half written). Prints "checked N".
// Exit status: 0 done, 1 a grade missing or the schedule not the log's replay, 2 usage,
// 3 the database could not be opened or a grade was refused (the reason on standard error).
#include "review/review_store.h"

#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>

using namespace lexi::review;

namespace {

constexpr int64_t kBase = 1'710'032'400'000; // 2024-03-10 09:00 at UTC+8
constexpr int64_t kStep = 37 * 60'000;

int refused(const StoreError& e) {
    std::fprintf(stderr, "%s\n", e.message.toUtf8().constData());
    return 3;
}

int grade(const QString& knowledge, long count) {
    auto clock = std::make_shared<SetClock>(kBase, 8 * 3600);
    ReviewStore::Opened o = ReviewStore::open(knowledge, clock);
    if (o.error.status == StoreStatus::Missing)
        o = ReviewStore::enable(knowledge, {}, clock);
    if (!o.store)
        return refused(o.error);
    StoreError e;
    const int64_t done = o.store->totals(&e).logEntries;
    if (!e.ok())
        return refused(e);
    for (long i = 0; i < count; ++i) {
        const int64_t n = done + i;
        clock->set(kBase + n * kStep);
        const auto word = static_cast<int32_t>(1 + n % 97);
        const Grade g = n % 7 == 0 ? Grade::Again : n % 11 == 0 ? Grade::Hard : Grade::Good;
        const GradeResult r = o.store->recordGrade(word, word, g, Source::StudyWindow);
        if (!r.ok())
            return refused(r.error);
        std::printf("acked %lld %d %d\n", static_cast<long long>(r.logId), word,
                    static_cast<int>(g));
        std::fflush(stdout);
    }
    return 0;
}

int check(const QString& knowledge) {
    ReviewStore::Opened o = ReviewStore::open(knowledge, std::make_shared<SetClock>(kBase, 0));
    if (!o.store)
        return refused(o.error);
    long checked = 0, missing = 0;
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        std::string word;
        long long id = 0;
        int w = 0, g = 0;
        if (!(in >> word >> id >> w >> g) || word != "acked")
            continue;
        ++checked;
        const std::optional<LogEntry> e = o.store->logEntry(id);
        if (!e || e->word != w || e->grade != g) {
            ++missing;
            std::printf("missing %lld %d %d\n", id, w, g);
        }
    }
    StoreError e;
    const bool replayed = o.store->replayLog(&e) == o.store->allStates(&e) && e.ok();
    if (!replayed)
        std::printf("the schedule is not the log's replay%s\n",
                    e.ok() ? "" : (": " + e.message.toStdString()).c_str());
    std::printf("checked %ld, %ld missing, %lld in the log\n", checked, missing,
                static_cast<long long>(o.store->totals().logEntries));
    return missing == 0 && replayed ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "grade") == 0)
        return grade(QString::fromLocal8Bit(argv[2]), std::strtol(argv[3], nullptr, 10));
    if (argc == 3 && std::strcmp(argv[1], "check") == 0)
        return check(QString::fromLocal8Bit(argv[2]));
    std::fprintf(stderr,
                 "usage: lexi_review_driver grade KNOWLEDGEFILE COUNT | check KNOWLEDGEFILE\n");
    return 2;
}
