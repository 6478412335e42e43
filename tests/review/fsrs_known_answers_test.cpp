// The scheduler against the known-answer table written by the reference TypeScript scheduler
// (tools/fsrs_oracle/run.sh): every step of every chain replayed from the same times and
// grades must give the same state, counts, interval and due time, and the same stability and
// difficulty to eight decimals.
#include "review/fsrs.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <cmath>

using namespace lexi::review;

namespace {

// Reads the JSON at LEXI_FSRS_TABLE; a missing or unreadable file gives an empty object, which the
// first test asserts against.
QJsonObject table() {
    QFile f(QStringLiteral(LEXI_FSRS_TABLE));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

// The reference counts elapsed days as UTC calendar days.
int32_t utcDay(int64_t ms) {
    // floor keeps times before the epoch on the previous day: one millisecond before gives day -1,
    // and 2 * kMsPerDay + 1 gives day 2.
    return static_cast<int32_t>(std::floor(static_cast<double>(ms) / kMsPerDay));
}

// Any name other than the three listed, "new" included, maps to New.
CardState stateNamed(const QString& name) {
    if (name == QLatin1String("learning"))
        return CardState::Learning;
    if (name == QLatin1String("review"))
        return CardState::Review;
    if (name == QLatin1String("relearning"))
        return CardState::Relearning;
    return CardState::New;
}

TEST(FsrsKnownAnswers, TableIsForOurParameters) {
    const QJsonObject t = table();
    ASSERT_FALSE(t.isEmpty()) << LEXI_FSRS_TABLE;
    EXPECT_EQ(t["ts_fsrs_version"].toString(), QStringLiteral("5.4.2"));
    const QJsonObject p = t["parameters"].toObject();
    const QJsonArray w = p["w"].toArray();
    ASSERT_EQ(w.size(), 21);
    // Weights must match exactly, not within a tolerance.
    for (int i = 0; i < 21; ++i)
        EXPECT_EQ(w[i].toDouble(), kDefaultWeights[i]) << "w" << i;
    EXPECT_EQ(p["maximum_interval"].toInt(), kMaximumInterval);
    EXPECT_FALSE(p["enable_fuzz"].toBool());
    const FsrsParameters ours;
    EXPECT_EQ(p["learning_steps_minutes"].toArray(),
              QJsonArray({ours.learningSteps[0], ours.learningSteps[1]}));
    EXPECT_EQ(p["relearning_steps_minutes"].toArray(), QJsonArray({ours.relearningSteps[0]}));
}

TEST(FsrsKnownAnswers, EveryStepAgrees) {
    const QJsonArray cases = table()["cases"].toArray();
    ASSERT_GE(cases.size(), 50);
    int steps = 0, capped = 0;
    double worstStability = 0, worstDifficulty = 0;
    for (const QJsonValue& c : cases) {
        const QJsonObject chain = c.toObject();
        const std::string name = chain["name"].toString().toStdString();
        FsrsParameters p;
        // Fuzz is off so each interval is exact and comparable.
        p.fuzz = false;
        p.desiredRetention = chain["retention"].toDouble();
        const Fsrs fsrs(p);
        Card card;
        int i = 0;
        for (const QJsonValue& s : chain["steps"].toArray()) {
            const QJsonObject want = s.toObject();
            const int64_t time = static_cast<int64_t>(want["time"].toDouble());
            const auto grade = static_cast<Grade>(want["grade"].toInt());
            // A new card has no elapsed days; otherwise it is the difference of UTC day numbers,
            // so reviews a minute apart across midnight count as one day.
            const int32_t elapsed =
                card.state == CardState::New ? 0 : utcDay(time) - utcDay(card.lastReview);
            card = fsrs.next(card, grade, time, elapsed, 0);
            SCOPED_TRACE(name + ", step " + std::to_string(i++));
            EXPECT_EQ(elapsed, want["elapsed_days"].toInt());
            EXPECT_EQ(card.state, stateNamed(want["state"].toString()));
            EXPECT_EQ(card.reps, want["reps"].toInt());
            EXPECT_EQ(card.lapses, want["lapses"].toInt());
            EXPECT_EQ(card.learningStep, want["learning_steps"].toInt());
            EXPECT_EQ(card.lastReview, time);
            // The reference lets "good" and "easy" pass the maximum interval by a day or two to
            // keep them apart from "hard"; ours stops at the maximum.
            int32_t days = want["scheduled_days"].toInt();
            int64_t due = static_cast<int64_t>(want["due"].toDouble());
            // Example: a scheduled_days two above the maximum moves due back by two days and caps
            // days at the maximum.
            if (days > kMaximumInterval) {
                due -= (days - kMaximumInterval) * kMsPerDay;
                days = kMaximumInterval;
                ++capped;
            }
            EXPECT_EQ(card.scheduledDays, days);
            EXPECT_EQ(card.due, due);
            const double ds = std::abs(card.stability - want["stability"].toDouble());
            const double dd = std::abs(card.difficulty - want["difficulty"].toDouble());
            // Stability is allowed a relative error for large values (stability 500 allows 5e-6)
            // and an absolute one below 1; difficulty's limit is absolute.
            EXPECT_LE(ds, 1e-8 * std::max(1.0, card.stability));
            EXPECT_LE(dd, 1e-8);
            worstStability = std::max(worstStability, ds);
            worstDifficulty = std::max(worstDifficulty, dd);
            ++steps;
        }
    }
    // At least one step must reach the cap, so the capping path above is exercised.
    EXPECT_GT(capped, 0) << "no step reaches the maximum interval";
    std::printf("%d steps agree; %d capped at the maximum interval; largest differences: "
                "stability %.3g, difficulty %.3g\n",
                steps, capped, worstStability, worstDifficulty);
}

} // namespace
