/*
 * Reads one line from standard input as the password. When stdin is a terminal and its settings
 * can be read, echo is turned off and a prompt goes to stderr, so stdout stays free for output;
 * the old settings are put back after the line is read.
 */
#include "tools/lexitool/password_input.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace lexitool {

QString readPassword() {
    termios old{};
    const bool quiet = ::isatty(STDIN_FILENO) && ::tcgetattr(STDIN_FILENO, &old) == 0;
    if (quiet) {
        termios noEcho = old;
        noEcho.c_lflag &= ~tcflag_t(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &noEcho);
        std::fputs("Password: ", stderr);
    }
    std::string line;
    std::getline(std::cin, line);
    if (quiet) {
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &old);
        std::fputs("\n", stderr);
    }
    // A trailing carriage return from a CRLF line ending is not part of the password.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return QString::fromStdString(line);
}

} // namespace lexitool
