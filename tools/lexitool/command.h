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

// What a command takes: options with a value (--name VALUE), flags (--name) and positional
// arguments, each checked the same way for every command.
struct ArgSpec {
    static constexpr int kOneOrMore = -1;
    QStringList options = {};      // --name VALUE
    QStringList flags = {};        // --name
    int positional = 0;            // how many positional arguments, or kOneOrMore
    QStringList required = {};     // options that must be given
    QStringList exactlyOneOf = {}; // of these options and flags, exactly one must be given
    QString expects = {};          // the refusal when the arguments are not all there
};

// The arguments as a command reads them: positional ones in order (after "--" every argument
// is one, so a user name may be "-h" or "--x"), options by name, flags given.
struct Args {
    QStringList positional;
    QHash<QString, QString> options;
    QStringList flags;
    // Not 0: the arguments were refused, the reason and the usage line printed; the command
    // ends with this code.
    int refused = 0;

    bool has(const QString& name) const { return options.contains(name) || flags.contains(name); }
    QString value(const QString& name) const { return options.value(name); }
    // The whole number option name, fallback when it is not given; false when it is no whole
    // number from low to high.
    bool number(const QString& name, int fallback, int low, int high, int& value) const;
};

// Reads args against the command's spec: an unknown option or one without its value is refused
// with that reason, missing or extra arguments with spec.expects (exit code 2 either way).
Args parseArgs(const Command& command, const QStringList& args, const ArgSpec& spec);

// Whether "--help" or "-h" stands before any "--": the command's usage is asked for.
bool asksForHelp(const QStringList& args);

} // namespace lexitool
