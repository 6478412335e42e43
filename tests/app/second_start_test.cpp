// A second start of Lexipet, run as the real program against this process as the running copy:
// a word from the command line or the desktop's selection kept in the logged-in account's
// "生词本", the running window raised, and the messages when nothing runs to take the word.
#include "app/caught_word_notice.h"
#include "app/running_copy.h"
#include "app/startup.h"
#include "knowledge/account_rules.h"
#include "knowledge/knowledge.h"
#include "settings/reg_class.h"
#include "state/app_globals.h"
#include "study/study_window.h"
#include "study/word_study.h"
#include "tests/support/dialog_check.h"
#include "tests/support/gui_support.h"
#include "tests/support/library_fixture.h"
#include "tests/support/lock_holder.h"
#include "widgets/keyed_tree.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using lexi::StartupResult;

namespace {

struct Outcome {
    int exitCode = -1;
    QString out;
    QString err;
};

class SecondStart : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        folder = tmp.path() + "/program";
        word = folder + "/Word";
        QDir().mkpath(word);
        const lexitest::DenseLibrary lib =
            lexitest::writeDenseLibrary(word, 6, {{}, {1, 1}, {2, 1}, {3, 1}});
        lexitest::writeBytes(lib.lessons(),
                             lexitest::lessonFile({{}, {1, "第一课", "初级", 1, 1}}));
        RegClass::useFile(RegClass::portableFile(folder + "/"));
        lexitest::clearProgramSettings();
    }
    void TearDown() override {
        lexi::setSelectionSource({});
        lexi::endProgram();
        lexitest::flushDeletes();
        lexi::app().knowledge.reset();
        lexi::app().CurrentUser = {};
        RegClass::useFile(QString());
        lexitest::expectDialogsRead(dialogs);
    }

    StartupResult start(lexi::InstanceRequest request = {}) {
        lexi::StartupOptions options;
        options.programFolder = folder;
        options.lockFile = tmp.path() + "/Lexipet.lock";
        options.screenPixels = QSize(1024, 768);
        options.request = request;
        return lexi::Main(options);
    }
    WordStudy* study() const { return static_cast<WordStudy*>(lexi::loadedStudyWindow()); }
    void login() {
        ASSERT_TRUE(lexi::addUserAccount(*lexi::app().catalogue, "amy", "pw").ok());
        study()->txtUser->setText("amy");
        study()->txtPass->setText("pw");
        study()->cmdLoginClick();
        ASSERT_TRUE(lexi::app().knowledge);
    }
    // Lexipet started again with these arguments, finding this process's lock in its runtime
    // folder; this process answers it meanwhile.
    Outcome secondStart(const QStringList& arguments) {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", tmp.path());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("HOME", tmp.path() + "/home");
        env.insert("XDG_CONFIG_HOME", tmp.path() + "/config");
        process.setProcessEnvironment(env);
        QSignalSpy finished(&process, &QProcess::finished);
        process.start(LEXIPET_PATH, arguments);
        Outcome run;
        if (!finished.wait(30000)) {
            ADD_FAILURE() << "the second start did not end";
            process.kill();
            process.waitForFinished();
            return run;
        }
        run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        run.out = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
        run.err = QString::fromUtf8(process.readAllStandardError()).trimmed();
        return run;
    }
    std::vector<int32_t> caughtWords(const cKnowledge& k) const {
        std::vector<int32_t> words;
        const int32_t index = k.FindLessonByName("生词本");
        for (int32_t i = 1; i <= k.KnowLedgeCount(index, 0); ++i)
            words.push_back(k.KnowLedgeData(index, i, 0));
        return words;
    }
    std::vector<int32_t> caughtWordsOnDisk() const {
        cKnowledge k;
        EXPECT_TRUE(k.LoadUserFile(lexi::app().CurrentUser.KnowledgeFile));
        return caughtWords(k);
    }
    QString notice() const {
        lexi::CaughtWordNotice* n = lexi::caughtWordNotice();
        return n && n->isVisible() ? n->labMessage->text() : QString();
    }

    QTemporaryDir tmp;
    QString folder;
    QString word;
    lexi::DialogScript dialogs;
};

} // namespace

TEST_F(SecondStart, AWordNamedOrSelectedGoesToTheLoggedInAccountsLesson) {
    ASSERT_EQ(start(), StartupResult::Running);
    const Outcome nobody = secondStart({"--add-word", "word3"});
    EXPECT_EQ(nobody.exitCode, 1);
    EXPECT_EQ(nobody.err, "乐词仔中还没有用户登录,生词没有加入.请先在乐词仔中登录.");
    EXPECT_EQ(notice(), nobody.err) << "the running copy says it on the desktop";

    ASSERT_NO_FATAL_FAILURE(login());
    const Outcome named = secondStart({"--add-word", "Word3"});
    EXPECT_EQ(named.exitCode, 0) << named.err.toStdString();
    EXPECT_EQ(named.out, "“word3”已加入“生词本”。");
    EXPECT_EQ(notice(), named.out);
    EXPECT_EQ(lexi::caughtWordNotice()->labTitle->text(), "乐词仔 · 生词本");
    EXPECT_EQ(caughtWords(*lexi::app().knowledge), std::vector<int32_t>{3});
    EXPECT_EQ(caughtWordsOnDisk(), std::vector<int32_t>{3}) << "written at once";
    // The study window's tree shows the new lesson.
    QTreeWidgetItem* lesson = study()->TreeLession->node(
        "User_Lesson_" + QString::number(lexi::app().knowledge->LessonID(
                             lexi::app().knowledge->FindLessonByName("生词本"))));
    ASSERT_NE(lesson, nullptr);
    EXPECT_EQ(lesson->text(0), "生词本");

    // The selection of another program, with the punctuation around the word; the lesson open
    // in the study window shows it at once.
    study()->lessonNodeClick(lesson);
    ASSERT_EQ(study()->gridRows(), 2);
    lexi::setSelectionSource([] { return QStringLiteral("“word5,”"); });
    const Outcome selected = secondStart({"--add-word"});
    EXPECT_EQ(selected.exitCode, 0) << selected.err.toStdString();
    EXPECT_EQ(selected.out, "“word5”已加入“生词本”。");
    EXPECT_EQ(caughtWordsOnDisk(), (std::vector<int32_t>{3, 5}));
    EXPECT_EQ(study()->gridRows(), 3);

    // With other changes not yet saved, the word waits for them.
    lexi::app().knowledge->AddIKnow(1, 0, 10);
    const Outcome pending = secondStart({"--add-word", "word6"});
    EXPECT_EQ(pending.exitCode, 0);
    EXPECT_TRUE(pending.out.endsWith("(知识库中还有别的改变没有保存,退出乐词仔时会问是否保存.)"))
        << pending.out.toStdString();
    EXPECT_EQ(caughtWords(*lexi::app().knowledge), (std::vector<int32_t>{3, 5, 6}));
    EXPECT_EQ(caughtWordsOnDisk(), (std::vector<int32_t>{3, 5}));

    // Refusals: nothing changes.
    const struct {
        QStringList args;
        QString message;
    } refused[] = {
        {{"--add-word", "nosuch"}, "词库中没有“nosuch”,没有加入。"},
        {{"--add-word"}, "“--”不是一个单词,没有加入。"}, // the selection
    };
    lexi::setSelectionSource([] { return QStringLiteral("--"); });
    for (const auto& r : refused) {
        const Outcome run = secondStart(r.args);
        EXPECT_EQ(run.exitCode, 1) << r.args.join(' ').toStdString();
        EXPECT_EQ(run.err, r.message);
        EXPECT_EQ(notice(), r.message);
    }
    EXPECT_EQ(caughtWords(*lexi::app().knowledge), (std::vector<int32_t>{3, 5, 6}));
    // A word that cannot be sent never leaves the command line.
    const Outcome control = secondStart({"--add-word", "a\tb"});
    EXPECT_EQ(control.exitCode, 2);
    EXPECT_TRUE(control.err.contains("控制字符")) << control.err.toStdString();
}

TEST_F(SecondStart, ASecondStartBringsTheRunningWindowBack) {
    // A socket a crashed copy left is no obstacle.
    const QString channel = tmp.path() + "/Lexipet.channel";
    ASSERT_TRUE(QDir().mkdir(channel));
    QFile::setPermissions(channel, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    lexitest::writeBytes(channel + "/socket", "left behind");
    ASSERT_EQ(start(), StartupResult::Running);
    for (const bool minimised : {true, false}) {
        SCOPED_TRACE(minimised ? "minimised" : "hidden");
        minimised ? study()->showMinimized() : study()->hide();
        const Outcome again = secondStart({});
        EXPECT_EQ(again.exitCode, 0) << again.err.toStdString();
        EXPECT_TRUE(again.out.isEmpty());
        EXPECT_TRUE(study()->isVisible());
        EXPECT_FALSE(study()->windowState() & Qt::WindowMinimized);
    }
}

TEST_F(SecondStart, NoCopyToTakeTheWordIsToldAndStartsNothing) {
    // Nothing runs: the word has nowhere to go, and this is no start of the program.
    EXPECT_EQ(start({lexi::InstanceRequest::Kind::AddWord, QString("word3")}),
              StartupResult::Ended);
    EXPECT_EQ(lexitest::newBoxes(dialogs),
              QStringList{"乐词仔没有运行,生词没有加入.请先启动乐词仔并登录,然后再加入生词."});
    EXPECT_EQ(lexi::loadedStudyWindow(), nullptr);
    EXPECT_FALSE(QFile::exists(word + "/System.mdb"));

    // A copy that holds the lock but does not answer (an older one): a plain start ends as it
    // always did, a word is told it was not kept.
    lexitest::LockHolder older;
    ASSERT_TRUE(older.holdLockFile(tmp.path(), "Lexipet", tmp.path() + "/Lexipet.lock"));
    EXPECT_EQ(start(), StartupResult::AlreadyRunning);
    EXPECT_TRUE(dialogs.unread().empty());
    EXPECT_EQ(start({lexi::InstanceRequest::Kind::AddWord, std::nullopt}), StartupResult::Ended);
    const QStringList boxes = lexitest::newBoxes(dialogs);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith("乐词仔正在运行,但是没有回答,生词没有加入."))
        << boxes[0].toStdString();
}
