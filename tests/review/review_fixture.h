// A temporary account folder with a knowledge file, a clock the test sets (UTC+8, like the
// learners' own), and helpers to open its review store.
#pragma once

#include "knowledge/knowledge.h"
#include "review/review_store.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace lexitest {

using namespace lexi::review;

// 2024-03-10 09:00 at UTC+8.
constexpr int64_t kStart = 1'710'032'400'000;
constexpr int32_t kChina = 8 * 3600;
constexpr int64_t kHour = 3'600'000;

class ReviewFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        cKnowledge k;
        ASSERT_TRUE(
            k.CreateUserKnowldege(knowledgeFile(), QStringLiteral("ann"), QStringLiteral("pw")));
    }

    QString knowledgeFile() const { return dir.path() + QStringLiteral("/annLibrary.know"); }
    QString databaseFile() const { return dir.path() + QStringLiteral("/annLibrary.review"); }

    // Every entry of the folder, hidden ones included, with its size.
    QStringList listing() const {
        QStringList out;
        for (const QFileInfo& f : QDir(dir.path())
                                      .entryInfoList(QDir::AllEntries | QDir::Hidden |
                                                         QDir::System | QDir::NoDotAndDotDot,
                                                     QDir::Name))
            out << f.fileName() + QLatin1Char(' ') + QString::number(f.size());
        return out;
    }

    std::unique_ptr<ReviewStore> enable(const std::vector<FamiliarWord>& familiar = {},
                                        const ReviewSettings& settings = {}) {
        ReviewStore::Opened o = ReviewStore::enable(knowledgeFile(), familiar, clock, settings);
        EXPECT_TRUE(o.error.ok()) << o.error.message.toStdString();
        return std::move(o.store);
    }
    ReviewStore::Opened open(StoreOptions options = {}) {
        return ReviewStore::open(knowledgeFile(), clock, options);
    }

    QTemporaryDir dir;
    std::shared_ptr<SetClock> clock = std::make_shared<SetClock>(kStart, kChina);
};

} // namespace lexitest
