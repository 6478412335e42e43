// Main: the start-up sequence of Lexipet.
#pragma once

#include "app/instance_channel.h"
#include "library/data_folders.h"

#include <QSize>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace lexi {

struct StartupOptions {
    // The program folder (the executable's folder; tests pass a temporary one).
    QString programFolder;
    // The account's own data folder, used when the program folder's Word cannot be written (an
    // installed copy); tests pass a temporary one.
    QString userDataFolder = defaultUserDataFolder();
    // The single-instance lock; unset means "Lexipet.lock" in the user's runtime folder, an
    // empty path means no lock.
    std::optional<QString> lockFile;
    // The screen size in pixels for the display test; unset means the primary screen's.
    std::optional<QSize> screenPixels;
    // Speech switched on or off for this run (--speech, --no-speech); unset means the settings
    // store's "Speech"/"Enabled" ("1": on).
    std::optional<bool> speech;
    // What this start asks of a copy already running (raise its window, or --add-word); a
    // word to add with no copy running ends this one with a message.
    InstanceRequest request;
    // Loads the study window; unset means the program's own study window.
    std::function<QWidget*()> loadStudyWindow;
};

enum class StartupResult {
    Running,        // the windows are up; the event loop drives the program now
    AlreadyRunning, // another copy runs: the request handed to it, this one ended
    Ended,          // a failure ended start-up after its message (or a word not kept)
};

StartupResult Main(const StartupOptions& options);

// Unloads the program's windows, closes the debug log, stops answering second starts, releases
// the single-instance lock and leaves the event loop.
void endProgram();

} // namespace lexi
