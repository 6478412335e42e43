/*
 * Holds the run's one globals record and its catalogue, made on first use. It also handles F1: an
 * application-wide event filter catches F1 presses on widgets and opens the help page in the
 * desktop's browser. When that fails, it tells the learner the page cannot be opened, with the
 * study timers paused while the message is up.
 */
#include "state/app_globals.h"

#include "library/system_catalogue.h"
#include "platform/dialogs.h"
#include "platform/study_timers.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QUrl>

namespace lexi {

AppGlobals& app() {
    static AppGlobals globals;
    return globals;
}

cUser& catalogue() {
    AppGlobals& g = app();
    // Built from AppFolder at the first call, so AppFolder must be set before. Later changes to
    // AppFolder do not rebuild it.
    if (!g.catalogue)
        g.catalogue = std::make_shared<cUser>(g.AppFolder);
    return *g.catalogue;
}

namespace {

class HelpKey : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Returning true keeps F1 from reaching the widget itself.
        if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
            showHelp();
            return true;
        }
        return false;
    }
};

} // namespace

void installHelpKey() {
    // The static pointer makes repeated calls install nothing more. Without a QCoreApplication
    // nothing is installed, and a later call tries again.
    static HelpKey* key = nullptr;
    if (!key && QCoreApplication::instance()) {
        key = new HelpKey;
        key->setParent(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(key);
    }
}

bool openHelpFile() {
    const QString path = app().HelpFile;
    return !path.isEmpty() && QFileInfo::exists(path) &&
           QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void showHelp() {
    if (openHelpFile())
        return;
    // The pause lasts for this scope, that is, while the message box is open.
    StudyTimersPause pause;
    Dialogs::inform(QApplication::activeWindow(),
                    QStringLiteral("帮助文件无法打开: ") +
                        QDir::toNativeSeparators(app().HelpFile) +
                        QStringLiteral("\n请安装浏览器, 或用浏览器直接打开这个文件."));
}

} // namespace lexi
