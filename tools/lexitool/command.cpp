/*
 * Provides the plumbing shared by lexitool's subcommands. It keeps a registry that static
 * initialisers fill through registerCommand, and it parses each command's arguments against its
 * ArgSpec. printRecord writes to stdout and fail writes to stderr, and both pass every text
 * through escapeControls first. parseArgs reports any refusal through usageError and fail itself,
 * so a command only needs to return Args::refused when it is nonzero.
 */
#include "tools/lexitool/command.h"

#include <QHash>
#include <algorithm>
#include <cstdio>

namespace lexitool {

std::vector<Command>& commands() {
    // A function-local static is constructed on its first call. Registrations made by other files'
    // static initialisers therefore never reach an unconstructed vector, whatever order those
    // files initialise in.
    static std::vector<Command> all;
    return all;
}

bool registerCommand(Command command) {
    commands().push_back(std::move(command));
    // It returns true only so the call can initialise a namespace-scope constant.
    return true;
}

QString escapeControls(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const QChar::Category category = c.category();
        // Escape sequences, invisible format marks and line breaks never reach the terminal.
        if (category == QChar::Other_Control || category == QChar::Other_Format ||
            category == QChar::Separator_Line || category == QChar::Separator_Paragraph)
            out += c.unicode() < 0x100
                       ? QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'))
                       : QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

void printRecord(const QStringList& fields) {
    QStringList clean;
    clean.reserve(fields.size());
    for (const QString& f : fields)
        clean << escapeControls(f);
    // Fields are escaped before the join, so any tab inside a field shows as \x09 and the only
    // literal tabs are the separators.
    const QByteArray line = (clean.join(u'\t') + u'\n').toUtf8();
    std::fwrite(line.constData(), 1, line.size(), stdout);
}

int fail(const QString& message, int code) {
    // A message may quote a stored text; its own line breaks stay.
    QStringList lines = message.split(u'\n');
    for (QString& l : lines)
        l = escapeControls(l);
    // Each line is escaped on its own and the newlines are put back between them, so "lexitool: "
    // stands only before the first line.
    const QByteArray line = (QStringLiteral("lexitool: ") + lines.join(u'\n') + u'\n').toUtf8();
    std::fwrite(line.constData(), 1, line.size(), stderr);
    return code;
}

int usageError(const Command& command, const QString& message) {
    // Only the first line of the usage text is appended, and the exit code is 2.
    return fail(message + QStringLiteral("\nusage: ") + command.usage.section(u'\n', 0, 0), 2);
}

// An absent option yields the fallback and true, without a range check. A given option that is not
// a number, or falls outside low..high, returns false; value then holds whatever toInt produced,
// which is 0 when it is not a number.
bool Args::number(const QString& name, int fallback, int low, int high, int& value) const {
    if (!options.contains(name)) {
        value = fallback;
        return true;
    }
    bool ok = false;
    value = options.value(name).toInt(&ok);
    return ok && value >= low && value <= high;
}

Args parseArgs(const Command& command, const QStringList& args, const ArgSpec& spec) {
    Args parsed;
    const auto refuse = [&](const QString& reason) {
        parsed.refused = usageError(command, reason);
        return parsed;
    };
    // After a bare "--", every later argument is positional, even one that starts with "--".
    bool optionsEnded = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (!optionsEnded && a == QStringLiteral("--")) {
            optionsEnded = true;
        } else if (!optionsEnded && a.startsWith(QStringLiteral("--"))) {
            const QString name = a.mid(2);
            // Flags are checked before options, so a name listed in both is taken as a flag.
            if (spec.flags.contains(name)) {
                parsed.flags << name;
            } else if (!spec.options.contains(name)) {
                return refuse(QStringLiteral("unknown option ") + a);
            } else if (i + 1 >= args.size()) {
                return refuse(QStringLiteral("option ") + a + QStringLiteral(" needs a value"));
            } else {
                // Inserting under an existing name replaces the value, so a repeated option keeps
                // its last value.
                parsed.options.insert(name, args[++i]);
            }
        } else {
            // Single-dash arguments such as "-h" land here as positionals; help is detected
            // separately by asksForHelp.
            parsed.positional << a;
        }
    }
    // kOneOrMore (-1) needs at least one positional; any other value must match the count exactly.
    const bool countOk = spec.positional == ArgSpec::kOneOrMore
                             ? !parsed.positional.isEmpty()
                             : parsed.positional.size() == spec.positional;
    const bool requiredGiven = std::all_of(spec.required.begin(), spec.required.end(),
                                           [&](const QString& name) { return parsed.has(name); });
    // An empty exactlyOneOf imposes nothing. Otherwise exactly one of its names, option or flag,
    // must be present, so giving none or two is refused.
    const bool oneGiven = spec.exactlyOneOf.isEmpty() ||
                          std::count_if(spec.exactlyOneOf.begin(), spec.exactlyOneOf.end(),
                                        [&](const QString& name) { return parsed.has(name); }) == 1;
    // All three shortfalls share the one spec.expects message.
    if (!countOk || !requiredGiven || !oneGiven)
        return refuse(spec.expects);
    return parsed;
}

bool asksForHelp(const QStringList& args) {
    // With no "--", indexOf returns -1 and mid(0, -1) keeps the whole list, so help is looked for
    // only before the first "--".
    const QStringList options = args.mid(0, args.indexOf(QLatin1String("--")));
    return options.contains(QLatin1String("--help")) || options.contains(QLatin1String("-h"));
}

} // namespace lexitool
