// Which windowing platform the programs ask Qt for. Frameless topmost windows (the floating bar,
// the tips, the assistant) cannot place themselves or stay on top under a Wayland compositor, so
// on a Wayland session the programs run through XWayland unless the user chose a platform.
// Header only: both programs include it before they make their QApplication.
#pragma once

#include <QByteArray>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace lexi {

// Whether to ask for "xcb": a Wayland session (WAYLAND_DISPLAY set, or XDG_SESSION_TYPE
// "wayland"), no QT_QPA_PLATFORM of the user's and no -platform argument.
inline bool wantsXWayland(const std::function<QByteArray(const char*)>& env, int argc,
                          char** argv) {
    if (!env("QT_QPA_PLATFORM").isEmpty())
        return false;
    for (int i = 1; i < argc; ++i) {
        if (argv[i] &&
            (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0 ||
             std::strncmp(argv[i], "-platform=", 10) == 0))
            return false;
    }
    return !env("WAYLAND_DISPLAY").isEmpty() ||
           env("XDG_SESSION_TYPE").trimmed().toLower() == "wayland";
}

// Call before the QApplication is made.
inline void choosePlatform(int argc, char** argv) {
    const auto env = [](const char* name) { return qgetenv(name); };
    if (wantsXWayland(env, argc, argv))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

} // namespace lexi
