#include "effects/system_sound.h"

#include <QMutex>
#include <QThreadPool>
#include <array>
#include <atomic>
#include <canberra.h>

namespace lexi::sound {

namespace {

struct Event {
    const char* name;
    const char* theme;
};

// Scheme events and the freedesktop sound-naming names closest to them. Windows restores "up"
// from the task bar and "down" from maximised.
constexpr std::array<Event, 22> kEvents{{
    {"Buddy In", "service-login"},
    {"Buddy Out", "service-logout"},
    {"Close", "window-close"},
    {"Drop", "drag-accept"},
    {"File's Done", "complete-download"},
    {"Goodbye", "desktop-logout"},
    {"MailBeep", "message-new-email"},
    {"Maximize", "window-maximized"},
    {"MenuCommand", "menu-click"},
    {"MenuPopup", "menu-popup"},
    {"Minimize", "window-minimized"},
    {"Open", "window-new"},
    {"RestoreDown", "window-unmaximized"},
    {"RestoreUp", "window-unminimized"},
    {"SystemAsterisk", "dialog-information"},
    {"SystemExclamation", "dialog-warning"},
    {"SystemExit", "system-shutdown"},
    {"SystemHand", "dialog-error"},
    {"SystemQuestion", "dialog-question"},
    {"SystemStart", "system-bootup"},
    {"Welcome", "desktop-login"},
    {"You've Got Mail", "message-new-email"},
}};

Sink& sink() {
    static Sink s;
    return s;
}

// One worker owns the sound context: connecting to a sound server may take a while, and the
// windows must never wait for it.
QThreadPool& worker() {
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(1);
        p->setExpiryTimeout(-1);
        return p;
    }();
    return *pool;
}

std::atomic<int> waiting{0};
constexpr int kMaxWaiting = 4; // a burst of effects does not queue up minutes of sound

void playNow(const QByteArray& file, const QByteArray& theme) {
    static ca_context* context = nullptr;
    static bool failed = false;
    if (failed)
        return;
    if (!context) {
        if (ca_context_create(&context) != CA_SUCCESS) {
            failed = true;
            return;
        }
        ca_context_change_props(context, CA_PROP_APPLICATION_NAME, "Lexipet",
                                CA_PROP_APPLICATION_ID, "Lexipet", nullptr);
        if (ca_context_open(context) != CA_SUCCESS) {
            ca_context_destroy(context);
            context = nullptr;
            failed = true; // no sound server: silence from now on
            return;
        }
    }
    if (!file.isEmpty())
        ca_context_play(context, 0, CA_PROP_MEDIA_FILENAME, file.constData(), nullptr);
    else
        ca_context_play(context, 0, CA_PROP_EVENT_ID, theme.constData(), nullptr);
}

} // namespace

QString eventName(int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(kEvents.size()))
        return {};
    return QString::fromUtf8(kEvents[index].name);
}

QString themeName(const QString& event) {
    for (const Event& e : kEvents)
        if (event == QLatin1String(e.name))
            return QString::fromLatin1(e.theme);
    return {};
}

void play(const QString& file, const QString& event) {
    const QString theme = file.isEmpty() ? themeName(event) : QString();
    if (file.isEmpty() && theme.isEmpty())
        return;
    if (sink()) {
        sink()(file, theme);
        return;
    }
    if (waiting.load() >= kMaxWaiting)
        return;
    ++waiting;
    worker().start([f = file.toLocal8Bit(), t = theme.toLatin1()] {
        playNow(f, t);
        --waiting;
    });
}

void setSink(Sink s) {
    sink() = std::move(s);
}

} // namespace lexi::sound
