// lexitool pron: handed on to lexitool-pron beside lexitool, which links the glyph renderer
// (QtGui); lexitool itself stays QtCore only and starts faster for every other command.
#include "tools/lexitool/command.h"
#include "tools/lexitool/pron_usage.h"

#include <QCoreApplication>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <unistd.h>
#include <vector>

using namespace lexitool;

namespace {

const Command kPron{
    kPronName, kPronSummary, kPronUsage, [](const QStringList& args) {
        const QString program =
            QCoreApplication::applicationDirPath() + QStringLiteral("/lexitool-pron");
        const QByteArray path = QFile::encodeName(program);
        std::vector<QByteArray> owned{path};
        for (const QString& a : args)
            owned.push_back(a.toLocal8Bit());
        std::vector<char*> argv;
        for (QByteArray& a : owned)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        std::fflush(stdout);
        ::execv(path.constData(), argv.data());
        return fail(QStringLiteral("cannot run %1: %2")
                        .arg(program, QString::fromLocal8Bit(std::strerror(errno))));
    }};

const bool registered = registerCommand(kPron);

} // namespace
