/*
 * Holds the data behind each progress chart and turns it into Qt table rows, hover texts and
 * one-line summaries. ChartModel answers data() by asking its subclass for cell() on
 * Qt::DisplayRole and toolTip() on Qt::ToolTipRole, and value() reads the same cells back as
 * numbers for the charts to draw with. Each subclass keeps a vector filled by its setter, which
 * resets the model around the swap so that attached views rebuild. The free helpers format learner
 * days, counted from 1 January 1970, as Chinese month, day and weekday text.
 */
#include "progress/chart_models.h"

#include <QDate>
#include <algorithm>
#include <numeric>

namespace lexi::progress {

namespace {

// Indexed by QDate::dayOfWeek() - 1, since Qt numbers Monday 1 through Sunday 7.
const QString kWeekdays[] = {QStringLiteral("星期一"), QStringLiteral("星期二"),
                             QStringLiteral("星期三"), QStringLiteral("星期四"),
                             QStringLiteral("星期五"), QStringLiteral("星期六"),
                             QStringLiteral("星期日")};

QString monthDay(int32_t day) {
    const QDate d = dateOfDay(day);
    return QStringLiteral("%1月%2日").arg(d.month()).arg(d.day());
}

QString fullDate(int32_t day) {
    const QDate d = dateOfDay(day);
    return QStringLiteral("%1年%2月%3日 %4")
        .arg(d.year())
        .arg(d.month())
        .arg(d.day())
        .arg(kWeekdays[d.dayOfWeek() - 1]);
}

// Multiplied by 100 and given one decimal, so 0.9 becomes "90.0%".
QString percent(double share) {
    return QString::number(share * 100, 'f', 1) + u'%';
}

} // namespace

// Day 0 is 1 January 1970, and each step adds one calendar day.
QDate dateOfDay(int32_t day) {
    return QDate(1970, 1, 1).addDays(day);
}

// Only the exact day and the day after get a marker; other days, past ones included, get none.
QString dayText(int32_t day, int32_t today) {
    QString text = monthDay(day) + u' ' + kWeekdays[dateOfDay(day).dayOfWeek() - 1];
    if (day == today)
        text += QStringLiteral(" (今天)");
    else if (day == today + 1)
        text += QStringLiteral(" (明天)");
    return text;
}

// A negative "to" marks an open-ended last bucket, and equal ends give a single number. For
// example, from 3 to 4 gives "3–4".
QString bucketLabel(const FamiliarityBucket& b) {
    if (b.to < 0)
        return QStringLiteral("%1 以上").arg(b.from);
    if (b.to == b.from)
        return QString::number(b.from);
    return QStringLiteral("%1–%2").arg(b.from).arg(b.to);
}

// ChartModel

ChartModel::ChartModel(QStringList headers, QObject* parent)
    : QAbstractTableModel(parent), headers_(std::move(headers)) {}

// One column per header, so each model's header list fixes its column count.
int ChartModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(headers_.size());
}

QVariant ChartModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= headers_.size())
        return {};
    return headers_[section];
}

// The tooltip is the same for every column of a row, so hovering anywhere on a book or a day shows
// the row's text.
QVariant ChartModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    if (role == Qt::DisplayRole)
        return cell(index.row(), index.column());
    if (role == Qt::ToolTipRole)
        return toolTip(index.row());
    return {};
}

double ChartModel::value(int row, int column) const {
    const QVariant v = data(index(row, column));
    // Only Int and Double cells count, so a QString label, or a Share cell left without a value,
    // reads as 0.
    return v.typeId() == QMetaType::Int || v.typeId() == QMetaType::Double ? v.toDouble() : 0;
}

// BooksModel

BooksModel::BooksModel(QObject* parent)
    : ChartModel({QStringLiteral("词书"), QStringLiteral("未学"), QStringLiteral("已学"),
                  QStringLiteral("复习中"), QStringLiteral("已掌握"), QStringLiteral("合计")},
                 parent) {}

void BooksModel::setBooks(std::vector<BookProgress> books) {
    // The reset tells views that every row may have changed, so none keep indexes into the old
    // vector.
    beginResetModel();
    books_ = std::move(books);
    endResetModel();
}

int BooksModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(books_.size());
}

QVariant BooksModel::cell(int row, int column) const {
    const BookProgress& b = books_[size_t(row)];
    if (column == Name)
        return b.name;
    if (column == Total)
        return b.total();
    // The four stage columns map onto words[0..3]; Met, column 2, reads words[1].
    return b.words[column - NeverMet];
}

QString BooksModel::toolTip(int row) const {
    const BookProgress& b = books_[size_t(row)];
    QString text = QStringLiteral("%1 (共 %2 词)").arg(b.name).arg(b.total());
    for (int c = NeverMet; c <= WellKnown; ++c)
        text += QStringLiteral("\n%1 %2")
                    .arg(headerData(c, Qt::Horizontal).toString())
                    .arg(b.words[c - NeverMet]);
    // The note gives the interval that puts a word in the last stage.
    text += QStringLiteral("\n(已掌握: 复习间隔 %1 天以上)").arg(kWellKnownDays);
    return text;
}

QString BooksModel::summary() const {
    if (books_.empty())
        return QStringLiteral("词库里没有考试词书");
    QStringList parts;
    for (const BookProgress& b : books_)
        parts << QStringLiteral("%1 共 %2 词: 未学 %3, 已学 %4, 复习中 %5, 已掌握 %6")
                     .arg(b.name)
                     .arg(b.total())
                     .arg(b.words[0])
                     .arg(b.words[1])
                     .arg(b.words[2])
                     .arg(b.words[3]);
    return parts.join(QStringLiteral("; "));
}

// A book list where every total is 0 counts as empty, just as an empty list does.
bool BooksModel::isEmpty() const {
    return std::none_of(books_.begin(), books_.end(),
                        [](const BookProgress& b) { return b.total() > 0; });
}

// CalendarModel

CalendarModel::CalendarModel(QObject* parent)
    : ChartModel({QStringLiteral("日期"), QStringLiteral("复习次数"), QStringLiteral("新词")},
                 parent) {}

void CalendarModel::setCalendar(Calendar calendar, int32_t today) {
    beginResetModel();
    calendar_ = std::move(calendar);
    today_ = today;
    endResetModel();
}

int CalendarModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(calendar_.days.size());
}

int CalendarModel::rowOfDay(int32_t day) const {
    if (calendar_.days.empty())
        return -1;
    // Rows are taken to be consecutive days from the first. With a first day of 19000, day 19005
    // is row 5, and days before or after the range give -1.
    const int r = day - calendar_.days.front().day;
    return r >= 0 && r < rowCount() ? r : -1;
}

QVariant CalendarModel::cell(int row, int column) const {
    const CalendarDay& d = calendar_.days[size_t(row)];
    switch (column) {
    case Date:
        return dateOfDay(d.day).toString(Qt::ISODate);
    case Reviews:
        return d.reviews;
    default:
        // Every column other than Date and Reviews reads the new-word count.
        return d.newWords;
    }
}

QString CalendarModel::toolTip(int row) const {
    const CalendarDay& d = calendar_.days[size_t(row)];
    QString text = fullDate(d.day);
    if (d.day == today_)
        text += QStringLiteral(" (今天)");
    // A day without reviews returns early, so it never mentions new words.
    if (d.reviews == 0)
        return text + QStringLiteral("\n没有复习");
    text += QStringLiteral("\n复习 %1 次").arg(d.reviews);
    if (d.newWords > 0)
        text += QStringLiteral(", 其中新词 %1 个").arg(d.newWords);
    return text;
}

// Sums the reviews of every day, starting from an int 0.
int32_t CalendarModel::totalReviews() const {
    return std::accumulate(calendar_.days.begin(), calendar_.days.end(), 0,
                           [](int32_t n, const CalendarDay& d) { return n + d.reviews; });
}

int32_t CalendarModel::daysStudied() const {
    return static_cast<int32_t>(std::count_if(calendar_.days.begin(), calendar_.days.end(),
                                              [](const CalendarDay& d) { return d.reviews > 0; }));
}

QString CalendarModel::runText() const {
    const review::StudyRun& r = calendar_.run;
    // A run of 0 days means there is neither a run nor a review today.
    if (r.days == 0)
        return QStringLiteral("今天还没有复习, 也没有正在进行的连续学习");
    QString text = QStringLiteral("已连续学习 %1 天").arg(r.days);
    // A run that does not include today ended yesterday, and the text says that studying today
    // continues it.
    if (!r.today)
        text += QStringLiteral(" (今天复习后继续)");
    return text;
}

QString CalendarModel::summary() const {
    if (isEmpty())
        return QStringLiteral("过去一年没有复习记录");
    // The maximum is kept only on a strictly larger count, so when days tie, the earliest wins.
    // isEmpty() has already ensured that at least one day has reviews.
    int32_t most = 0, mostDay = 0;
    for (const CalendarDay& d : calendar_.days)
        if (d.reviews > most) {
            most = d.reviews;
            mostDay = d.day;
        }
    return QStringLiteral("过去一年复习 %1 次, 学习了 %2 天; 最多的一天是 %3, 复习 %4 次")
        .arg(totalReviews())
        .arg(daysStudied())
        .arg(fullDate(mostDay))
        .arg(most);
}

bool CalendarModel::isEmpty() const {
    return totalReviews() == 0;
}

// ForecastModel

ForecastModel::ForecastModel(QObject* parent)
    : ChartModel({QStringLiteral("日期"), QStringLiteral("复习中"), QStringLiteral("已掌握"),
                  QStringLiteral("合计")},
                 parent) {}

void ForecastModel::setForecast(std::vector<review::DayCount> days, int32_t today) {
    beginResetModel();
    days_ = std::move(days);
    today_ = today;
    endResetModel();
}

int ForecastModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(days_.size());
}

QVariant ForecastModel::cell(int row, int column) const {
    const review::DayCount& d = days_[size_t(row)];
    switch (column) {
    case Date:
        // Today's row is labelled "今天" rather than with its date.
        return d.day == today_ ? QStringLiteral("今天") : monthDay(d.day);
    case Young:
        return d.young;
    case WellKnown:
        return d.mature;
    default:
        // The Total column, and any other beyond WellKnown, reads the day's total.
        return d.total();
    }
}

QString ForecastModel::toolTip(int row) const {
    const review::DayCount& d = days_[size_t(row)];
    QString text = dayText(d.day, today_);
    if (d.day == today_)
        text += QStringLiteral(", 包括过期没复习的");
    if (d.total() == 0)
        return text + QStringLiteral("\n没有到期的单词");
    return text + QStringLiteral("\n到期 %1 词: 复习中 %2, 已掌握 %3")
                      .arg(d.total())
                      .arg(d.young)
                      .arg(d.mature);
}

// isEmpty() also covers an empty vector, so front() below always has a row. The front row is
// reported as today's count.
QString ForecastModel::summary() const {
    if (isEmpty())
        return QStringLiteral("未来 %1 天没有到期的单词").arg(days_.size());
    int32_t total = 0;
    const review::DayCount* most = &days_.front();
    for (const review::DayCount& d : days_) {
        total += d.total();
        // Strictly larger again, so the earliest of equal days is named the busiest.
        if (d.total() > most->total())
            most = &d;
    }
    return QStringLiteral("未来 %1 天共到期 %2 词, 今天 %3 词; 最多的一天是 %4, %5 词")
        .arg(days_.size())
        .arg(total)
        .arg(days_.front().total())
        .arg(dayText(most->day, today_))
        .arg(most->total());
}

bool ForecastModel::isEmpty() const {
    return std::none_of(days_.begin(), days_.end(),
                        [](const review::DayCount& d) { return d.total() > 0; });
}

// RetentionModel

RetentionModel::RetentionModel(QObject* parent)
    : ChartModel({QStringLiteral("周"), QStringLiteral("熟词当天首次复习"), QStringLiteral("记得"),
                  QStringLiteral("记得的比例"), QStringLiteral("目标")},
                 parent) {}

void RetentionModel::setRetention(Retention retention) {
    beginResetModel();
    retention_ = std::move(retention);
    endResetModel();
}

int RetentionModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(retention_.weeks.size());
}

QVariant RetentionModel::cell(int row, int column) const {
    const RetentionWeek& w = retention_.weeks[size_t(row)];
    switch (column) {
    case Week:
        return monthDay(w.monday);
    case FirstReviews:
        return w.firstReviews;
    case Recalled:
        return w.recalled;
    case Share:
        // A week without reviews has no share value, which value() reads as 0 and the chart can
        // tell apart.
        return w.firstReviews > 0 ? QVariant(w.share()) : QVariant();
    default:
        // The Desired column repeats the same target in every row.
        return retention_.desired;
    }
}

// The week runs from its Monday to the Sunday six days later.
QString RetentionModel::toolTip(int row) const {
    const RetentionWeek& w = retention_.weeks[size_t(row)];
    QString text = QStringLiteral("%1 – %2").arg(monthDay(w.monday), monthDay(w.monday + 6));
    if (w.firstReviews == 0)
        return text + QStringLiteral("\n这一周没有复习已掌握的单词");
    return text + QStringLiteral("\n已掌握的单词当天首次复习 %1 次, 记得 %2 次 (%3)\n目标 %4")
                      .arg(w.firstReviews)
                      .arg(w.recalled)
                      .arg(percent(w.share()), percent(retention_.desired));
}

QString RetentionModel::summary() const {
    if (isEmpty())
        return QStringLiteral("最近 %1 周没有复习已掌握的单词; 目标 %2")
            .arg(retention_.weeks.size())
            .arg(percent(retention_.desired));
    int32_t first = 0, recalled = 0, weeks = 0;
    for (const RetentionWeek& w : retention_.weeks) {
        first += w.firstReviews;
        recalled += w.recalled;
        // Counts the weeks with reviews by adding the comparison as 0 or 1.
        weeks += w.firstReviews > 0;
    }
    // The last week with reviews. Since isEmpty() returned false, one exists, so last is set and
    // first is above 0 for the division.
    const RetentionWeek* last = nullptr;
    for (const RetentionWeek& w : retention_.weeks)
        if (w.firstReviews > 0)
            last = &w;
    return QStringLiteral("最近 %1 周中有 %2 周复习了已掌握的单词, 共 %3 次, 记得 %4 (%5); "
                          "最近的一周 (%6 起) 记得 %7; 目标 %8")
        .arg(retention_.weeks.size())
        .arg(weeks)
        .arg(first)
        .arg(recalled)
        .arg(percent(double(recalled) / first), monthDay(last->monday), percent(last->share()),
             percent(retention_.desired));
}

bool RetentionModel::isEmpty() const {
    return std::none_of(retention_.weeks.begin(), retention_.weeks.end(),
                        [](const RetentionWeek& w) { return w.firstReviews > 0; });
}

// FamiliarityModel

FamiliarityModel::FamiliarityModel(QObject* parent)
    : ChartModel({QStringLiteral("熟悉程度"), QStringLiteral("单词数")}, parent) {}

void FamiliarityModel::setBuckets(std::vector<FamiliarityBucket> buckets) {
    beginResetModel();
    buckets_ = std::move(buckets);
    endResetModel();
}

int FamiliarityModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(buckets_.size());
}

QVariant FamiliarityModel::cell(int row, int column) const {
    const FamiliarityBucket& b = buckets_[size_t(row)];
    // The Bucket column carries the label text; any other column carries the word count.
    return column == Bucket ? QVariant(bucketLabel(b)) : QVariant(b.words);
}

QString FamiliarityModel::toolTip(int row) const {
    const FamiliarityBucket& b = buckets_[size_t(row)];
    return QStringLiteral("熟悉程度 %1: %2 个单词").arg(bucketLabel(b)).arg(b.words);
}

QString FamiliarityModel::summary() const {
    if (isEmpty())
        return QStringLiteral("还没有熟悉程度记录");
    int32_t total = 0;
    QStringList parts;
    for (const FamiliarityBucket& b : buckets_) {
        total += b.words;
        parts << QStringLiteral("%1: %2").arg(bucketLabel(b)).arg(b.words);
    }
    // The total sums the words over every bucket.
    return QStringLiteral("熟悉程度在 1 以上的单词 %1 个; 按熟悉程度: %2")
        .arg(total)
        .arg(parts.join(QStringLiteral(", ")));
}

// Buckets that all hold 0 words count as empty, just as no buckets do.
bool FamiliarityModel::isEmpty() const {
    return std::none_of(buckets_.begin(), buckets_.end(),
                        [](const FamiliarityBucket& b) { return b.words > 0; });
}

} // namespace lexi::progress
