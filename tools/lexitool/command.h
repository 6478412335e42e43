// lexitool's subcommands: each registers a name, a one-line summary, its usage and a handler.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace lexitool {

struct Command {
    QString name;
    QString summary;
    QString usage; // the full --help text
    std::function<int(const QStringList& args)> run;
};

std::vector<Command>& commands();

// Registers a command at start-up: static const bool r = registerCommand({...});
bool registerCommand(Command command);

// Control characters (escape sequences, tabs, line breaks) and invisible format characters
// shown as \xHH or \uHHHH, so a stored text can neither drive the terminal nor break a record.
QString escapeControls(const QString& text);
// One record a line, fields separated by tabs, in UTF-8, each field escaped.
void printRecord(const QStringList& fields);
// An error on stderr, escaped as records are; returns the exit code to hand back.
int fail(const QString& message, int code = 1);
int usageError(const Command& command, const QString& message);

// Options of the form --name value, and positional arguments, in order; after "--" every
// argument is positional (a user name "-h" or "--x").
struct ParsedArgs {
    QStringList positional;
    QHash<QString, QString> options;
    QString error;
};
ParsedArgs parseArgs(const QStringList& args, const QStringList& optionsWithValue);

} // namespace lexitool
