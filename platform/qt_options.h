// The options Qt's application object takes from any program's command line (the windowing
// system's and the widget style's), so the programs can tell them from a mistyped option of
// their own. Header only: both programs read their command lines before any Qt object exists.
#pragma once

#include <cstring>

namespace lexi {

// Whether name (the argument without its leading "-" or "--" and without any "=value") is one
// of Qt's; takesValue: whether it is followed by a value (unless given as "name=value").
inline bool isQtOption(const char* name, bool* takesValue) {
    static const char* const withValue[] = {"platform",
                                            "platformpluginpath",
                                            "platformtheme",
                                            "plugin",
                                            "qwindowgeometry",
                                            "qwindowicon",
                                            "qwindowtitle",
                                            "session",
                                            "display",
                                            "geometry",
                                            "name",
                                            "title",
                                            "style",
                                            "stylesheet",
                                            "visual",
                                            "ncols",
                                            "cmap",
                                            "im",
                                            "inputstyle",
                                            "fn",
                                            "font",
                                            "bg",
                                            "background",
                                            "fg",
                                            "foreground",
                                            "btn",
                                            "button",
                                            "qmljsdebugger",
                                            "qdevicepixelratio"};
    static const char* const flags[] = {"reverse", "widgetcount", "nograb",
                                        "dograb",  "sync",        "testability"};
    for (const char* option : withValue)
        if (std::strcmp(name, option) == 0) {
            *takesValue = true;
            return true;
        }
    for (const char* option : flags)
        if (std::strcmp(name, option) == 0) {
            *takesValue = false;
            return true;
        }
    return false;
}

// Checks a command line whose own options are ownOptions (full spellings, "--speech"): every
// argument is one of them or one of Qt's (with its value). Returns the first argument that is
// neither, or nullptr.
template <typename OwnOption>
const char* unknownArgument(int argc, const char* const* argv, OwnOption isOwn) {
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (isOwn(a))
            continue;
        if (a[0] != '-' || a[1] == '\0')
            return a;
        const char* name = a + (a[1] == '-' ? 2 : 1);
        const char* equals = std::strchr(name, '=');
        char buffer[64];
        const std::size_t length = equals ? std::size_t(equals - name) : std::strlen(name);
        if (length == 0 || length >= sizeof buffer)
            return a;
        std::memcpy(buffer, name, length);
        buffer[length] = '\0';
        bool takesValue = false;
        if (!isQtOption(buffer, &takesValue) || (equals && !takesValue))
            return a;
        if (takesValue && !equals) {
            if (i + 1 >= argc)
                return a;
            ++i;
        }
    }
    return nullptr;
}

} // namespace lexi
