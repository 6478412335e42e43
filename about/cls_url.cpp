#include "about/cls_url.h"

#include "platform/dialogs.h"
#include "platform/study_timers.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

clsURL::Opener& opener() {
    static clsURL::Opener o;
    return o;
}

// Only web and mail addresses are handed on: anything else could start a program or open a file.
bool allowed(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
                             scheme == QLatin1String("mailto"));
}

} // namespace

void clsURL::setOpener(Opener o) {
    opener() = std::move(o);
}

void clsURL::ConnectW3(const QString& url) {
    const QUrl address(url.trimmed(), QUrl::StrictMode);
    bool opened = false;
    if (allowed(address))
        opened = opener() ? opener()(address) : QDesktopServices::openUrl(address);
    if (opened)
        return;
    lexi::StudyTimersPause pause;
    lexi::Dialogs::inform(nullptr, QStringLiteral("网络链接失败,请检查是否链接到网络上！"));
}
