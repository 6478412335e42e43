// A password for lexitool: one line from standard input, never from the command line, where
// every user of the machine could read it.
#pragma once

#include <QString>

namespace lexitool {

// Without echo (and with a prompt on stderr) when standard input is a terminal.
QString readPassword();

} // namespace lexitool
