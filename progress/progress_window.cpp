/*
 * Builds and runs the statistics window. build creates the five chart models and their views once,
 * each view inside a titled frame. reload refills the models from loadProgress, then chooses which
 * frames, notice and summary to show depending on whether review data could be read. The forecast
 * and familiarity frames share one grid cell, and reload shows exactly one of them. Open windows
 * are kept in a static list of guarded pointers. This lets showProgressWindow reuse the window
 * already open for the same knowledge file, and position a new window over its parent.
 */
#include "progress/progress_window.h"

#include "knowledge/knowledge.h"
#include "platform/dialogs.h"
#include "progress/books_chart.h"
#include "progress/calendar_chart.h"
#include "progress/chart_models.h"
#include "progress/chart_style.h"
#include "progress/columns_chart.h"
#include "progress/retention_chart.h"
#include "settings/reg_class.h"

#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageWriter>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace lexi::progress {

// The title also begins the default file name of a saved picture. The last two constants name the
// stored setting for showing the run.
const QString ProgressWindow::kTitle = QStringLiteral("学习统计");
const QString ProgressWindow::kSaveCaption = QStringLiteral("另存为图片");
const QString ProgressWindow::kRunGroup = QStringLiteral("Progress");
const QString ProgressWindow::kRunKey = QStringLiteral("ShowRun");

namespace {

QString knowledgePath(const ProgressAccount& a) {
    return a.knowledge ? a.knowledge->filePath() : QString();
}

bool sameFile(const QString& a, const QString& b) {
    // An empty path never matches, so accounts without a knowledge base always get their own
    // window.
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QString ca = QFileInfo(a).canonicalFilePath(), cb = QFileInfo(b).canonicalFilePath();
    // canonicalFilePath is empty when a file does not exist. In that case the absolute paths are
    // compared instead, so links are resolved only when both files exist.
    return ca.isEmpty() || cb.isEmpty()
               ? QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath()
               : ca == cb;
}

std::vector<QPointer<ProgressWindow>>& openWindows() {
    // Entries become null once their window is deleted; showProgressWindow removes them before
    // searching.
    static std::vector<QPointer<ProgressWindow>> windows;
    return windows;
}

QGroupBox* frame(QWidget* parent, const char* name, const QString& title, QWidget* chart) {
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(QLatin1String(name));
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(6, 4, 6, 6);
    // Stretch 1 gives the chart the frame's spare height.
    layout->addWidget(chart, 1);
    return box;
}

} // namespace

ProgressWindow::ProgressWindow(ProgressAccount account, QWidget* parent)
    : QWidget(parent, Qt::Window), account_(std::move(account)) {
    setObjectName(QStringLiteral("frmProgress"));
    // build must run before reload, which fills the models and sets frame visibility; the size
    // chosen below depends on that visibility.
    build();
    reload();
    // Room for every chart at the window's usual size, within the screen.
    const QSize wanted(1000, framCalendar->isVisibleTo(this) ? 740 : 470);
    // isVisibleTo is used because the window itself is not shown yet. The wanted size is cut to
    // the screen's free area less a 40 × 60 margin, but never below the minimum size hint.
    const QRect screenRoom = screen()->availableGeometry().adjusted(0, 0, -40, -60);
    resize(wanted.boundedTo(screenRoom.size()).expandedTo(minimumSizeHint()));
}

ProgressWindow::~ProgressWindow() = default;

void ProgressWindow::build() {
    // The models are children of the window. The charts are created without a parent and become
    // children of their frame when frame adds them to its layout.
    books = new BooksModel(this);
    calendar = new CalendarModel(this);
    forecast = new ForecastModel(this);
    retention = new RetentionModel(this);
    familiarity = new FamiliarityModel(this);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(10, 8, 10, 8);
    root->setSpacing(6);
    labSummary = new QLabel(this);
    labSummary->setObjectName(QStringLiteral("labSummary"));
    labSummary->setWordWrap(true);
    root->addWidget(labSummary);
    labNotice = new QLabel(this);
    labNotice->setObjectName(QStringLiteral("labNotice"));
    labNotice->setWordWrap(true);
    labNotice->hide();
    root->addWidget(labNotice);

    calendarChart = new CalendarChart(calendar);
    calendarChart->setObjectName(QStringLiteral("calendarChart"));
    calendarChart->setAccessibleName(QStringLiteral("每日复习日历"));
    calendarChart->setEmptyText(QStringLiteral(
        "过去一年还没有复习记录。\n在学习窗口或提示窗口里给单词打分 (记得 / 忘了) 以后, "
        "这里按天显示复习的次数。"));
    framCalendar =
        frame(this, "framCalendar", QStringLiteral("每日复习 (最近一年)"), calendarChart);
    auto* runRow = new QHBoxLayout;
    labRun = new QLabel(framCalendar);
    labRun->setObjectName(QStringLiteral("labRun"));
    chkRun = new QCheckBox(QStringLiteral("显示连续学习天数"), framCalendar);
    chkRun->setObjectName(QStringLiteral("chkRun"));
    runRow->addWidget(labRun);
    runRow->addStretch(1);
    runRow->addWidget(chkRun);
    // frame always builds a QVBoxLayout, so this cast holds. Inserting at index 0 puts the run row
    // above the calendar.
    static_cast<QVBoxLayout*>(framCalendar->layout())->insertLayout(0, runRow);

    booksChart = new BooksChart(books);
    booksChart->setObjectName(QStringLiteral("booksChart"));
    booksChart->setAccessibleName(QStringLiteral("各考试词书的进度"));
    booksChart->setEmptyText(QStringLiteral("词库里没有考试词书"));
    framBooks = frame(this, "framBooks", QStringLiteral("考试词书"), booksChart);

    // Two stacked series, young and well known, labelled by the Date column, with each day's total
    // on top.
    forecastChart = new ColumnsChart(
        forecast, ForecastModel::Date,
        {{ForecastModel::Young, style::kInReview}, {ForecastModel::WellKnown, style::kWellKnown}},
        true);
    forecastChart->setObjectName(QStringLiteral("forecastChart"));
    forecastChart->setAccessibleName(QStringLiteral("未来30天的复习预测"));
    forecastChart->setAxisTitle(QStringLiteral("到期单词数"));
    forecastChart->setEmptyText(QStringLiteral("未来30天没有到期要复习的单词"));
    framForecast =
        frame(this, "framForecast", QStringLiteral("复习预测 (未来30天)"), forecastChart);

    retentionChart = new RetentionChart(retention);
    retentionChart->setObjectName(QStringLiteral("retentionChart"));
    retentionChart->setAccessibleName(QStringLiteral("每周记忆保持率"));
    retentionChart->setEmptyText(QStringLiteral(
        "还没有复习过已掌握的单词 (复习间隔 21 天以上)。\n坚持复习几周以后, 这里按周显示"
        "这些单词当天第一次复习时记得的比例。"));
    framRetention =
        frame(this, "framRetention", QStringLiteral("记忆保持率 (每周)"), retentionChart);

    // With a single series, no legend is drawn.
    familiarityChart = new ColumnsChart(familiarity, FamiliarityModel::Bucket,
                                        {{FamiliarityModel::Words, style::kFamiliarity}}, true);
    familiarityChart->setObjectName(QStringLiteral("familiarityChart"));
    familiarityChart->setAccessibleName(QStringLiteral("熟悉程度分布"));
    familiarityChart->setAxisTitle(QStringLiteral("单词数"));
    familiarityChart->setEmptyText(QStringLiteral(
        "还没有熟悉程度记录。\n在学习窗口里点 \"熟记一次\" 以后, 这里显示单词按熟悉程度的分布。"));
    framFamiliarity = frame(this, "framFamiliarity", QStringLiteral("熟悉程度"), familiarityChart);

    auto* grid = new QGridLayout;
    grid->setSpacing(8);
    grid->addWidget(framCalendar, 0, 0, 1, 2);
    grid->addWidget(framBooks, 1, 0);
    // The forecast with review, the familiarity counts without: one of them is shown.
    grid->addWidget(framForecast, 1, 1);
    // Both frames occupy the same cell; reload hides one of them.
    grid->addWidget(framFamiliarity, 1, 1);
    grid->addWidget(framRetention, 2, 0, 1, 2);
    calendarChart->setMinimumHeight(140);
    retentionChart->setMinimumHeight(140);
    booksChart->setMinimumHeight(230);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    root->addLayout(grid, 1);
    // Kept so reload can change the row stretches.
    grid_ = grid;

    auto* buttons = new QHBoxLayout;
    labSaved = new QLabel(this);
    labSaved->setObjectName(QStringLiteral("labSaved"));
    labSaved->setTextInteractionFlags(Qt::TextSelectableByMouse);
    cmdRefresh = new QPushButton(QStringLiteral("刷新"), this);
    cmdRefresh->setObjectName(QStringLiteral("cmdRefresh"));
    cmdRefresh->setToolTip(QStringLiteral("重新读取统计数据 (F5)"));
    cmdSave = new QPushButton(QStringLiteral("另存为图片"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdSave->setToolTip(QStringLiteral("把这个窗口保存为 PNG 图片"));
    cmdClose = new QPushButton(QStringLiteral("关闭"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    buttons->addWidget(labSaved, 1);
    buttons->addWidget(cmdRefresh);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);
    root->addLayout(buttons);

    connect(cmdRefresh, &QPushButton::clicked, this, &ProgressWindow::reload);
    connect(cmdSave, &QPushButton::clicked, this, [this] { saveAsPicture(); });
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(chkRun, &QCheckBox::toggled, this, [this](bool on) {
        RegClass::storeValue(kRunGroup, kRunKey, on ? QStringLiteral("1") : QStringLiteral("0"));
        showRun(on);
    });
    // If the stored value checks the box, toggled fires, writes the same value back and calls
    // showRun. If the box stays unchecked nothing fires, so showRun is called explicitly next.
    chkRun->setChecked(RegClass::storedValue(kRunGroup, kRunKey) == QStringLiteral("1"));
    showRun(chkRun->isChecked());
    // Tab leads from here through the charts; no chart starts with the focus frame.
    cmdClose->setFocus();
}

void ProgressWindow::setAccount(ProgressAccount account) {
    account_ = std::move(account);
    reload();
}

void ProgressWindow::reload() {
    // data_ is fully replaced each time. Every model is refilled before summaryText runs, because
    // it reads the calendar model's totals.
    data_ = loadProgress(account_);
    setWindowTitle(
        account_.userName.isEmpty() ? kTitle : kTitle + QStringLiteral(" - ") + account_.userName);
    books->setBooks(data_.books);
    calendar->setCalendar(data_.calendar, data_.today);
    forecast->setForecast(data_.forecast, data_.today);
    retention->setRetention(data_.retention);
    familiarity->setBuckets(data_.familiarity);

    // The review charts show only when the database was opened and read without error.
    const bool review = data_.reviewStarted && data_.reviewError.isEmpty();
    framCalendar->setVisible(review);
    framForecast->setVisible(review);
    framRetention->setVisible(review);
    framFamiliarity->setVisible(!review);
    // Rows of hidden charts take no room.
    grid_->setRowStretch(0, review ? 4 : 0);
    grid_->setRowStretch(1, review ? 6 : 1);
    grid_->setRowStretch(2, review ? 3 : 0);
    // The notices are checked in this order: read error (in red), review never started, review
    // switched off. An open failure leaves reviewStarted false, yet it still lands in the first
    // branch because reviewError is set.
    if (!data_.reviewError.isEmpty()) {
        labNotice->setText(QStringLiteral("复习记录读不出来, 这里只显示熟悉程度:\n") +
                           data_.reviewError);
        labNotice->setStyleSheet(QStringLiteral("color: #b02a1e;"));
    } else if (!data_.reviewStarted) {
        labNotice->setText(QStringLiteral(
            "这个帐户还没有开启间隔复习, 下面显示熟悉程度。开启间隔复习以后, 这里还会显示"
            "每日复习的日历、未来30天的复习预测和记忆保持率。"));
        labNotice->setStyleSheet(QString());
    } else if (!data_.reviewEnabled) {
        labNotice->setText(QStringLiteral("间隔复习现在是关闭的; 下面是以前的复习记录。"));
        labNotice->setStyleSheet(QString());
    }
    // The notice is hidden only when review data was read and review is switched on.
    labNotice->setVisible(!review || !data_.reviewEnabled);
    labSummary->setText(summaryText());
    // Called again because the calendar model now holds a new run text.
    showRun(chkRun->isChecked());
}

QString ProgressWindow::summaryText() const {
    QStringList parts;
    if (data_.reviewStarted && data_.reviewError.isEmpty()) {
        parts << QStringLiteral("复习中的单词 %1 个, 其中已掌握 %2 个")
                     .arg(data_.scheduledWords)
                     .arg(data_.wellKnownWords);
        parts << QStringLiteral("最近一年复习 %1 次, 学习了 %2 天")
                     .arg(calendar->totalReviews())
                     .arg(calendar->daysStudied());
        // The forecast starts at today, so its first entry is today's due count.
        if (!data_.forecast.empty())
            parts << QStringLiteral("今天到期 %1 个").arg(data_.forecast.front().total());
    } else {
        parts << QStringLiteral("熟悉程度在 1 以上的单词 %1 个").arg(data_.familiarWords);
    }
    return parts.join(QStringLiteral("  ·  "));
}

void ProgressWindow::showRun(bool shown) {
    calendarChart->setRunShown(shown);
    labRun->setText(shown ? calendar->runText() : QString());
    labRun->setVisible(shown);
    // The run text joins the accessible description only while it is shown.
    calendarChart->setAccessibleDescription(shown ? calendar->summary() + QStringLiteral("; ") +
                                                        calendar->runText()
                                                  : calendar->summary());
}

bool ProgressWindow::saveAsPicture() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // Falls back to the home folder when there is no Pictures folder.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    // The default name is the title, then a dash and the user name if there is one, then a dash
    // and the learner day as yyyyMMdd.
    const QString name =
        QStringLiteral("%1%2-%3.png")
            .arg(kTitle, account_.userName.isEmpty() ? QString() : u'-' + account_.userName,
                 dateOfDay(data_.today).toString(QStringLiteral("yyyyMMdd")));
    QString path = Dialogs::saveFile(this, kSaveCaption, QDir(folder).filePath(name),
                                     QStringLiteral("PNG 图片 (*.png)"));
    // An empty path means the dialog was cancelled, and nothing is written.
    if (path.isEmpty())
        return false;
    // The extension is compared case-insensitively and added only when missing.
    if (!path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive))
        path += QStringLiteral(".png");
    // Cleared before grabbing, so the picture does not contain the previous save message.
    labSaved->clear();
    // The window as it is on screen, at the screen's pixel ratio.
    const QImage image = grab().toImage();
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves an existing file as it was.
    QSaveFile file(path);
    QString reason;
    if (!file.open(QIODevice::WriteOnly)) {
        reason = file.errorString();
    } else {
        QImageWriter writer(&file, "png");
        if (!writer.write(image))
            reason = writer.errorString();
        else if (!file.commit())
            reason = file.errorString();
    }
    if (!reason.isEmpty()) {
        // Discards the temporary file after any failure, including a failed commit.
        file.cancelWriting();
        Dialogs::inform(this, QStringLiteral("图片没有能够保存到 %1:\n%2")
                                  .arg(QDir::toNativeSeparators(path), reason));
        return false;
    }
    labSaved->setText(QStringLiteral("已保存: ") + QDir::toNativeSeparators(path));
    return true;
}

void ProgressWindow::keyPressEvent(QKeyEvent* event) {
    // Escape closes the window, which deletes it when it was opened through showProgressWindow. F5
    // rereads, just as the refresh button does.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    if (event->key() == Qt::Key_F5) {
        reload();
        return;
    }
    QWidget::keyPressEvent(event);
}

ProgressWindow* showProgressWindow(QWidget* parent, const ProgressAccount& account) {
    std::vector<QPointer<ProgressWindow>>& windows = openWindows();
    // Removes entries for windows that were already deleted, before w is dereferenced below.
    windows.erase(std::remove(windows.begin(), windows.end(), nullptr), windows.end());
    for (const QPointer<ProgressWindow>& w : windows)
        if (sameFile(knowledgePath(w->account()), knowledgePath(account))) {
            // The found window takes the new account and rereads. It is then restored if
            // minimised, raised and activated.
            w->setAccount(account);
            w->showNormal();
            w->raise();
            w->activateWindow();
            return w;
        }
    auto* window = new ProgressWindow(account, parent);
    // Deleted on close; its QPointer in the list then becomes null.
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Over the middle of the window it was opened from, kept on that screen.
    if (parent) {
        const QRect room = parent->screen()->availableGeometry();
        QRect place(QPoint(), window->frameGeometry().size());
        place.moveCenter(parent->frameGeometry().center());
        // The window is centred on its parent, then clamped into the free area of the parent's
        // screen. std::max keeps the clamp bounds in order when the window is larger than that
        // area. For example, with a free area 1920 px wide starting at 0, a 1000 px window and a
        // parent centred at x 1800, left 1300 is clamped to 919.
        place.moveLeft(std::clamp(place.left(), room.left(),
                                  std::max(room.left(), room.right() - place.width())));
        place.moveTop(std::clamp(place.top(), room.top(),
                                 std::max(room.top(), room.bottom() - place.height())));
        window->move(place.topLeft());
    }
    window->show();
    // Registered only after show, so later calls find it.
    windows.emplace_back(window);
    return window;
}

} // namespace lexi::progress
