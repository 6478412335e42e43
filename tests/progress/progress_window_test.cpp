// The statistics window on its own: what it shows for each kind of account, its names for a
// screen reader, hovering and the keys, the run's tick, "另存为图片" through the file dialog,
// and one window per account.
#include "progress/books_chart.h"
#include "progress/calendar_chart.h"
#include "progress/chart_models.h"
#include "progress/columns_chart.h"
#include "progress/progress_window.h"
#include "progress/retention_chart.h"
#include "settings/reg_class.h"
#include "tests/progress/progress_fixture.h"
#include "tests/support/dialog_check.h"
#include "tests/support/real_events.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

using namespace lexitest;
using lexi::progress::ProgressWindow;

namespace {

// Each test runs with its own DialogScript, through which the window's file and message dialogs
// are scripted and recorded; TearDown hands it to expectDialogsRead once the test body is done, so
// a test that opens dialogs has to account for them through dialogs.
class ProgressWindowTest : public ProgressFixture {
protected:
    void TearDown() override { expectDialogsRead(dialogs); }
    lexi::DialogScript dialogs;
};

using lexi::progress::ChartView;

TEST_F(ProgressWindowTest, EachChartIsNamedAndDescribedForAScreenReader) {
    addFamiliarity();
    // The store is released with reset() before the window is built, so the window meets the
    // database only after the test's own handle on it is gone.
    auto store = enableReview();
    writeKnownReviews(*store);
    store.reset();
    ProgressWindow w(account());
    showExposed(&w);
    EXPECT_EQ(w.windowTitle(), "学习统计 - ann");
    // Each chart is paired with the name a screen reader should announce; the loop also requires a
    // non-empty description and StrongFocus, which is what lets the key walk in the next test
    // reach a chart at all.
    const std::pair<lexi::progress::ChartView*, QString> names[] = {
        {w.calendarChart, "每日复习日历"},
        {w.booksChart, "各考试词书的进度"},
        {w.forecastChart, "未来30天的复习预测"},
        {w.retentionChart, "每周记忆保持率"},
        {w.familiarityChart, "熟悉程度分布"}};
    for (const auto& [chart, name] : names) {
        EXPECT_EQ(chart->accessibleName(), name);
        EXPECT_FALSE(chart->accessibleDescription().isEmpty()) << name.toStdString();
        EXPECT_EQ(chart->focusPolicy(), Qt::StrongFocus) << name.toStdString();
    }
    // The books chart's description is taken from its model's summary, so a screen reader hears
    // the same counts the chart draws; the first book's 20 words split as 12 + 3 + 2 + 3.
    EXPECT_EQ(w.booksChart->accessibleDescription(), w.books->summary());
    EXPECT_TRUE(
        w.books->summary().startsWith("中考 共 20 词: 未学 12, 已学 3, 复习中 2, 已掌握 3"));
    // With review the calendar, the forecast and the retention; not the familiarity counts.
    EXPECT_TRUE(w.framCalendar->isVisible());
    EXPECT_TRUE(w.framForecast->isVisible());
    EXPECT_TRUE(w.framRetention->isVisible());
    EXPECT_FALSE(w.framFamiliarity->isVisible());
    // The notice stays hidden because review is on and its database reads; it only appears for a
    // missing or damaged review store, as the tests below show.
    EXPECT_FALSE(w.labNotice->isVisible());
    // The figures come from the fixture's addFamiliarity and writeKnownReviews, so changing either
    // changes this line.
    EXPECT_EQ(w.labSummary->text(),
              "复习中的单词 10 个, 其中已掌握 4 个  ·  最近一年复习 18 次, 学习了 6 天  ·  "
              "今天到期 3 个");
}

TEST_F(ProgressWindowTest, HoveringAnElementShowsItsNumbersAndTheKeysWalkThem) {
    addFamiliarity();
    auto store = enableReview();
    writeKnownReviews(*store);
    store.reset();
    ProgressWindow w(account());
    // A fixed size gives the books chart room to draw its second row; an empty rowRect would mean
    // the row was not laid out.
    w.resize(1000, 760);
    showExposed(&w);
    lexi::progress::ChartView* books = w.booksChart;
    // rowRect gives where a model row is drawn, so the test points at the second book by geometry,
    // not by guessing pixels.
    const QRectF gaokao = books->rowRect(1);
    ASSERT_FALSE(gaokao.isEmpty()) << "the second book is drawn";
    QTest::mouseMove(books, gaokao.center().toPoint());
    EXPECT_EQ(books->currentRow(), 1);
    // A ToolTip help event is what Qt sends when the mouse rests; sending it directly makes the
    // tooltip appear without waiting for the hover delay.
    QHelpEvent help(QEvent::ToolTip, gaokao.center().toPoint(),
                    books->mapToGlobal(gaokao.center().toPoint()));
    QApplication::sendEvent(books, &help);
    EXPECT_TRUE(QToolTip::isVisible());
    // The tooltip text must be exactly the model's ToolTipRole for the hovered row, so chart and
    // model cannot drift apart.
    EXPECT_EQ(QToolTip::text(), w.books->data(w.books->index(1, 0), Qt::ToolTipRole).toString());

    // The calendar's cell of today, found where it is drawn.
    lexi::progress::ChartView* cal = w.calendarChart;
    // rowOfDay maps a date to the calendar model's row; rowAt on the centre of that row's
    // rectangle must give the same row back, so hit-testing undoes drawing.
    const int todayRow = w.calendar->rowOfDay(today());
    const QRectF todayCell = cal->rowRect(todayRow);
    ASSERT_FALSE(todayCell.isEmpty());
    EXPECT_EQ(cal->rowAt(todayCell.center()), todayRow);

    // Keys: the forecast's days one by one, from the first.
    lexi::progress::ChartView* fc = w.forecastChart;
    // Key clicks only reach the chart while it has focus.
    fc->setFocus();
    // Home jumps to row 0 and each Right moves one day on, so two presses land on row 2.
    QTest::keyClick(fc, Qt::Key_Home);
    EXPECT_EQ(fc->currentRow(), 0);
    QTest::keyClick(fc, Qt::Key_Right);
    QTest::keyClick(fc, Qt::Key_Right);
    EXPECT_EQ(fc->currentRow(), 2);
    // Moving by key shows the current row's tooltip too, with the same text hovering would give.
    EXPECT_EQ(QToolTip::text(),
              w.forecast->data(w.forecast->index(2, 0), Qt::ToolTipRole).toString());
    QTest::keyClick(fc, Qt::Key_Left);
    EXPECT_EQ(fc->currentRow(), 1);
    QTest::keyClick(fc, Qt::Key_End);
    // End lands on row 29, the last of the thirty forecast days.
    EXPECT_EQ(fc->currentRow(), 29);
    // Hidden so no tooltip is left over for the next test.
    QToolTip::hideText();
}

TEST_F(ProgressWindowTest, TheRunIsShownOnlyWhenTicked) {
    auto store = enableReview();
    writeKnownReviews(*store);
    store.reset();
    // Stored as "0" first so the window starts unticked whatever an earlier run left behind.
    RegClass::storeValue(ProgressWindow::kRunGroup, ProgressWindow::kRunKey, "0");
    {
        ProgressWindow w(account());
        showExposed(&w);
        EXPECT_FALSE(w.chkRun->isChecked());
        EXPECT_FALSE(w.labRun->isVisible());
        EXPECT_FALSE(w.calendarChart->runShown());
        EXPECT_FALSE(w.calendarChart->accessibleDescription().contains("连续"));
        // Ticking shows the run label and also appends the run to the calendar's description, so a
        // screen reader hears it as well.
        QTest::mouseClick(w.chkRun, Qt::LeftButton);
        EXPECT_TRUE(w.labRun->isVisible());
        EXPECT_EQ(w.labRun->text(), "已连续学习 2 天");
        EXPECT_TRUE(w.calendarChart->runShown());
        EXPECT_TRUE(w.calendarChart->accessibleDescription().endsWith("已连续学习 2 天"));
    }
    // The tick is kept for the next window; a day without study yet keeps yesterday's run.
    clock->set(kStart + kMsPerDay);
    ProgressWindow w(account());
    showExposed(&w);
    EXPECT_TRUE(w.chkRun->isChecked());
    // The window wrote the tick back under kRunGroup/kRunKey as "1", which is how the second
    // window found it ticked.
    EXPECT_EQ(RegClass::storedValue(ProgressWindow::kRunGroup, ProgressWindow::kRunKey), "1");
    EXPECT_EQ(w.labRun->text(), "已连续学习 2 天 (今天复习后继续)");
    // Put back to "0" so later tests start unticked.
    RegClass::storeValue(ProgressWindow::kRunGroup, ProgressWindow::kRunKey, "0");
}

// Every kind of empty account says what is missing instead of drawing empty axes.
TEST_F(ProgressWindowTest, AnEmptyAccountShowsWhatIsMissing) {
    {
        // Never switched review on, no familiarity.
        ProgressWindow w(account());
        // Without review the notice explains it, the three review frames are hidden and the
        // familiarity frame is shown even though it has nothing to count.
        showExposed(&w);
        EXPECT_TRUE(w.labNotice->isVisible());
        EXPECT_TRUE(w.labNotice->text().startsWith("这个帐户还没有开启间隔复习"));
        EXPECT_FALSE(w.framCalendar->isVisible());
        EXPECT_FALSE(w.framForecast->isVisible());
        EXPECT_FALSE(w.framRetention->isVisible());
        EXPECT_TRUE(w.framFamiliarity->isVisible());
        EXPECT_TRUE(w.familiarity->isEmpty());
        EXPECT_EQ(w.familiarity->summary(), "还没有熟悉程度记录");
        // The books model still has a row for each library book; with no history the first book's
        // 20 words are all NeverMet.
        EXPECT_FALSE(w.books->isEmpty()) << "the books' words are there, all never met";
        EXPECT_EQ(w.books->value(0, lexi::progress::BooksModel::NeverMet), 20);
        EXPECT_EQ(w.labSummary->text(), "熟悉程度在 1 以上的单词 0 个");
    }
    {
        // Review switched on, nothing graded yet.
        auto store = enableReview();
        // Review switched on and released straight away, so the database exists but holds no
        // grades.
        store.reset();
        ProgressWindow w(account());
        showExposed(&w);
        EXPECT_FALSE(w.labNotice->isVisible());
        // Each review chart has an empty model, a text to show instead and no row rectangle, so
        // there is nothing for hovering or keys to land on.
        const std::vector<ChartView*> reviewCharts = {w.calendarChart, w.forecastChart,
                                                      w.retentionChart};
        for (ChartView* c : reviewCharts) {
            EXPECT_TRUE(c->model()->isEmpty()) << c->accessibleName().toStdString();
            EXPECT_FALSE(c->emptyText().isEmpty());
            EXPECT_TRUE(c->rowRect(0).isEmpty()) << "nothing drawn to point at";
        }
        EXPECT_EQ(w.calendar->summary(), "过去一年没有复习记录");
        EXPECT_EQ(w.forecast->summary(), "未来 30 天没有到期的单词");
    }
    {
        // No library books at all.
        ProgressAccount a = account();
        // A copy of the account with its library emptied; the window is not even shown, only its
        // models are checked.
        a.library = {};
        ProgressWindow w(a);
        EXPECT_TRUE(w.books->isEmpty());
        EXPECT_EQ(w.books->summary(), "词库里没有考试词书");
    }
}

TEST_F(ProgressWindowTest, ADamagedReviewDatabaseIsToldAndTheRestIsShown) {
    addFamiliarity();
    // Creates the review database and releases it at once, so the next lines can overwrite a file
    // the account already points to.
    enableReview().reset();
    {
        QFile f(ReviewStore::databasePath(knowledgeFile()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // 8192 bytes of 'x' replace the whole database.
        f.write(QByteArray(8192, 'x'));
    }
    // Snapshot taken so the last check can show that building and showing the window wrote
    // nothing.
    const QByteArray before = readBytes(ReviewStore::databasePath(knowledgeFile()));
    ProgressWindow w(account());
    showExposed(&w);
    // The load error is kept in data().reviewError and repeated in the notice; familiarity and
    // books still come from the knowledge file, so the first book shows 5 words met.
    EXPECT_FALSE(w.data().reviewError.isEmpty());
    EXPECT_TRUE(w.labNotice->isVisible());
    EXPECT_TRUE(w.labNotice->text().contains(w.data().reviewError));
    EXPECT_TRUE(w.framFamiliarity->isVisible());
    EXPECT_FALSE(w.framCalendar->isVisible());
    EXPECT_EQ(w.books->value(0, lexi::progress::BooksModel::Met), 5);
    EXPECT_EQ(readBytes(ReviewStore::databasePath(knowledgeFile())), before) << "nothing written";
}

TEST_F(ProgressWindowTest, SaveAsPictureWritesTheWindowAsPng) {
    addFamiliarity();
    ProgressWindow w(account());
    w.resize(900, 600);
    showExposed(&w);
    // Given without an extension; the save adds ".png", which is why the image is loaded from
    // target + ".png".
    const QString target = dir.path() + "/picture";
    // The scripted dialog answers the next file request with target.
    dialogs.setNextFileName(target);
    QTest::mouseClick(w.cmdSave, Qt::LeftButton);
    // Lets any work queued by the click run before the dialogs are inspected.
    QApplication::processEvents();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].kind, lexi::ShownDialog::Kind::SaveFile);
    EXPECT_EQ(dialogs.shown()[0].caption, "另存为图片");
    // The suggested name shown in the dialog carries the account name and the fixture clock's day.
    EXPECT_TRUE(dialogs.shown()[0].text.endsWith("/学习统计-ann-20240310.png"));
    QImage saved;
    ASSERT_TRUE(saved.load(target + ".png", "PNG")) << "the .png ending is added";
    const qreal ratio = w.devicePixelRatioF();
    // The picture is taken in device pixels, so its size is the window size times the device pixel
    // ratio.
    EXPECT_EQ(saved.size(), (w.size() * ratio));
    EXPECT_EQ(w.labSaved->text(), "已保存: " + target + ".png");

    // Cancelled: nothing written.
    dialogs.setNextFileName(QString());
    EXPECT_FALSE(w.saveAsPicture());
    (void)dialogs.texts();
    // A folder that is not there: told why, nothing left behind.
    dialogs.setNextFileName(dir.path() + "/no/such/folder/p.png");
    EXPECT_FALSE(w.saveAsPicture());
    const QStringList boxes = newBoxes(dialogs);
    // The box's caption comes first and its message second.
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[0], "另存为图片");
    EXPECT_TRUE(
        boxes[1].startsWith("图片没有能够保存到 " + dir.path() + "/no/such/folder/p.png:\n"))
        << boxes[1].toStdString();
}

TEST_F(ProgressWindowTest, OneWindowPerAccountBroughtForwardWithFreshNumbers) {
    QWidget owner;
    // showProgressWindow opens a separate top-level window for the account and returns it;
    // QPointer lets the test notice when it is deleted.
    QPointer<ProgressWindow> first = lexi::progress::showProgressWindow(&owner, account());
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(first->isWindow());
    EXPECT_EQ(first->familiarity->value(0, lexi::progress::FamiliarityModel::Words), 0);
    // New familiarity is added after the first window is open; asking again for the same account
    // must return that window with the value re-read from 0 to 1.
    addFamiliarity();
    EXPECT_EQ(lexi::progress::showProgressWindow(&owner, account()), first.data());
    EXPECT_EQ(first->familiarity->value(0, lexi::progress::FamiliarityModel::Words), 1);

    // A second account with its own knowledge file gets its own window, titled with its own name.
    auto other = std::make_shared<cKnowledge>();
    ASSERT_TRUE(other->CreateUserKnowldege(dir.path() + "/bobLibrary.know", "bob", "pw"));
    ProgressAccount bob = account();
    bob.userName = "bob";
    bob.knowledge = other;
    QPointer<ProgressWindow> second = lexi::progress::showProgressWindow(&owner, bob);
    EXPECT_NE(second.data(), first.data());
    EXPECT_EQ(second->windowTitle(), "学习统计 - bob");

    // Escape closes and deletes it.
    QTest::keyClick(second, Qt::Key_Escape);
    // Deferred deletions are run by hand so the QPointer shows that closing deleted the window.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(second.isNull());
    // Closing with close() deletes the window too, not only Escape.
    first->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
}

} // namespace
