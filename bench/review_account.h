// The review benchmarks' account: 26 000 words with 1 000 000 logged grades, years of study
// played through the scheduler word by word (each word's grades end before today, reviewed up to
// two months after its last, so some thousands are due today). Shared by review_bench and
// progress_bench.
#pragma once

#include "review/review_store.h"

#include <QTemporaryDir>
#include <memory>

namespace lexibench {

constexpr int32_t kReviewWords = 26'000;
constexpr int64_t kReviewGrades = 1'000'000;
constexpr int64_t kReviewToday = 1'710'032'400'000; // 2024-03-10 09:00 at UTC+8
constexpr int32_t kReviewOffset = 8 * 3600;

struct ReviewAccount {
    QTemporaryDir dir;
    QString knowledge; // the knowledge file's path (the file itself is the caller's)
    std::shared_ptr<lexi::review::SetClock> clock =
        std::make_shared<lexi::review::SetClock>(kReviewToday, kReviewOffset);
    std::unique_ptr<lexi::review::ReviewStore> store;
    size_t dueToday = 0;
};

// Writes the account in one transaction through the store's own row writers, the store
// switched on with this daily review cap; false when anything failed.
bool fillReviewAccount(ReviewAccount& a, int32_t dailyCap);

} // namespace lexibench
