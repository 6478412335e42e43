// On a Wayland session the programs ask for XWayland, unless the user chose a platform.
#include "platform/platform_choice.h"

#include <QMap>
#include <gtest/gtest.h>
#include <vector>

namespace {

// One case: environment variables by name, command-line arguments after the program name, and the
// answer wantsXWayland must give.
struct Case {
    const char* what;
    QMap<QByteArray, QByteArray> env;
    std::vector<const char*> args;
    bool xcb;
};

} // namespace

TEST(PlatformChoice, XWaylandOnAWaylandSessionUnlessTheUserChose) {
    const std::vector<Case> cases = {
        {"X11 session", {{"DISPLAY", ":0"}, {"XDG_SESSION_TYPE", "x11"}}, {}, false},
        {"nothing set", {}, {}, false},
        {"WAYLAND_DISPLAY", {{"WAYLAND_DISPLAY", "wayland-0"}}, {}, true},
        {"session type", {{"XDG_SESSION_TYPE", "wayland"}}, {}, true},
        {"session type, other case", {{"XDG_SESSION_TYPE", "Wayland"}}, {}, true},
        {"user's platform",
         {{"WAYLAND_DISPLAY", "wayland-0"}, {"QT_QPA_PLATFORM", "wayland"}},
         {},
         false},
        {"-platform argument", {{"WAYLAND_DISPLAY", "wayland-0"}}, {"-platform", "wayland"}, false},
        {"-platform= argument", {{"WAYLAND_DISPLAY", "wayland-0"}}, {"-platform=wayland"}, false},
        {"other arguments", {{"WAYLAND_DISPLAY", "wayland-0"}}, {"-style", "fusion"}, true},
    };
    for (const Case& c : cases) {
        // argv[0] is a program name, as in a real command line, so the case's arguments start at
        // argv[1].
        std::vector<char*> argv{const_cast<char*>("Lexipet")};
        for (const char* a : c.args)
            argv.push_back(const_cast<char*>(a));
        // QMap::value gives an empty QByteArray for a name that is not set, which the "nothing
        // set" case relies on.
        const auto env = [&c](const char* name) { return c.env.value(QByteArray(name)); };
        // argc counts argv[0] too, so "-platform" "wayland" gives 3.
        EXPECT_EQ(lexi::wantsXWayland(env, static_cast<int>(argv.size()), argv.data()), c.xcb)
            << c.what;
    }
}
