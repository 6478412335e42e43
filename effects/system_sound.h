// System sound events: the 22 event names of the sound scheme, the desktop sound theme's name for
// each, and playing a sound file or a theme sound without ever blocking or beeping.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>

namespace lexi::sound {

// Event name of index 0-21 ("RestoreUp" is 13); empty for any other index.
QString eventName(int32_t index);

// The freedesktop sound-naming name that stands for an event name; empty when none does.
QString themeName(const QString& eventName);

// Plays the file when one is named, else the theme sound of the event; an empty request, a file
// that cannot be played and a missing sound server give silence. Returns at once.
void play(const QString& file, const QString& eventName);

// Replaces the player (tests): gets the file and the theme sound name of every request.
using Sink = std::function<void(const QString& file, const QString& themeSound)>;
void setSink(Sink sink);

} // namespace lexi::sound
