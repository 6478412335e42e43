// The main program's debug log. Silent until start-up opens it; never fails to its caller.
#pragma once

#include <QString>

namespace lexi::debuglog {

// Replaces any old log at path with a new one holding only firstLine. False when it could not.
bool open(const QString& path, const QString& firstLine);
void close();
bool isOpen();

} // namespace lexi::debuglog

// Appends "hh:mm:ss -- text" to the debug log; a line written while it is closed is lost.
void write_file(const QString& text);
