// Inspecting a system catalogue.
#include "library/file_utils.h"
#include "library/system_catalogue.h"
#include "tools/lexitool/command.h"

#include <QFileInfo>

using namespace lexitool;

namespace {

// The catalogue command. It loads the one given catalogue through cUser and prints the library
// paths, then the user records, as tab-separated lines through printRecord.
const Command kCatalogue{
    QStringLiteral("catalogue"), QStringLiteral("show the library paths and users of a catalogue"),
    QStringLiteral("lexitool catalogue FILE\n\n"
                   "Prints the library files the catalogue resolves (kind, path, or an empty\n"
                   "path where the file is missing), then one line per user record: 'user',\n"
                   "record number, user number, name, knowledge file."),
    [](const QStringList& args) {
        // Exactly one positional argument is accepted; none or several are refused with "expects
        // FILE" and exit code 2.
        const Args p = parseArgs(kCatalogue, args,
                                 {.positional = 1, .expects = QStringLiteral("expects FILE")});
        if (p.refused)
            return p.refused;
        const QString path = p.positional[0];
        if (!lexi::fileExists(path))
            return fail(QStringLiteral("no catalogue at %1").arg(path));
        // The program folder is the one that holds the catalogue's Word folder.
        cUser user(
            QFileInfo(QFileInfo(path).absolutePath() + QStringLiteral("/..")).absoluteFilePath());
        // The load error text from lastError goes into the message, and fail escapes any control
        // characters in it.
        if (!user.LoadUserDefine(path))
            return fail(QStringLiteral("%1 cannot be loaded: %2").arg(path, user.lastError()));
        // Each pair holds a printed kind label and the path cUser resolved for it; the array order
        // is the output order.
        const std::pair<const char*, QString> paths[] = {
            {"chinese", user.sDBChinese()},      {"english", user.sDBEnglish()},
            {"main-index", user.sDBMIndex()},    {"english-index", user.sDBEIndex()},
            {"chinese-index", user.sDBCIndex()}, {"lessons", user.sDBLesson()},
            {"lesson-map", user.sDBLessonMap()}, {"user-library", user.sDBUserDefineLibrary()}};
        for (const auto& [kind, file] : paths)
            printRecord({QString::fromLatin1(kind), file});
        // User records are numbered from 1 up to UserCount(); a count of zero prints no user
        // lines.
        for (int32_t k = 1; k <= user.UserCount(); ++k)
            printRecord({QStringLiteral("user"), QString::number(k),
                         QString::number(user.UserID(k)), user.UserName(k), user.UserFile(k)});
        return 0;
    }};

// Registers the command during static initialisation, as the other command files do.
const bool registered = registerCommand(kCatalogue);

} // namespace
