/*
 * Drives the start-up routine lexi::Main against a throwaway program folder that holds a six-word
 * library. Each test checks what a start leaves behind: its result, the dialogs it shows, the
 * catalogue, log and settings files, the windows it loads and the locks it holds. The Startup
 * fixture builds the folder, points the settings store at a portable file inside it, and clears
 * stored settings and system messages before every test. Its teardown ends the program, restores
 * the default store and hands the dialog script to expectDialogsRead. A running program keeps the
 * instance and catalogue locks, so tests that start more than once call endRun between starts.
 */
#include "about/frm_about.h"
#include "about/frm_message.h"
#include "about/message_lists.h"
#include "app/splash.h"
#include "app/startup.h"
#include "knowledge/account_rules.h"
#include "library/catalogue_lock.h"
#include "library/debug_log.h"
#include "library/file_utils.h"
#include "library/system_catalogue.h"
#include "library/text_codec.h"
#include "platform/dialogs.h"
#include "platform/program_info.h"
#include "speech/speech_engine.h"
#include "state/app_globals.h"
#include "state/study_settings.h"
#include "study/speech_queue.h"
#include "study/study_chrome.h"
#include "study/study_window.h"
#include "study/word_study.h"
#include "tests/support/dialog_check.h"
#include "tests/support/fake_speech_engine.h"
#include "tests/support/gui_support.h"
#include "tests/support/library_fixture.h"
#include "tests/support/lock_shapes.h"
#include "tests/support/real_events.h"

#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QLockFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace lexitest;
using lexi::StartupResult;

namespace {

// The single message expected whenever library files are missing. A folder that cannot be opened
// by its name must give a different text.
const QString kMissingLibrary = "缺少乐词仔的系统数据库,乐词仔不能启动.";
// The unstamped first line of every new log. All later lines carry a time stamp.
const QString kFirstLogLine = "乐词仔测试(Debug文件),现在关闭此功能.";

// The seven library files with one lesson of six words.
void writeLibrary(const QString& wordFolder) {
    // mkpath comes first so the library can be written into a folder that does not exist yet, such
    // as an installed copy's share path.
    QDir().mkpath(wordFolder);
    const DenseLibrary lib = writeDenseLibrary(wordFolder, 6, {{}, {1, 1}, {2, 1}, {3, 1}});
    // Writes the one-lesson list at the path the library reports for its lessons.
    writeBytes(lib.lessons(), lessonFile({{}, {1, "第一课", "初级", 1, 1}}));
}

} // namespace

class Startup : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        folder = tmp.path() + "/program";
        word = folder + "/Word";
        // Everything a start writes (catalogue, log, settings and lock) is put under the temporary
        // folder.
        QDir().mkpath(folder);
        writeLibrary(word);
        // A portable program folder: the program keeps its settings there.
        RegClass::useFile(RegClass::portableFile(folder + "/"));
        // Settings are cleared after the store is redirected, so it is the portable file that
        // starts empty.
        clearProgramSettings();
        // System messages live in a process-wide list. Clearing it stops one test's entries from
        // changing the counts another test checks, such as the fourteen release-note lines.
        lexi::SystemMessages().clear();
    }
    void TearDown() override {
        lexi::endProgram();
        flushDeletes();
        RegClass::useFile(QString());
        // Any dialog a test left unread is reported here, after the program has ended.
        expectDialogsRead(dialogs);
    }

    // Every start uses the same lock file, so a second start in one test finds the first start's
    // lock unless endRun ran between them. The default screen of 1024x768 is above the
    // small-display limits.
    StartupResult start(QSize screen = QSize(1024, 768)) {
        lexi::StartupOptions options;
        options.programFolder = folder;
        options.lockFile = tmp.path() + "/Lexipet.lock";
        options.screenPixels = screen;
        return lexi::Main(options);
    }
    QStringList logLines() const {
        // The log is stored in GBK, hence gbkDecode. Empty lines are skipped, so a trailing
        // newline adds no line.
        return lexi::gbkDecode(readBytes(folder + "/Debuglog.txt")).split('\n', Qt::SkipEmptyParts);
    }
    // Unlike TearDown, this leaves the settings store and the dialog script in place, so a test
    // can start again under the same setup.
    void endRun() {
        lexi::endProgram();
        flushDeletes();
    }

    QTemporaryDir tmp;
    QString folder;
    QString word;
    lexi::DialogScript dialogs;
};

TEST_F(Startup, FirstStartCreatesTheCatalogueAndOpensTheStudyAndAboutWindows) {
    // These values differ from the defaults, so the checks below show that start-up reloads the
    // settings record rather than keeping what was in memory.
    lexi::StudySettings.bAutoOn = -1;
    lexi::StudySettings.iAutoSeconds = 3;
    lexi::StudySettings.bTipOn = -1;

    ASSERT_EQ(start(), StartupResult::Running);
    // Pending deletions are run before the check that no splash remains loaded.
    flushDeletes();

    EXPECT_TRUE(dialogs.shown().empty()) << dialogs.texts().join('|').toStdString();
    // A newly created catalogue has this exact size; the same figure is expected wherever a test
    // needs one created.
    EXPECT_EQ(lexi::fileLength(word + "/System.mdb"), 2150);
    EXPECT_EQ(lexi::app().AppFolder, folder + "/");
    EXPECT_EQ(lexi::app().CatalogueFile, folder + "/Word/System.mdb");
    EXPECT_EQ(lexi::app().HelpFile, folder + "/Lexipet.html");
    // Number -1 means nobody is logged in after start-up.
    EXPECT_EQ(lexi::app().CurrentUser.Number, -1);
    EXPECT_EQ(frmSplash::loaded(), nullptr);

    QWidget* study = lexi::loadedStudyWindow();
    ASSERT_NE(study, nullptr);
    EXPECT_TRUE(study->isVisible());
    EXPECT_EQ(study->windowTitle(), "单词乐词仔 青岚版 | 一起背单词");
    EXPECT_EQ(study->pos(), QPoint(5, 67)); // 80 and 1000 twips
    EXPECT_EQ(study->size(), QSize(795, 462));

    ASSERT_NE(frmAbout::loaded(), nullptr);
    EXPECT_TRUE(frmAbout::loaded()->isVisible());
    // A first start stores 1 for the About window. Under the rule tested below, a stored 1 opens
    // the window again next time.
    EXPECT_EQ(storedSetting("Lesson", "AboutTarnVersionStart"), "1");

    const lexi::StudySettingsRecord& s = lexi::StudySettings;
    // The three values set above come back as defaults: bAutoOn is 0, iAutoSeconds is 10 and
    // bTipOn is 0. Flags use -1 and 0, as the reading flags show.
    EXPECT_EQ(s.bAutoOn, 0);
    EXPECT_EQ(s.iAutoSeconds, 10);
    EXPECT_EQ(s.lAutoDirection, 0);
    EXPECT_EQ(s.bTipOn, 0);
    EXPECT_EQ(s.iTipSeconds, 5);
    EXPECT_EQ(s.iCloseTipSeconds, 3);
    EXPECT_EQ(s.iSpeakSeconds, 5);
    EXPECT_EQ(s.bReadNewWord, -1);
    EXPECT_EQ(s.bReadLetters, -1);
    EXPECT_EQ(s.bReadChinese, 0);

    const QStringList lines = logLines();
    // The order check needs the first line plus at least two stamped lines.
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[0], kFirstLogLine);
    // Each later line has the form "hh:mm:ss -- text", and the capture keeps only the text. For
    // example, "10:02:33 -- ShowWord in" yields "ShowWord in".
    const QRegularExpression stamped("^\\d\\d:\\d\\d:\\d\\d -- (.*)$");
    QStringList texts;
    for (const QString& line : lines.mid(1)) {
        const auto m = stamped.match(line);
        ASSERT_TRUE(m.hasMatch()) << line.toStdString();
        texts << m.captured(1);
    }
    // The log is open before the study window loads (its first word display is there, before
    // start-up's own last line): only the log itself can show it.
    const qsizetype shown = texts.indexOf("ShowWord in");
    EXPECT_GE(shown, 0);
    // indexOf returns -1 for a missing line, so an absent login line also fails this comparison.
    EXPECT_GT(texts.indexOf("Start Login...."), shown);
}

TEST_F(Startup, NoWordFolderGetsOneWithAnEmptyCatalogueThenTheLibraryCheckEnds) {
    QDir(word).removeRecursively();
    // Even with the whole Word folder removed, a catalogue of the usual size is created. The
    // missing library files then end the start with one message, captioned with the program title.
    ASSERT_EQ(start(), StartupResult::Ended);
    EXPECT_EQ(lexi::fileLength(word + "/System.mdb"), 2150);
    EXPECT_EQ(dialogs.texts(), QStringList{kMissingLibrary});
    EXPECT_EQ(dialogs.shown()[0].caption, lexi::programTitle());
}

TEST_F(Startup, AMissingLibraryFileEndsStartUpAndKeepsThePreviousLog) {
    const char* const files[] = {"wordChinese.zorq", "wordEnglish.zorq", "mIndex.zorq",
                                 "eIndex.zorq",      "cIndex.zorq",      "Lesson.zorq",
                                 "LessonMap.zorq"};
    // Each of the seven library files is removed in turn, one per round.
    for (const char* name : files) {
        SCOPED_TRACE(name);
        // The library is rewritten every round, so only the file named in this round is missing.
        writeLibrary(word);
        // A marker log written before the start must survive. That shows the library check ends
        // the start before a new log is begun.
        writeBytes(folder + "/Debuglog.txt", "previous log");
        ASSERT_TRUE(QFile::remove(word + "/" + name));
        // A fresh script per round counts only that round's messages.
        lexitest::CheckedDialogScript script;
        EXPECT_EQ(start(), StartupResult::Ended);
        EXPECT_EQ(script.texts(), QStringList{kMissingLibrary});
        EXPECT_EQ(readBytes(folder + "/Debuglog.txt"), "previous log");
        EXPECT_EQ(lexi::loadedStudyWindow(), nullptr);
        EXPECT_EQ(frmAbout::loaded(), nullptr);
        // Returns the program to its not-started state before the next round's start.
        endRun();
    }
}

TEST_F(Startup, ADamagedCatalogueEndsWithItsNameAndIsLeftAsItWas) {
    // 700 bytes that are not empty, so the file counts as damaged rather than as an interrupted
    // creation (compare the empty-file test below).
    const QByteArray damaged(700, '\x7f');
    writeBytes(word + "/System.mdb", damaged);
    writeBytes(folder + "/Debuglog.txt", "previous log");

    ASSERT_EQ(start(), StartupResult::Ended);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(dialogs.shown()[0].text.contains(word + "/System.mdb"))
        << dialogs.shown()[0].text.toStdString();
    // The damaged catalogue and the earlier log are compared byte for byte. Start-up must neither
    // repair nor overwrite them.
    EXPECT_EQ(readBytes(word + "/System.mdb"), damaged);
    EXPECT_EQ(readBytes(folder + "/Debuglog.txt"), "previous log");
    EXPECT_EQ(lexi::loadedStudyWindow(), nullptr);
}

TEST_F(Startup, ACatalogueThatCannotBeCreatedEndsWithTheWriteMessage) {
    QDir(word).removeRecursively();
    // A plain file where the Word folder belongs makes creating the catalogue fail.
    writeBytes(word, "a file where the Word folder belongs");
    ASSERT_EQ(start(), StartupResult::Ended);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, "不能建立乐词仔系统库,请检查当前的驱动器是否有写权限!");
    // The caption here is a fixed title rather than programTitle(), and no splash is left loaded
    // afterwards.
    EXPECT_EQ(dialogs.shown()[0].caption, "背单词乐词仔");
    EXPECT_EQ(frmSplash::loaded(), nullptr);
}

TEST_F(Startup, ASecondCopyEndsSilentlyBeforeAnyWindow) {
    QLockFile other(tmp.path() + "/Lexipet.lock");
    // tryLock(0) takes the lock at once or fails, standing in for another running copy.
    ASSERT_TRUE(other.tryLock(0));
    EXPECT_EQ(start(), StartupResult::AlreadyRunning);
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(frmSplash::loaded(), nullptr);
    // No catalogue exists afterwards, so the instance lock is checked before any file work.
    EXPECT_FALSE(QFile::exists(word + "/System.mdb"));
}

TEST_F(Startup, ALockThatCannotBeMadeIsNoOtherCopy) {
    lexi::StartupOptions options;
    options.programFolder = folder;
    // The folder of this lock path does not exist, so the lock cannot be made. Start-up still runs
    // rather than taking that failure for another copy.
    options.lockFile = tmp.path() + "/no/such/folder/Lexipet.lock";
    options.screenPixels = QSize(1024, 768);
    EXPECT_EQ(lexi::Main(options), StartupResult::Running);
}

TEST_F(Startup, TheLockIsReleasedWhenTheProgramEnds) {
    ASSERT_EQ(start(), StartupResult::Running);
    QLockFile other(tmp.path() + "/Lexipet.lock");
    // tryLock fails while the program runs and succeeds once endRun has let the lock go.
    EXPECT_FALSE(other.tryLock(0));
    endRun();
    EXPECT_TRUE(other.tryLock(0));
}

TEST_F(Startup, SmallDisplayWarnsOnlyWhenBothSidesAreBelowTheLimits) {
    const QString warning = "乐词仔不支持显示分辩率为 800X600 以下的方式，请将系统显示分辩率设为 "
                            "800X600或更高!在设置完成后，请重新启动乐词仔！";
    struct Case {
        QSize screen;
        bool warned;
    };
    // Only 640x480 warns. In 1024x480 and 640x768 one side is at or above its limit, and 800x600
    // itself is not below the limits.
    for (const Case& c : {Case{{640, 480}, true}, Case{{1024, 480}, false}, Case{{640, 768}, false},
                          Case{{800, 600}, false}}) {
        // A fresh script per case keeps each screen size's messages apart.
        lexitest::CheckedDialogScript script;
        EXPECT_EQ(start(c.screen), StartupResult::Running);
        EXPECT_EQ(script.texts(), c.warned ? QStringList{warning} : QStringList{})
            << c.screen.width() << "x" << c.screen.height();
        endRun();
    }
}

TEST_F(Startup, AboutWindowOpensUnlessTheStoredValueIsANumberOtherThanOne) {
    struct Case {
        QString stored;
        bool shown;
    };
    for (const Case& c :
         {Case{"1", true}, Case{"0", false}, Case{"abc", true}, Case{"2", false}, Case{"", true}}) {
        storeSetting("Lesson", "AboutTarnVersionStart", c.stored);
        ASSERT_EQ(start(), StartupResult::Running);
        EXPECT_EQ(frmAbout::loaded() != nullptr, c.shown) << c.stored.toStdString();
        endRun();
    }
}

TEST_F(Startup, EachStartBeginsANewLog) {
    ASSERT_EQ(start(), StartupResult::Running);
    // The text handed to write_file must be gone after the next start, whose log begins again at
    // kFirstLogLine.
    write_file("only in the first run");
    endRun();
    ASSERT_EQ(start(), StartupResult::Running);
    const QStringList lines = logLines();
    EXPECT_EQ(lines[0], kFirstLogLine);
    EXPECT_FALSE(lines.join('\n').contains("only in the first run"));
}

TEST_F(Startup, AnUnwritableLogIsIgnored) {
    // A folder with contents at the log's path makes the log unwritable. The start must still run
    // and leave the folder in place.
    QDir().mkpath(folder + "/Debuglog.txt/inside");
    EXPECT_EQ(start(), StartupResult::Running);
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_NE(lexi::loadedStudyWindow(), nullptr);
    EXPECT_TRUE(QFileInfo(folder + "/Debuglog.txt").isDir());
}

TEST_F(Startup, AFailedCatalogueSaveAtStartIsNoReasonToStop) {
    ASSERT_EQ(start(), StartupResult::Running);
    endRun();
    // before holds the catalogue from a completed earlier start.
    const QByteArray before = readBytes(word + "/System.mdb");
    {
        // The catalogue (2150 bytes) can no longer be written; the log's few lines can.
        FileSizeLimit full(1200);
        // The limit lies between the size of the log's few lines and the catalogue's 2150 bytes.
        // Only the catalogue save fails, and it fails without any dialog.
        EXPECT_EQ(start(), StartupResult::Running);
    }
    EXPECT_TRUE(dialogs.shown().empty());
    // The catalogue keeps its earlier bytes, so a failed save leaves no cut-short file.
    EXPECT_EQ(readBytes(word + "/System.mdb"), before);
    EXPECT_NE(lexi::loadedStudyWindow(), nullptr);
}

TEST_F(Startup, TheMessageListHoldsTheReleaseNotesOnceTheStudyWindowHasLoaded) {
    ASSERT_EQ(start(), StartupResult::Running);
    frmMessage* messages = frmMessage::load();
    // Fourteen entries appear once the study window has loaded, while List2 stays empty.
    ASSERT_EQ(messages->List1->count(), 14);
    EXPECT_EQ(messages->List1->item(0)->text(), "乐词仔v" + lexi::versionText() + "升级版本说明:");
    EXPECT_EQ(messages->List1->item(10)->text(), " Morvane在此声明:");
    EXPECT_EQ(messages->List2->count(), 0);
}

// Receives file URLs in place of the desktop, so opening the help page is recorded rather than
// launched.
class FileOpener : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // setUrlHandler calls this slot by the name "open", so its name and slot status must stay as
    // they are.
    void open(const QUrl& url) { opened << url; }
};

TEST_F(Startup, F1OpensTheHelpPageBesideTheProgram) {
    writeBytes(folder + "/Lexipet.html", "<html></html>");
    ASSERT_EQ(start(), StartupResult::Running);
    FileOpener opener;
    // The handler is set only around the key press and is unset before any assertion can return
    // early.
    QDesktopServices::setUrlHandler("file", &opener, "open");
    QTest::keyClick(lexi::loadedStudyWindow(), Qt::Key_F1);
    QDesktopServices::unsetUrlHandler("file");
    ASSERT_EQ(opener.opened.size(), 1);
    EXPECT_EQ(opener.opened[0], QUrl::fromLocalFile(folder + "/Lexipet.html"));
}

TEST_F(Startup, AHelpPageThatCannotBeOpenedIsToldWithTheTimersPaused) {
    ASSERT_EQ(start(), StartupResult::Running);
    QWidget* study = lexi::loadedStudyWindow();
    auto* timer1 = study->findChild<QTimer*>("Timer1");
    ASSERT_NE(timer1, nullptr);
    timer1->start();
    bool runningDuringMessage = true;
    // The callback runs while the message is shown, recording whether Timer1 is running at that
    // moment.
    dialogs.setOnShow([&](const lexi::ShownDialog&) { runningDuringMessage = timer1->isActive(); });

    QTest::keyClick(study, Qt::Key_F1); // no Lexipet.html beside the program
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts()[0].startsWith("帮助文件无法打开: "));
    EXPECT_TRUE(dialogs.texts()[0].contains("Lexipet.html"));
    EXPECT_FALSE(runningDuringMessage);
    // Timer1 runs again after the message, so the pause lasts only while the message is up.
    EXPECT_TRUE(timer1->isActive());
    timer1->stop();
}

#include "startup_test.moc"

TEST_F(Startup, AnEmptyCatalogueLeftByAnInterruptedCreationIsCreatedAfresh) {
    // An empty file, as an interrupted creation could leave, is replaced by a new catalogue of the
    // usual size instead of being reported as damaged.
    writeBytes(word + "/System.mdb", QByteArray());
    ASSERT_EQ(start(), StartupResult::Running);
    EXPECT_TRUE(dialogs.shown().empty()) << "never called damaged";
    EXPECT_EQ(readBytes(word + "/System.mdb").size(), 2150);
}

TEST_F(Startup, ALinkAtTheCataloguesPlaceEndsStartUpAndIsNotFollowed) {
    const QString target = tmp.path() + "/made-elsewhere.mdb";
    // The link points to a target that does not exist, so following it would create that file.
    ASSERT_TRUE(QFile::link(target, word + "/System.mdb"));
    ASSERT_EQ(start(), StartupResult::Ended);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(dialogs.shown()[0].text.contains("符号链接"));
    // The target is still absent, so nothing was written through the link.
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_EQ(lexi::loadedStudyWindow(), nullptr);
}

TEST_F(Startup, TheCatalogueIsLockedWhileTheProgramRuns) {
    const QString lockPath = lexi::catalogueLockPath(word + "/System.mdb");
    {
        // Another program (lexitool adding a user) holds it: start-up waits, then ends.
        QLockFile other(lockPath);
        ASSERT_TRUE(other.tryLock(0));
        // Start-up ends with one message saying the catalogue is used by another program.
        ASSERT_EQ(start(), StartupResult::Ended);
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_TRUE(dialogs.shown()[0].text.contains("正被另一个程序使用"));
        // No catalogue exists afterwards, so its lock is taken before the catalogue is created.
        EXPECT_FALSE(QFile::exists(word + "/System.mdb"));
    }
    ASSERT_EQ(start(), StartupResult::Running);
    // A second holder of the same catalogue's lock finds it Held while the program runs and can
    // take it once the program has ended.
    lexi::CatalogueLock tool(word + "/System.mdb");
    EXPECT_EQ(tool.take(), lexi::CatalogueLock::Outcome::Held);
    endRun();
    EXPECT_EQ(tool.take(), lexi::CatalogueLock::Outcome::Taken);
}

TEST_F(Startup, APortableCopyKeepsItsSettingsInItsFolderAnInstalledOneInTheUsersStore) {
    // The desktop's own store starts empty, so what lands there can be told apart.
    RegClass::useFile(QString());
    clearProgramSettings();

    ASSERT_EQ(start(), StartupResult::Running);
    // A portable start points the store at the ini file beside the program, and the About value
    // lands there.
    EXPECT_EQ(RegClass::file(), folder + "/Quillnest.ini");
    const QSettings portable(folder + "/Quillnest.ini", QSettings::IniFormat);
    EXPECT_EQ(portable.value("Lesson/AboutTarnVersionStart").toString(), "1");
    endRun();
    RegClass::useFile(QString());
    // The default store lacks the value, so the portable start wrote nothing outside its folder.
    EXPECT_FALSE(programSettings().contains("Lesson/AboutTarnVersionStart"));

    // An installed copy: the program in PREFIX/bin, the library in PREFIX/share/lexipet.
    const QString prefix = tmp.path() + "/prefix";
    QDir().mkpath(prefix + "/bin");
    writeLibrary(prefix + "/share/lexipet/Word");
    lexi::StartupOptions options;
    options.programFolder = prefix + "/bin";
    options.userDataFolder = tmp.path() + "/home/lexipet/";
    options.lockFile = tmp.path() + "/Lexipet.lock";
    options.screenPixels = QSize(1024, 768);
    // With the program in PREFIX/bin, the library is found under PREFIX/share/lexipet. Settings go
    // to the default store, as the empty RegClass::file() shows.
    ASSERT_EQ(lexi::Main(options), StartupResult::Running);
    EXPECT_TRUE(RegClass::file().isEmpty());
    EXPECT_EQ(storedSetting("Lesson", "AboutTarnVersionStart"), "1");
    EXPECT_FALSE(QFileInfo::exists(prefix + "/bin/Quillnest.ini"));
}

TEST_F(Startup, AnInstalledCopyWithoutADataFolderSaysSoAndWritesNothing) {
    const QString prefix = tmp.path() + "/prefix";
    QDir().mkpath(prefix + "/bin");
    writeLibrary(prefix + "/share/lexipet/Word");
    // Lists every file under root, relative to it and sorted, leaving out the instance lock. Two
    // listings are then equal exactly when nothing was added, removed or renamed.
    const auto filesUnder = [](const QString& root) {
        QStringList files;
        QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = QDir(root).relativeFilePath(it.next());
            if (!path.startsWith("Lexipet.lock")) // the instance lock lives elsewhere in real runs
                files += path;
        }
        files.sort();
        return files;
    };
    const QStringList before = filesUnder(tmp.path());
    lexi::StartupOptions options;
    options.programFolder = prefix + "/bin";
    options.userDataFolder = QString(); // no HOME, no absolute XDG_DATA_HOME
    options.lockFile = tmp.path() + "/Lexipet.lock";
    options.screenPixels = QSize(1024, 768);
    lexitest::CheckedDialogScript dialogs;
    EXPECT_EQ(lexi::Main(options), StartupResult::Ended);
    EXPECT_EQ(dialogs.texts(), QStringList{lexi::noUserDataFolderMessageChinese()});
    // The listings match, so the refused start added no catalogue, log or settings file.
    EXPECT_EQ(filesUnder(tmp.path()), before);
    endRun();
}

namespace {

using lexitest::LockExpect;

// Every shape of Lexipet's own lock and of the catalogue's lock at start-up.
TEST_F(Startup, EveryShapeOfTheInstanceAndCatalogueLocksGetsTheOneRule) {
    const QString instanceLock = tmp.path() + "/Lexipet.lock";
    const QString catalogueLock = lexi::catalogueLockPath(word + "/System.mdb");
    // The same shapes are tried on each lock in turn. The catalogue lock's holder is named
    // lexitool, so the message can be checked for that name.
    for (const QString& lockFile : {instanceLock, catalogueLock}) {
        const bool instance = lockFile == instanceLock;
        for (const lexitest::LockShapeCase& c : lexitest::lockShapes()) {
            SCOPED_TRACE(std::string(instance ? "instance lock, " : "catalogue lock, ") + c.name);
            lexitest::LockHolder other;
            ASSERT_TRUE(lexitest::makeLockShape(c.shape, lockFile, tmp.path(), other,
                                                instance ? "Lexipet" : "lexitool"));
            lexitest::CheckedDialogScript script;
            const StartupResult result = start();
            // TakenOver runs without a word. NotAFile ends with a message naming the path and
            // never creates the link's target. Held depends on which lock it is.
            switch (c.expect) {
            case LockExpect::TakenOver:
                EXPECT_EQ(result, StartupResult::Running);
                EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join('|').toStdString();
                break;
            case LockExpect::NotAFile:
                EXPECT_EQ(result, StartupResult::Ended);
                ASSERT_EQ(script.texts().size(), 1);
                EXPECT_TRUE(script.texts()[0].contains("锁文件不是一个普通文件"))
                    << script.texts()[0].toStdString();
                EXPECT_TRUE(script.texts()[0].contains(QDir::toNativeSeparators(lockFile)));
                EXPECT_FALSE(QFile::exists(lexitest::lockLinkTarget(lockFile)));
                break;
            case LockExpect::Held:
                // A held instance lock means another copy, so the start ends quietly. A held
                // catalogue lock ends with a message naming both the holder and the lock file.
                if (instance) {
                    EXPECT_EQ(result, StartupResult::AlreadyRunning);
                    EXPECT_TRUE(script.texts().isEmpty());
                } else {
                    EXPECT_EQ(result, StartupResult::Ended);
                    ASSERT_EQ(script.texts().size(), 1);
                    EXPECT_TRUE(script.texts()[0].contains("使用它的程序:lexitool"))
                        << script.texts()[0].toStdString();
                    EXPECT_TRUE(script.texts()[0].contains(
                        "锁文件:" + QDir::toNativeSeparators(catalogueLock)));
                }
                // Killing the holder frees the lock, and the next start must then run.
                other.kill();
                endRun();
                EXPECT_EQ(start(), StartupResult::Running) << "its holder died";
                break;
            }
            // The lock is removed both as a file and as a folder, so the next shape starts from
            // nothing.
            endRun();
            QFile::remove(lockFile);
            QDir(lockFile).removeRecursively();
        }
    }
}

} // namespace

TEST_F(Startup, SpeechFollowsTheCommandLineElseTheStoredSettingAndIsOffByDefault) {
    struct Case {
        const char* stored; // nullptr: nothing stored
        std::optional<bool> option;
        bool on;
    };
    // Worked cases: a stored "1" or " 1 " turns speech on, while "0", "yes" and nothing stored
    // leave it off. A command-line option overrides the stored value either way; for example, "1"
    // with --no-speech is off.
    const Case cases[] = {
        {nullptr, {}, false}, {"1", {}, true},       {"0", {}, false},    {" 1 ", {}, true},
        {"yes", {}, false},   {nullptr, true, true}, {"1", false, false}, {"0", true, true},
    };
    for (const Case& c : cases) {
        const std::string name = std::string(c.stored ? c.stored : "(none)") + " " +
                                 (c.option ? (*c.option ? "--speech" : "--no-speech") : "");
        clearProgramSettings();
        if (c.stored)
            storeSetting("Speech", "Enabled", c.stored);
        // A fake stands in for the desktop's engine, which start-up makes only when none is set.
        lexi::setSpeechEngine(std::make_unique<FakeSpeechEngine>());
        lexi::StartupOptions options;
        options.programFolder = folder;
        options.lockFile = tmp.path() + "/Lexipet.lock";
        options.screenPixels = QSize(1024, 768);
        // With no option the stored value decides.
        options.speech = c.option;
        ASSERT_EQ(lexi::Main(options), StartupResult::Running) << name;
        EXPECT_EQ(lexi::speechSwitchedOn(), c.on) << name;
        // bVoiceReady follows the switch: -1 when on, 0 when off.
        EXPECT_EQ(lexi::bVoiceReady, c.on ? -1 : 0) << name;
        EXPECT_TRUE(dialogs.shown().empty()) << name;
        // Reading the choice stores nothing: a default start leaves the store as it was.
        EXPECT_EQ(storedSetting("Speech", "Enabled"), c.stored ? c.stored : "") << name;
        endRun();
        // Ending the program drops the engine set for this case, so every case starts without one.
        EXPECT_EQ(lexi::speechEngine(), nullptr) << name;
    }
    // Both values are process-wide and TearDown does not reset them, so the last case's state is
    // cleared here.
    lexi::setSpeechSwitchedOn(false);
    lexi::bVoiceReady = 0;
}

// From start-up to the end through real events: a log-in typed into the study window, then
// its title bar's close label and Yes to quitting end the program.
TEST_F(Startup, ALearnerLogsInByKeysAndTheCloseLabelEndsTheProgram) {
    {
        // The catalogue with account amy is made in its own scope, so the cUser object is gone
        // before start-up opens the file.
        cUser catalogue(folder + "/");
        ASSERT_TRUE(catalogue.CreateDocument(word + "/System.mdb"));
        ASSERT_TRUE(lexi::addUserAccount(catalogue, "amy", "pw").ok());
    }
    ASSERT_EQ(start(), StartupResult::Running);
    flushDeletes();
    auto* study = qobject_cast<WordStudy*>(lexi::loadedStudyWindow());
    ASSERT_NE(study, nullptr);
    ASSERT_NO_FATAL_FAILURE(showExposed(study));
    typeInto(study->txtUser, "amy");
    typeInto(study->txtPass, "pw");
    // Return in the password field submits the login, as a learner's key press would.
    QTest::keyClick(study->txtPass, Qt::Key_Return);
    EXPECT_EQ(lexi::app().CurrentUser.Name, "amy");
    // The account's knowledge file sits in the Word folder and is named after the account.
    EXPECT_EQ(lexi::app().CurrentUser.KnowledgeFile, word + "/amyLibrary.know");
    ASSERT_NE(lexi::app().knowledge, nullptr);

    // The next question is answered Yes, so the close label's quit question ends the program.
    dialogs.setNextAnswer(true);
    QTest::mouseClick(study->chrome->labClose, Qt::LeftButton);
    EXPECT_EQ(newBoxes(dialogs), QStringList{"您是否要退出 《乐词仔青岚版》 ?"});
    flushDeletes();
    EXPECT_EQ(lexi::loadedStudyWindow(), nullptr);
    EXPECT_EQ(frmAbout::loaded(), nullptr);
    // Both locks are let go: another copy starts and may load the catalogue.
    QLockFile instance(tmp.path() + "/Lexipet.lock");
    EXPECT_TRUE(instance.tryLock(0));
    lexi::CatalogueLock catalogueLock(word + "/System.mdb");
    EXPECT_EQ(catalogueLock.take(), lexi::CatalogueLock::Outcome::Taken);
    // The login left knowledge and CurrentUser set; clearing them keeps the next test from
    // starting logged in.
    lexi::app().knowledge.reset();
    lexi::app().CurrentUser = {};
}

// A folder name with a byte that is no UTF-8 reaches the program changed (Qt shows such a byte
// as U+FFFD), so the folder cannot be opened by that name: the start says so, not that the
// library is missing.
TEST_F(Startup, AProgramFolderItCannotOpenByItsNameSaysWhy) {
    // 0xff can never appear in UTF-8, so decodeName changes it and the decoded name no longer
    // reaches the folder.
    const QByteArray real = QFile::encodeName(tmp.path()) + "/Lexipet\xff";
    ASSERT_EQ(::mkdir(real.constData(), 0755), 0);
    lexi::StartupOptions options;
    options.programFolder = QFile::decodeName(real);
    ASSERT_FALSE(QFileInfo(options.programFolder).isDir()) << "the name reaches it changed";
    options.lockFile = tmp.path() + "/Lexipet.lock";
    options.screenPixels = QSize(1024, 768);
    ASSERT_EQ(lexi::Main(options), StartupResult::Ended);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(dialogs.shown()[0].text.startsWith("乐词仔不能打开它所在的文件夹:\n"))
        << dialogs.shown()[0].text.toStdString();
    EXPECT_TRUE(dialogs.shown()[0].text.contains("UTF-8"));
    // The message must differ from the missing-library text, which is what a start would give for
    // a folder it merely could not read.
    EXPECT_NE(dialogs.shown()[0].text, kMissingLibrary);
    ::rmdir(real.constData()); // a name the temporary folder cannot remove by itself
}

// The catalogue's lock not to be had (here a second name for another file): no start without
// it, and the other file is never written.
TEST_F(Startup, ACatalogueLockThatCannotBeHadEndsTheStart) {
    const QString other = tmp.path() + "/elsewhere.txt";
    writeBytes(other, "precious");
    // A hard link at the lock's path shares its data with the other file, so writing the lock
    // would change that file.
    ASSERT_EQ(::link(QFile::encodeName(other).constData(),
                     QFile::encodeName(word + "/System.mdb.lock").constData()),
              0);
    ASSERT_EQ(start(), StartupResult::Ended);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    const QString text = dialogs.shown()[0].text;
    EXPECT_TRUE(text.startsWith("不能建立乐词仔系统库的锁文件:\n" +
                                QDir::toNativeSeparators(word + "/System.mdb.lock") + "\n原因:"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("硬链接"));
    // The other file keeps its bytes, and no catalogue is made without the lock.
    EXPECT_EQ(readBytes(other), "precious");
    EXPECT_FALSE(QFile::exists(word + "/System.mdb")) << "no catalogue made without its lock";
}

// The settings file as a learner may leave it: a pipe in its place or a folder where its lock
// goes never holds the start; a hand-edited one is left byte for byte.
TEST_F(Startup, TheSettingsFileNeverHoldsTheStartAndIsLeftAsItWas) {
    const QString ini = RegClass::portableFile(folder + "/");
    // A named pipe sits where the settings file goes. Opening a pipe for reading can wait for a
    // writer, yet the start must go on with the About window's default.
    ASSERT_EQ(::mkfifo(QFile::encodeName(ini).constData(), 0644), 0);
    ASSERT_EQ(start(), StartupResult::Running);
    EXPECT_TRUE(frmAbout::loaded()) << "the About value's default";
    endRun();
    EXPECT_FALSE(QFileInfo(ini).isFile()) << "the pipe is left alone";
    QFile::remove(ini);

    // A hand-edited file: a comment line, a GBK-encoded value and a section start-up does not use.
    const QByteArray edited =
        "; mine\n[Lesson]\nAboutTarnVersionStart=0\nNote=" + lexi::gbkEncode("乐词仔") +
        "\n[ScreenWatch]\nVerison=1.0\n";
    writeBytes(ini, edited);
    // A folder where the settings lock would go.
    ASSERT_TRUE(QDir().mkpath(ini + ".lock"));
    ASSERT_EQ(start(), StartupResult::Running);
    // The stored 0 is still read despite the lock folder, so the About window stays closed.
    EXPECT_FALSE(frmAbout::loaded());
    endRun();
    // The file matches byte for byte, so start-up did not rewrite it, and the lock folder is left
    // as it was.
    EXPECT_EQ(readBytes(ini), edited);
    EXPECT_TRUE(QFileInfo(ini + ".lock").isDir());
}
