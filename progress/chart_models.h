// The charts' models: one table per chart, filled from ProgressData. A row is one thing the
// chart draws (a book, a day, a week, a bucket); column 0 is its label, the others its numbers
// (Qt::DisplayRole as int, the share of a week as double). Qt::ToolTipRole of any cell is the
// row's text on hover; summary() says the whole chart in words for a screen reader.
#pragma once

#include "progress/progress_data.h"

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>
#include <vector>

namespace lexi::progress {

// The date of a learner day.
QDate dateOfDay(int32_t day);

class ChartModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ChartModel(QStringList headers, QObject* parent = nullptr);

    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The chart in words.
    virtual QString summary() const = 0;
    // Nothing to draw: no rows, or every number 0.
    virtual bool isEmpty() const = 0;
    // The number in a cell (0 for a label or an empty cell).
    double value(int row, int column) const;

protected:
    virtual QVariant cell(int row, int column) const = 0;
    virtual QString toolTip(int row) const = 0;

private:
    QStringList headers_;
};

class BooksModel : public ChartModel {
    Q_OBJECT
public:
    enum Column { Name, NeverMet, Met, InReview, WellKnown, Total };
    explicit BooksModel(QObject* parent = nullptr);
    void setBooks(std::vector<BookProgress> books);
    const std::vector<BookProgress>& books() const { return books_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QString summary() const override;
    bool isEmpty() const override;

protected:
    QVariant cell(int row, int column) const override;
    QString toolTip(int row) const override;

private:
    std::vector<BookProgress> books_;
};

class CalendarModel : public ChartModel {
    Q_OBJECT
public:
    enum Column { Date, Reviews, NewWords };
    explicit CalendarModel(QObject* parent = nullptr);
    void setCalendar(Calendar calendar, int32_t today);
    const Calendar& calendar() const { return calendar_; }
    int32_t today() const { return today_; }
    // The row of a learner day, or -1.
    int rowOfDay(int32_t day) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QString summary() const override;
    bool isEmpty() const override;
    // The current run in words ("已连续学习 12 天 ..."), as the window shows it when ticked.
    QString runText() const;
    int32_t totalReviews() const;
    int32_t daysStudied() const;

protected:
    QVariant cell(int row, int column) const override;
    QString toolTip(int row) const override;

private:
    Calendar calendar_;
    int32_t today_ = 0;
};

class ForecastModel : public ChartModel {
    Q_OBJECT
public:
    enum Column { Date, Young, WellKnown, Total };
    explicit ForecastModel(QObject* parent = nullptr);
    void setForecast(std::vector<review::DayCount> days, int32_t today);
    const std::vector<review::DayCount>& days() const { return days_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QString summary() const override;
    bool isEmpty() const override;

protected:
    QVariant cell(int row, int column) const override;
    QString toolTip(int row) const override;

private:
    std::vector<review::DayCount> days_;
    int32_t today_ = 0;
};

class RetentionModel : public ChartModel {
    Q_OBJECT
public:
    // Share: the week's share of "记得" (double 0..1; no value for a week without reviews).
    enum Column { Week, FirstReviews, Recalled, Share, Desired };
    explicit RetentionModel(QObject* parent = nullptr);
    void setRetention(Retention retention);
    const Retention& retention() const { return retention_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QString summary() const override;
    bool isEmpty() const override;

protected:
    QVariant cell(int row, int column) const override;
    QString toolTip(int row) const override;

private:
    Retention retention_;
};

class FamiliarityModel : public ChartModel {
    Q_OBJECT
public:
    enum Column { Bucket, Words };
    explicit FamiliarityModel(QObject* parent = nullptr);
    void setBuckets(std::vector<FamiliarityBucket> buckets);
    const std::vector<FamiliarityBucket>& buckets() const { return buckets_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QString summary() const override;
    bool isEmpty() const override;

protected:
    QVariant cell(int row, int column) const override;
    QString toolTip(int row) const override;

private:
    std::vector<FamiliarityBucket> buckets_;
};

// A bucket's label: "1", "3–4", "100 以上".
QString bucketLabel(const FamiliarityBucket& b);
// "3月10日 星期日", and "今天"/"明天" where they apply.
QString dayText(int32_t day, int32_t today);

} // namespace lexi::progress
