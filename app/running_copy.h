// The running program's answers to a second start (through the instance channel): raising its
// window, and keeping a word caught from another program (state/caught_words) with its note on
// the desktop.
#pragma once

#include "app/instance_channel.h"

#include <QString>
#include <functional>

namespace lexi {

InstanceReply answerSecondStart(const InstanceRequest& request);

// Where a request without a word takes its text: the desktop's selection (the X11 primary
// selection), read by this program. Tests put in their own source; an empty function restores
// the desktop's.
void setSelectionSource(std::function<QString()> source);

// Listens for second starts in the channel folder beside the lock file while the program runs;
// stopping also takes a note still shown off the desktop.
void startInstanceChannel(const QString& lockFile);
void stopInstanceChannel();

// A second start of the program: hands the request to the copy that holds the lock file and
// says what happened (standard output or error; a box when a word could not be handed over).
// False when the request was refused or could not be handed over.
bool forwardToRunningCopy(const QString& lockFile, const InstanceRequest& request);
// --add-word with no copy running.
void tellNotRunning();

} // namespace lexi
