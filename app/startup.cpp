#include "app/startup.h"

#include "about/frm_about.h"
#include "about/frm_message.h"
#include "app/running_copy.h"
#include "app/splash.h"
#include "app/study_tray.h"
#include "desktop/frm_assist.h"
#include "desktop/msg_form.h"
#include "desktop/word_frm.h"
#include "library/catalogue_lock.h"
#include "library/data_folders.h"
#include "library/debug_log.h"
#include "library/file_lock.h"
#include "library/file_utils.h"
#include "library/instance_lock.h"
#include "library/system_catalogue.h"
#include "platform/dialogs.h"
#include "platform/twips.h"
#include "settings/reg_class.h"
#include "speech/speech_engine.h"
#include "state/app_globals.h"
#include "state/study_settings.h"
#include "study/study_window.h"
#include "widgets/window_helpers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <exception>
#include <memory>

namespace lexi {

namespace {

// Held from the catalogue's load to the end of the program.
std::unique_ptr<CatalogueLock>& catalogueLock() {
    static std::unique_ptr<CatalogueLock> lock;
    return lock;
}

// Another program (lexitool adding a user) has the catalogue; it holds it only for a moment.
constexpr int kCatalogueLockWait = 3000;

QSize screenPixels(const StartupOptions& options) {
    if (options.screenPixels)
        return *options.screenPixels;
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize(800, 600);
}

// The study window reports its load steps on the splash and ends the program through these.
// "1" under "Speech"/"Enabled" in the settings store switches speech on. Read without writing a
// default, so a start with speech off leaves the store as it was.
bool speechStored() {
    return RegClass::storedValue(QStringLiteral("Speech"), QStringLiteral("Enabled"))
               .value_or(QString())
               .trimmed() == QLatin1String("1");
}

void connectStudyWindow() {
    StudyWindowSignals& study = studyWindowSignals();
    QObject::disconnect(&study, nullptr, nullptr, nullptr);
    QObject::connect(&study, &StudyWindowSignals::loadProgress,
                     [](const QString& text) { frmSplash::progress(text); });
    QObject::connect(&study, &StudyWindowSignals::loadFinished, [] { frmSplash::unload(); });
    QObject::connect(&study, &StudyWindowSignals::programEnding, [] { endProgram(); });
}

StartupResult run(const StartupOptions& options) {
    // 1. One copy at a time.
    const QString lockFile =
        options.lockFile ? *options.lockFile : defaultInstanceLockFile(QStringLiteral("Lexipet"));
    switch (takeInstanceLock(lockFile)) {
    case FileLock::Outcome::Held:
        // The running copy is asked to show itself, or to keep the word.
        return forwardToRunningCopy(lockFile, options.request) ? StartupResult::AlreadyRunning
                                                               : StartupResult::Ended;
    case FileLock::Outcome::NotAFile:
        Dialogs::inform(nullptr, QStringLiteral("乐词仔的单实例锁文件不是一个普通文件(是符号链接或"
                                                "文件夹):\n") +
                                     QDir::toNativeSeparators(lockFile) +
                                     QStringLiteral("\n\n为安全起见,乐词仔不经链接写入.请删除它,"
                                                    "然后重新启动乐词仔."));
        return StartupResult::Ended;
    case FileLock::Outcome::Taken:
    case FileLock::Outcome::Unavailable:
        break;
    }
    if (options.request.kind == InstanceRequest::Kind::AddWord) {
        // Nothing runs to keep the word; this start is no start of the program.
        releaseInstanceLock();
        tellNotRunning();
        return StartupResult::Ended;
    }

    AppGlobals& g = app();
    // 2.
    g.CurrentUser = CurrentUserRecord();

    // 3. Display test: both directions must be below the limits.
    const QSize screen = screenPixels(options);
    if (screen.width() < 800 && screen.height() < 600)
        Dialogs::inform(nullptr, QStringLiteral("乐词仔不支持显示分辩率为 800X600 "
                                                "以下的方式，请将系统显示分辩率设为 "
                                                "800X600或更高!在设置完成后，请重新启动乐词仔！"));

    // 4.
    frmSplash* splash = frmSplash::load();
    splash->show();
    splash->activateWindow();
    splash->RefshShow(QStringLiteral("正在启动乐词仔,请等待....."));
    PumpMessages();

    // 5.
    g.AppFolder = AddPathBackslash(QDir::cleanPath(QDir(options.programFolder).absolutePath()));
    // A folder name with bytes that are no text in this system's encoding (UTF-8) reaches the
    // program changed, so the folder cannot be opened by it: said so, rather than a missing
    // library.
    if (!QFileInfo(g.AppFolder).isDir()) {
        frmSplash::unload();
        Dialogs::inform(nullptr,
                        QStringLiteral("乐词仔不能打开它所在的文件夹:\n") +
                            QDir::toNativeSeparators(g.AppFolder) +
                            QStringLiteral("\n\n文件夹的名字里可能有不是 UTF-8 "
                                           "的字符(显示为 \uFFFD),乐词仔不能按这个名字"
                                           "找到它.请把乐词仔放在名字只含有效字符的文件夹中"
                                           ",然后重新启动乐词仔."));
        return StartupResult::Ended;
    }
    // A writable program folder keeps everything in its Word folder; an installed copy reads
    // the shared library and keeps the catalogue, knowledge files and log in the account's folder.
    const DataFolders folders = findDataFolders(g.AppFolder, options.userDataFolder);
    // Nothing is written anywhere else instead (the root folder, the current folder).
    if (folders.noUserDataFolder) {
        frmSplash::unload();
        Dialogs::inform(nullptr, noUserDataFolderMessageChinese());
        return StartupResult::Ended;
    }
    g.CatalogueFile = folders.catalogueFile();
    g.LogFile = folders.logFolder + QStringLiteral("Debuglog.txt");
    g.catalogue = std::make_shared<cUser>(folders.libraryParent(), folders.userFolder);
    // A portable copy keeps its settings in its folder too, so they travel with it.
    RegClass::useFile(folders.portable ? RegClass::portableFile(g.AppFolder) : QString());
    // Speech is off unless switched on; the engine lists its voices while start-up goes on, and
    // the study window's loading waits for them.
    setSpeechSwitchedOn(options.speech.value_or(speechStored()));
    if (speechSwitchedOn() && !speechEngine())
        setSpeechEngine(createSystemSpeechEngine());
    cUser& users = *g.catalogue;

    // 6.
    frmSplash::progress(QStringLiteral("正在启动检查数据库....."));

    // 7. A catalogue that is there but cannot be read is never replaced by a new one. Nothing
    // is read or written through a link at its place.
    const auto endWith = [&](const QString& text, const QString& caption = QString()) {
        catalogueLock().reset();
        frmSplash::unload();
        Dialogs::inform(nullptr, text, caption);
        return StartupResult::Ended;
    };
    const QString shownCatalogue = QDir::toNativeSeparators(g.CatalogueFile);
    if (isSymLink(g.CatalogueFile))
        return endWith(QStringLiteral("乐词仔的系统库文件是一个符号链接:\n") + shownCatalogue +
                       QStringLiteral("\n\n为安全起见,乐词仔不经链接读写系统库,"
                                      "请删除该链接后重新启动."));
    QDir().mkpath(folders.userFolder);
    catalogueLock() = std::make_unique<CatalogueLock>(g.CatalogueFile);
    const CatalogueLock::Outcome catalogueOutcome = catalogueLock()->take(kCatalogueLockWait);
    const QString shownLock = QDir::toNativeSeparators(catalogueLock()->lockPath());
    if (catalogueOutcome == CatalogueLock::Outcome::Held)
        return endWith(
            QStringLiteral("乐词仔的系统库正被另一个程序使用(例如 lexitool 正在增加用户):\n") +
            shownCatalogue +
            QStringLiteral("\n使用它的程序:%1\n锁文件:%2\n\n请稍后重新启动乐词仔.")
                .arg(catalogueLock()->holder().isEmpty() ? QStringLiteral("未知")
                                                         : catalogueLock()->holder(),
                     shownLock));
    if (catalogueOutcome == CatalogueLock::Outcome::NotAFile)
        return endWith(
            QStringLiteral("乐词仔的系统库的锁文件不是一个普通文件(是符号链接或文件夹):\n") +
            shownLock +
            QStringLiteral("\n\n为安全起见,乐词仔不经链接写入.请删除它,然后重新启动"
                           "乐词仔."));
    // Without the lock lexitool could add a user that this program's next save of the
    // catalogue would drop: no start without it. Where neither the catalogue nor its lock can
    // be made (no folder, a read-only one) the creation below says so in its own words.
    const auto withoutLock = [&] {
        return endWith(QStringLiteral("不能建立乐词仔系统库的锁文件:\n") + shownLock +
                       QStringLiteral("\n原因:") + catalogueLock()->reason() +
                       QStringLiteral("\n\n没有这个锁,别的程序(例如 lexitool)可能同时改写系统库,"
                                      "改变会丢失,所以乐词仔没有启动."));
    };
    const bool nothingMadeYet = !pathExists(g.CatalogueFile) &&
                                !pathExists(catalogueLock()->lockPath()) &&
                                !isSymLink(catalogueLock()->lockPath());
    if (catalogueOutcome == CatalogueLock::Outcome::Unavailable && !nothingMadeYet)
        return withoutLock();
    // An empty catalogue is what an interrupted creation leaves: it is created afresh.
    if (fileExists(g.CatalogueFile) && fileLength(g.CatalogueFile) > 0) {
        if (!users.LoadUserDefine(g.CatalogueFile))
            return endWith(QStringLiteral("乐词仔的系统库文件已损坏或不能读取:\n") +
                           shownCatalogue + QStringLiteral("\n(") + users.lastError() +
                           QStringLiteral(")\n\n乐词仔不能启动,该文件没有被改动."));
    } else if (!users.CreateDocument(g.CatalogueFile)) {
        return endWith(QStringLiteral("不能建立乐词仔系统库,请检查当前的驱动器是否有写权限!"),
                       QStringLiteral("背单词乐词仔"));
    }
    if (catalogueOutcome == CatalogueLock::Outcome::Unavailable &&
        catalogueLock()->take() != CatalogueLock::Outcome::Taken)
        return withoutLock();

    // 8. A failed save here leaves the file as it was and is no reason to stop.
    users.Save();

    // 9. Linux has no viewer for compiled help; the help is a web page beside the program.
    g.HelpFile = folders.helpFile;
    installHelpKey();

    // 10.
    frmSplash::progress(QStringLiteral("正在启动测试数据,有可以会占用几十秒,请等待....."));

    // 11. Before the log is touched, so the previous log survives a failed start.
    if (!users.CheckSystemLibrary())
        return endWith(QStringLiteral("缺少乐词仔的系统数据库,乐词仔不能启动."));

    // 12. and 14. (open() deletes the old log first); failures only silence write_file.
    QFile::remove(g.LogFile);
    // 13.
    frmSplash::progress(QStringLiteral("正在初始化单用户设置,请等待....."));
    debuglog::open(g.LogFile, QStringLiteral("乐词仔测试(Debug文件),现在关闭此功能."));

    // 15.
    setStartDefaults(StudySettings);

    // 16.
    connectStudyWindow();
    QWidget* study = options.loadStudyWindow ? options.loadStudyWindow() : loadStudyWindow();

    // 17.
    if (study) {
        study->move(px(80), px(1000));
        study->show();
        // Where the desktop has a tray, the way back to a minimised study window.
        showStudyTrayIcon();
    }

    // 18.
    write_file(QStringLiteral("Start Login...."));

    // 19.
    const QString about = RegClass::instance().GetRegValue(
        QStringLiteral("AboutTarnVersionStart"), QStringLiteral("Lesson"), QStringLiteral("1"));
    if (aboutAtStart(about))
        frmAbout::load()->show();
    // Later starts reach this copy, the one holding the lock (one that runs without a lock
    // cannot tell it is the only one).
    if (holdsInstanceLock())
        startInstanceChannel(lockFile);
    return StartupResult::Running;
}

} // namespace

StartupResult Main(const StartupOptions& options) {
    try {
        return run(options);
    } catch (const std::exception& e) {
        // Nothing above should throw; if something does, say so and end rather than crash.
        catalogueLock().reset();
        frmSplash::unload();
        Dialogs::inform(nullptr, QStringLiteral("乐词仔启动时出错,不能继续:\n") +
                                     QString::fromLocal8Bit(e.what()));
        return StartupResult::Ended;
    }
}

void endProgram() {
    removeStudyTrayIcon();
    // The assistant flies into the bar as it goes, so the bar goes last.
    frmAssist::unload();
    MsgForm::unload();
    WordFrm::unload();
    frmAbout::unload();
    frmMessage::unload();
    frmSplash::unload();
    unloadStudyWindow();
    setSpeechEngine(nullptr);
    debuglog::close();
    stopInstanceChannel();
    catalogueLock().reset();
    releaseInstanceLock();
    QCoreApplication::quit();
}

} // namespace lexi
