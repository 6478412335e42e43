// lexitool: builds the word library and inspects the files of a program folder.
#include "library/word_files.h"
#include "tools/lexitool/command.h"

#include <QCoreApplication>
#include <QFile>
#include <algorithm>
#include <cstdio>

using namespace lexitool;

namespace {

void printOverview() {
    std::printf("usage: lexitool COMMAND [ARGS]\n\ncommands:\n");
    auto all = commands();
    std::sort(all.begin(), all.end(),
              [](const Command& a, const Command& b) { return a.name < b.name; });
    for (const Command& c : all)
        std::printf("  %-16s %s\n", qUtf8Printable(c.name), qUtf8Printable(c.summary));
    std::printf("\n'lexitool COMMAND --help' shows a command's arguments.\n");
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    lexi::keepDecodedWords(false); // each command reads a word once
    // A file name with bytes that are no text in this system's encoding (UTF-8) would reach
    // the commands changed, naming another file: said so rather than "not found".
    for (int i = 1; i < argc; ++i)
        if (QFile::encodeName(QFile::decodeName(argv[i])) != QByteArray(argv[i]))
            return fail(QStringLiteral("argument %1 is not valid UTF-8 (%2): a file name with "
                                       "such bytes cannot be used; rename it")
                            .arg(i)
                            .arg(QFile::decodeName(argv[i])),
                        2);

    QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args[0] == QLatin1String("--help") || args[0] == QLatin1String("-h")) {
        printOverview();
        return args.isEmpty() ? 2 : 0;
    }
    const QString name = args.takeFirst();
    for (const Command& c : commands()) {
        if (c.name != name)
            continue;
        // Only before "--": after it, "-h" is an argument like any other.
        if (asksForHelp(args)) {
            std::printf("%s\n", qUtf8Printable(c.usage));
            return 0;
        }
        return c.run(args);
    }
    return fail(QStringLiteral("unknown command '%1' (see lexitool --help)").arg(name), 2);
}
