/*
 * Tests the dialog layer through a DialogScript: while one is in scope, each Dialogs call is
 * recorded as a ShownDialog, and questions, file dialogs and text boxes take their answers from
 * the script's queues, falling back to false, an empty name or nullopt when a queue is empty.
 * Further tests cover lexitest::expectDialogsRead, which reports boxes never read, answers given
 * for want of a script and queued answers left over. Others cover readIfExactly and
 * CheckedDialogScript. The file ends with the study timers paused around a box and a message box
 * widened to fit its caption.
 */
#include "platform/dialogs.h"
#include "platform/program_info.h"
#include "platform/study_timers.h"
#include "platform/window_frame.h"
#include "tests/support/dialog_check.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using lexi::Dialogs;
using lexi::DialogScript;
using lexi::ShownDialog;

TEST(Dialogs, ScriptRecordsBoxesAndAnswersFromItsQueue) {
    DialogScript script;
    script.setNextAnswer(true);
    script.setNextFileName("/tmp/a.know");

    Dialogs::inform(nullptr, "text one");
    EXPECT_TRUE(Dialogs::ask(nullptr, "question", "caption"));
    EXPECT_FALSE(Dialogs::ask(nullptr, "unscripted"));
    EXPECT_EQ(Dialogs::openFile(nullptr, "open", "/tmp", "*.know"), "/tmp/a.know");
    // The file name queue is empty now, so the dialog gives an empty string.
    EXPECT_EQ(Dialogs::openFile(nullptr, "open", "/tmp", "*.know"), "");

    // One entry per call, the unscripted ones included.
    ASSERT_EQ(script.shown().size(), 5u);
    // With no caption given, the box is recorded under the program title.
    EXPECT_EQ(script.shown()[0],
              (ShownDialog{ShownDialog::Kind::Inform, lexi::programTitle(), "text one"}));
    EXPECT_EQ(script.shown()[1], (ShownDialog{ShownDialog::Kind::Ask, "caption", "question"}));
    // Of the two calls that found their queue empty, unanswered() counts one.
    EXPECT_EQ(script.unanswered(), 1);
}

TEST(Dialogs, ScriptAnswersTextBoxesAndSaveDialogs) {
    DialogScript script;
    script.setNextText(QStringLiteral("生词本"));
    script.setNextText(std::nullopt);
    script.setNextText(QStringLiteral("abcdefgh"));
    script.setNextFileName("/tmp/out.csv");

    EXPECT_EQ(Dialogs::enterText(nullptr, "增加课程", "新课程名称:", "第四课"),
              std::optional<QString>("生词本"));
    EXPECT_EQ(Dialogs::enterText(nullptr, "增加课程", "新课程名称:"), std::nullopt);
    // The box's length limit holds for a scripted text as for a typed one.
    EXPECT_EQ(Dialogs::enterText(nullptr, "", "name:", "", 5), std::optional<QString>("abcde"));
    EXPECT_EQ(Dialogs::saveFile(nullptr, "导出", "/tmp/lesson.csv", "*.csv"), "/tmp/out.csv");
    // The text queue is empty by now, so this box gives nullopt and is listed in unscripted().
    EXPECT_EQ(Dialogs::enterText(nullptr, "x", "unscripted:"), std::nullopt);

    ASSERT_EQ(script.shown().size(), 5u);
    EXPECT_EQ(script.shown()[0],
              (ShownDialog{ShownDialog::Kind::EnterText, "增加课程", "新课程名称:", "第四课"}));
    // An empty caption is recorded as the program title.
    EXPECT_EQ(script.shown()[2].caption, lexi::programTitle());
    // The recorded entry's last field is empty although "*.csv" was passed as the filter.
    EXPECT_EQ(script.shown()[3],
              (ShownDialog{ShownDialog::Kind::SaveFile, "导出", "/tmp/lesson.csv", ""}));
    ASSERT_EQ(script.unscripted().size(), 1u);
    EXPECT_EQ(script.unscripted()[0].text, "unscripted:");
    EXPECT_EQ(lexitest::boxName(script.shown()[3]), "导出");
    EXPECT_EQ(lexitest::boxName(script.shown()[0]), "新课程名称:");
}

TEST(Dialogs, NestedScriptsRestoreTheOuterOne) {
    DialogScript outer;
    {
        DialogScript inner;
        Dialogs::inform(nullptr, "inner");
        EXPECT_EQ(inner.texts(), QStringList{"inner"});
    }
    // With inner gone, boxes go to the outer script again.
    Dialogs::inform(nullptr, "outer");
    EXPECT_EQ(outer.texts(), QStringList{"outer"});
}

namespace {

// What the end-of-test check reports for a script, as one text ("" when it passes).
std::string endCheck(const std::function<void(const DialogScript&)>& check,
                     const DialogScript& script) {
    ::testing::TestPartResultArray results;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        // The fake reporter catches the check's failures on this thread, so a case that expects a
        // report does not fail this test.
        check(script);
    }
    // All messages are joined so that one case can look for several parts in one text.
    std::string all;
    for (int i = 0; i < results.size(); ++i)
        all += results.GetTestPartResult(i).message();
    return all;
}

} // namespace

TEST(Dialogs, TheEndOfATestFailsOnEveryBoxItDidNotScriptAndRead) {
    struct Case {
        const char* name;
        std::function<void(DialogScript&)> run;
        std::vector<std::string> reported; // empty: the check passes
    };
    const Case cases[] = {
        {"nothing shown", [](DialogScript&) {}, {}},
        {"a box read",
         [](DialogScript& s) {
             Dialogs::inform(nullptr, "done");
             (void)s.texts();
         },
         {}},
        {"a box never read",
         [](DialogScript&) { Dialogs::inform(nullptr, "error!", "cap"); },
         {"not read: box \"cap\": error!"}},
        {"a box after the last read",
         [](DialogScript& s) {
             Dialogs::inform(nullptr, "one");
             (void)s.shown();
             Dialogs::inform(nullptr, "two");
         },
         {"not read: box", ": two"}},
        {"a question answered for want of a script, even read",
         [](DialogScript& s) {
             // A question with no scripted answer gives false and is reported even after the boxes
             // are read.
             EXPECT_FALSE(Dialogs::ask(nullptr, "sure?"));
             (void)s.texts();
         },
         {"answered for want of a script: question", "sure?"}},
        {"a file dialog cancelled for want of a script",
         [](DialogScript& s) {
             EXPECT_EQ(Dialogs::openFile(nullptr, "pick", "/tmp", "*"), "");
             (void)s.texts();
         },
         {"answered for want of a script: file dialog \"pick\""}},
        {"a scripted cancel",
         [](DialogScript& s) {
             // An empty name queued on purpose is a scripted cancel, so the empty result is not
             // reported.
             s.setNextFileName(QString());
             EXPECT_EQ(Dialogs::openFile(nullptr, "pick", "/tmp", "*"), "");
             (void)s.texts();
         },
         {}},
        {"answers never asked for",
         [](DialogScript& s) {
             // Queued answers never taken are reported by kind, with their count.
             s.setNextAnswer(true);
             s.setNextFileName("/tmp/x");
         },
         {"1 scripted answer(s) never asked for", "1 scripted file name(s) never asked for"}},
        {"a text box cancelled for want of a script",
         [](DialogScript& s) {
             EXPECT_EQ(Dialogs::enterText(nullptr, "cap", "name:"), std::nullopt);
             (void)s.texts();
         },
         {"answered for want of a script: text box \"cap\": name:"}},
        {"a text never asked for",
         [](DialogScript& s) { s.setNextText(QStringLiteral("x")); },
         {"1 scripted text(s) never asked for"}},
    };
    // A fresh script per case keeps queues and records from carrying over between cases.
    for (const Case& c : cases) {
        DialogScript script;
        c.run(script);
        const std::string report = endCheck(lexitest::expectDialogsRead, script);
        // A case with no expected parts must report nothing at all; the others only need each part
        // somewhere in the report.
        if (c.reported.empty()) {
            EXPECT_EQ(report, "") << c.name;
        }
        for (const std::string& part : c.reported)
            EXPECT_NE(report.find(part), std::string::npos) << c.name << ": " << report;
    }
}

TEST(Dialogs, AHelperReadsTheNewBoxesOnlyWhenTheyAreExactlyTheOnesItExpects) {
    DialogScript script;
    Dialogs::inform(nullptr, "warning");
    EXPECT_EQ(Dialogs::openFile(nullptr, "pick", "/tmp", "*"), "");
    Dialogs::inform(nullptr, "error!");
    // Two names against three unread boxes do not match, so nothing is read and all three stay
    // unread.
    EXPECT_FALSE(lexitest::readIfExactly(script, {"warning", "pick"}));
    EXPECT_EQ(script.unread().size(), 3u);
    EXPECT_TRUE(lexitest::readIfExactly(script, {"warning", "pick", "error!"}));
    EXPECT_TRUE(script.unread().empty());
    // Reading marks boxes as read; the file dialog that got no name stays in unscripted().
    EXPECT_EQ(script.unscripted().size(), 1u) << "reading answers no file dialog";
}

TEST(Dialogs, ACheckedScriptReportsAtTheEndOfItsBlock) {
    ::testing::TestPartResultArray results;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        // The script reports when it leaves this block, while the fake reporter is still catching
        // failures.
        lexitest::CheckedDialogScript script;
        Dialogs::inform(nullptr, "unseen");
    }
    // One failure, naming the unread box's text.
    ASSERT_EQ(results.size(), 1);
    EXPECT_NE(std::string(results.GetTestPartResult(0).message()).find("unseen"),
              std::string::npos);
}

TEST(StudyTimers, PausedAroundABoxAndRestoredToTheirOwnStates) {
    QTimer timer1, timer2;
    timer1.start(1000);
    // timer1 is running and timer2 stopped, so the restore can be told apart for each timer.
    lexi::setStudyTimers(&timer1, &timer2);
    DialogScript script;
    bool stoppedWhileShown = false;
    // Runs as the box is shown and records whether both timers were stopped at that moment.
    script.setOnShow(
        [&](const ShownDialog&) { stoppedWhileShown = !timer1.isActive() && !timer2.isActive(); });
    {
        lexi::StudyTimersPause pause;
        Dialogs::inform(nullptr, "box");
    }
    EXPECT_TRUE(stoppedWhileShown);
    EXPECT_TRUE(timer1.isActive());
    EXPECT_FALSE(timer2.isActive());
    // The timers are locals, so they are unregistered before they are destroyed.
    lexi::setStudyTimers(nullptr, nullptr);
}

TEST(WindowFrame, AShortMessageBoxIsWideEnoughForItsCaption) {
    const QString caption =
        QStringLiteral("背单词乐词仔青岚版 v5.0.0 — a caption longer than its text");
    QMessageBox box(QMessageBox::Information, caption, QStringLiteral("OK!"), QMessageBox::Ok);
    // Widens the box for its caption before it is shown and measured.
    lexi::fitCaption(box);
    box.show();
    QFont bold = QApplication::font();
    bold.setBold(true);
    // The caption is measured in bold, with 64 pixels added for the icon and the close button.
    EXPECT_GE(box.width(), QFontMetrics(bold).horizontalAdvance(caption) + 64);
    // Measured apart from the font's own figures: the caption drawn in bold, its rightmost
    // inked column, and 64 pixels for the icon and the close button.
    QImage drawn(4000, 100, QImage::Format_RGB32);
    drawn.fill(Qt::white);
    QPainter painter(&drawn);
    painter.setFont(bold);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(0, 70), caption);
    painter.end();
    // One past the rightmost non-white column in any row: a last dark pixel in column 499 gives
    // 500, so the box must be at least 564 wide.
    int inked = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (drawn.pixel(x, y) != qRgb(255, 255, 255))
                inked = std::max(inked, x + 1);
    // More than 100 inked columns shows the caption was drawn at all, so the width check below is
    // not passed by default.
    ASSERT_GT(inked, 100) << "the caption was drawn";
    EXPECT_GE(box.width(), inked + 64);
    box.close();
}
