// ProgressWindow: the "学习统计" window of one account. It reads ProgressData once when it
// opens (and again on "刷新" or F5), hands each part to its chart's model, and shows the
// charts the account has data for: with spaced review (once switched on) the calendar, the
// books, the forecast and the retention; without it the books and the familiarity counts.
// "另存为图片" writes the window as a PNG file.
#pragma once

#include "progress/progress_data.h"

#include <QWidget>

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;

namespace lexi::progress {

class BooksChart;
class BooksModel;
class CalendarChart;
class CalendarModel;
class ColumnsChart;
class FamiliarityModel;
class ForecastModel;
class RetentionChart;
class RetentionModel;

class ProgressWindow : public QWidget {
    Q_OBJECT
public:
    static const QString kTitle;       // "学习统计"
    static const QString kSaveCaption; // the file dialog's caption
    // Where the settings store keeps the run's tick ("1" ticked): group and key.
    static const QString kRunGroup, kRunKey;

    explicit ProgressWindow(ProgressAccount account, QWidget* parent = nullptr);
    ~ProgressWindow() override;

    // Reads the account's data again (the knowledge base given, its review database, the
    // library) and shows it.
    void reload();
    // Takes a new copy of the account (the same knowledge file) and reloads.
    void setAccount(ProgressAccount account);
    // "另存为图片": asks for a file and writes the window into it as PNG; false when cancelled
    // or when the file could not be written (the learner is told why).
    bool saveAsPicture();

    const ProgressData& data() const { return data_; }
    const ProgressAccount& account() const { return account_; }

    BooksModel* books = nullptr;
    CalendarModel* calendar = nullptr;
    ForecastModel* forecast = nullptr;
    RetentionModel* retention = nullptr;
    FamiliarityModel* familiarity = nullptr;

    QLabel* labSummary = nullptr;
    QLabel* labNotice = nullptr;
    QGroupBox* framCalendar = nullptr;
    QLabel* labRun = nullptr;
    QCheckBox* chkRun = nullptr;
    CalendarChart* calendarChart = nullptr;
    QGroupBox* framBooks = nullptr;
    BooksChart* booksChart = nullptr;
    QGroupBox* framForecast = nullptr;
    ColumnsChart* forecastChart = nullptr;
    QGroupBox* framRetention = nullptr;
    RetentionChart* retentionChart = nullptr;
    QGroupBox* framFamiliarity = nullptr;
    ColumnsChart* familiarityChart = nullptr;
    QLabel* labSaved = nullptr;
    QPushButton* cmdRefresh = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdClose = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void build();
    void showRun(bool shown);
    QString summaryText() const;

    ProgressAccount account_;
    ProgressData data_;
    QGridLayout* grid_ = nullptr;
};

// Opens the "学习统计" window for an account over `parent` (or brings forward, with fresh
// numbers, the one already open for the same knowledge file) and returns it. The window is not
// modal and deletes itself when closed.
ProgressWindow* showProgressWindow(QWidget* parent, const ProgressAccount& account);

} // namespace lexi::progress
