/*
 * startVault takes the single-instance lock and routes cKnowledge's messages to the window. It
 * then finds the data folders and the catalogue, loads the catalogue into a cUser, and builds,
 * centres and shows frmLexivault. The window is kept in one function-local QPointer, which
 * vaultWindow also returns. Each failure after the lock has been taken calls endVault, which
 * deletes the window, clears the message handler and releases the lock. main calls endVault as
 * well, after the event loop.
 */
#include "vault/vault_startup.h"

#include "knowledge/knowledge.h"
#include "library/file_lock.h"
#include "library/file_utils.h"
#include "library/instance_lock.h"
#include "library/system_catalogue.h"
#include "platform/dialogs.h"
#include "vault/frm_lexivault.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QScreen>

namespace lexi {

namespace {

// A QPointer becomes null by itself when its window is destroyed, so window() yields either the
// live window or null.
QPointer<frmLexivault>& window() {
    static QPointer<frmLexivault> w;
    return w;
}

// The catalogue at path, or one the user points to; empty when the user cancels.
QString findCatalogue(QString path, const QString& folder) {
    // The dialog comes back until an existing file is given. A choice whose name lacks
    // "system.mdb" in any case is ignored: "/d/Word/SYSTEM.MDB" is taken, "/d/words.mdb" asks
    // again.
    while (!fileExists(path)) {
        const QString chosen =
            Dialogs::openFile(nullptr, QStringLiteral("没有发现系统数据库 [System.mdb],请指定"),
                              folder, QStringLiteral("System.mdb (System.mdb)"));
        if (chosen.isEmpty())
            return QString();
        if (chosen.toLower().contains(QStringLiteral("system.mdb")))
            path = chosen;
    }
    return path;
}

} // namespace

VaultStart startVault(const VaultOptions& options) {
    const QString lockFile =
        options.lockFile ? *options.lockFile : defaultInstanceLockFile(QStringLiteral("Lexivault"));
    const FileLock::Outcome outcome = takeInstanceLock(lockFile);
    // Another copy holds the lock: the start returns at once, with no message.
    if (outcome == FileLock::Outcome::Held)
        return VaultStart::AlreadyRunning;
    Dialogs::setDefaultCaption(QStringLiteral("乐词仔个人知识库管理器"));
    // The lock path is a link or a folder: the user is told, and the start ends.
    if (outcome == FileLock::Outcome::NotAFile) {
        Dialogs::inform(nullptr, QStringLiteral("知识库管理器的单实例锁文件不是一个普通文件(是符号"
                                                "链接或文件夹):\n") +
                                     QDir::toNativeSeparators(lockFile) +
                                     QStringLiteral("\n\n为安全起见,程序不经链接写入.请删除它,"
                                                    "然后重新启动."));
        endVault();
        return VaultStart::Ended;
    }
    // The window is looked up each time a message arrives, so a message sent before the window
    // exists is shown with a null parent.
    cKnowledge::setMessageHandler(
        [](const QString& message) { Dialogs::inform(window(), message); });

    // An absolute, cleaned program folder with a separator at its end, e.g. "/opt/lexi" becomes
    // "/opt/lexi/".
    const QString curPath =
        frmLexivault::SetPathRoot(QDir::cleanPath(QDir(options.programFolder).absolutePath()));
    const DataFolders folders = findDataFolders(curPath, options.userDataFolder);
    if (folders.noUserDataFolder) {
        Dialogs::inform(nullptr, noUserDataFolderMessageChinese());
        endVault();
        return VaultStart::Ended;
    }
    const QString cataloguePath = findCatalogue(folders.catalogueFile(), folders.userFolder);
    if (cataloguePath.isEmpty()) {
        endVault();
        return VaultStart::Ended;
    }
    auto catalogue = std::make_shared<cUser>(folders.libraryParent(), folders.userFolder);
    if (!catalogue->LoadUserDefine(cataloguePath)) {
        Dialogs::inform(nullptr, QStringLiteral("乐词仔系统数据库输入错误!"));
        endVault();
        return VaultStart::Ended;
    }

    // The window's knowledge-file folder is the folder of the catalogue actually loaded, which
    // differs from folders.userFolder when the user picked a catalogue elsewhere.
    window() =
        new frmLexivault(curPath, std::move(catalogue), QFileInfo(cataloguePath).absolutePath());
    // The frame is moved so its centre sits on the centre of the screen's available area. Without
    // a primary screen, the window keeps Qt's default position.
    if (QScreen* screen = QApplication::primaryScreen()) {
        QRect frame = window()->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window()->move(frame.topLeft());
    }
    window()->show();
    return VaultStart::Running;
}

frmLexivault* vaultWindow() {
    return window();
}

void endVault() {
    // Deleting a null pointer does nothing, so endVault also works when the start fails before the
    // window exists.
    delete window().data();
    window() = nullptr;
    cKnowledge::setMessageHandler({});
    releaseInstanceLock();
}

} // namespace lexi
