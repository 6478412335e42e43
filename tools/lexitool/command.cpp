#include "tools/lexitool/command.h"

#include <QHash>
#include <cstdio>

namespace lexitool {

std::vector<Command>& commands() {
    static std::vector<Command> all;
    return all;
}

bool registerCommand(Command command) {
    commands().push_back(std::move(command));
    return true;
}

void printRecord(const QStringList& fields) {
    QStringList clean;
    clean.reserve(fields.size());
    for (QString f : fields) {
        f.replace(u'\t', u' ').replace(u'\n', u' ').replace(u'\r', u' ');
        clean << f;
    }
    const QByteArray line = (clean.join(u'\t') + u'\n').toUtf8();
    std::fwrite(line.constData(), 1, line.size(), stdout);
}

int fail(const QString& message, int code) {
    const QByteArray line = (QStringLiteral("lexitool: ") + message + u'\n').toUtf8();
    std::fwrite(line.constData(), 1, line.size(), stderr);
    return code;
}

int usageError(const Command& command, const QString& message) {
    return fail(message + QStringLiteral("\nusage: ") + command.usage.section(u'\n', 0, 0), 2);
}

ParsedArgs parseArgs(const QStringList& args, const QStringList& optionsWithValue) {
    ParsedArgs parsed;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a.startsWith(QStringLiteral("--"))) {
            const QString name = a.mid(2);
            if (!optionsWithValue.contains(name)) {
                parsed.error = QStringLiteral("unknown option ") + a;
                return parsed;
            }
            if (i + 1 >= args.size()) {
                parsed.error = QStringLiteral("option ") + a + QStringLiteral(" needs a value");
                return parsed;
            }
            parsed.options.insert(name, args[++i]);
        } else {
            parsed.positional << a;
        }
    }
    return parsed;
}

} // namespace lexitool
