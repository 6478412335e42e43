// User accounts: listing a catalogue's users, adding a user, showing a knowledge file.
#include "knowledge/account_rules.h"
#include "knowledge/knowledge.h"
#include "library/catalogue_lock.h"
#include "library/data_folders.h"
#include "library/file_utils.h"
#include "library/system_catalogue.h"
#include "tools/lexitool/command.h"
#include "tools/lexitool/password_input.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace lexitool;

namespace {

// List names indexed by the list number t in the knowledge command, so the array needs one entry
// per list, up to lexi::kListCount.
const char* const kListNames[] = {"Sys1", "Sys2", "Sys3", "User1", "User2", "User3"};

// Load and save failures of a knowledge file go to stderr.
void reportKnowledgeMessages() {
    // The handler is installed just before each knowledge load or add, so that messages from that
    // step reach stderr.
    cKnowledge::setMessageHandler([](const QString& message) { fail(message); });
}

// k is the record number, from 1; user-add prints its new record through this same function.
void printUser(const cUser& user, int32_t k) {
    printRecord(
        {QString::number(k), QString::number(user.UserID(k)), user.UserName(k), user.UserFile(k)});
}

// The catalogue's program folder is the one above its Word folder.
QString programFolderOf(const QString& catalogue) {
    // Takes the catalogue's folder (made absolute if relative) and goes up one level from it.
    return QFileInfo(QFileInfo(catalogue).absolutePath() + QStringLiteral("/.."))
        .absoluteFilePath();
}

const Command kUsers{
    QStringLiteral("users"), QStringLiteral("list the user records of a catalogue"),
    QStringLiteral("lexitool users CATALOGUE\n\n"
                   "Prints one line per user record: record number, user number, name,\n"
                   "knowledge file."),
    [](const QStringList& args) {
        // Exactly one positional argument. When parsing refuses, p.refused holds the exit code
        // that is returned.
        const Args p = parseArgs(kUsers, args,
                                 {.positional = 1, .expects = QStringLiteral("expects CATALOGUE")});
        if (p.refused)
            return p.refused;
        const QString path = p.positional[0];
        // Checked before loading, so a missing path gets its own message instead of a load error.
        if (!lexi::fileExists(path))
            return fail(QStringLiteral("no catalogue at %1").arg(path));
        cUser user(programFolderOf(path));
        if (!user.LoadUserDefine(path))
            return fail(QStringLiteral("%1 cannot be loaded: %2").arg(path, user.lastError()));
        // Records are numbered 1 to UserCount inclusive.
        for (int32_t k = 1; k <= user.UserCount(); ++k)
            printUser(user, k);
        return 0;
    }};

const Command kUserAdd{
    QStringLiteral("user-add"), QStringLiteral("add a user account to a program folder"),
    QStringLiteral("lexitool user-add [--] PROGRAMFOLDER NAME\n\n"
                   "Reads the password as one line from standard input, writes the knowledge\n"
                   "file Word/<NAME>Library.know and adds the user to Word/System.mdb (created\n"
                   "when missing, as the study program does at start-up). Prints the new record\n"
                   "as 'users' does. Refuses, writing nothing, a name or password the study\n"
                   "window would refuse: empty, too long for its field, not storable in GBK, a\n"
                   "name that could leave the Word folder, or a name already in use. Refuses\n"
                   "while Lexipet runs on the same folder (it holds Word/System.mdb.lock), and\n"
                   "writes nothing through a symbolic link. Put -- before a name that starts\n"
                   "with '-'. For an installed copy (PROGRAMFOLDER without a writable Word\n"
                   "folder, such as /usr/bin) the files go to your own data folder,\n"
                   "~/.local/share/lexipet/Word, as the programs keep them."),
    [](const QStringList& args) {
        // Two positional arguments. A name that starts with '-' needs -- before it, as the usage
        // text says.
        const Args p =
            parseArgs(kUserAdd, args,
                      {.positional = 2, .expects = QStringLiteral("expects PROGRAMFOLDER NAME")});
        if (p.refused)
            return p.refused;
        const QString folder = p.positional[0];
        // The same folders the programs started from that folder use: for an installed copy,
        // the account's own data folder.
        const lexi::DataFolders folders = lexi::findDataFolders(folder);
        // With no data folder there is nowhere to write, so nothing is attempted.
        if (folders.noUserDataFolder)
            return fail(lexi::noUserDataFolderMessage());
        QString wordFolder = folders.userFolder;
        // userFolder ends with a separator; removing it names the folder itself.
        wordFolder.chop(1);
        // Only a data folder is created on demand. A portable Word folder must already exist, and
        // no folder is made through a link.
        if (!folders.portable && !lexi::isSymLink(wordFolder))
            QDir().mkpath(wordFolder);
        // Checked after the mkpath as well, so a link that was already there is refused too.
        if (lexi::isSymLink(wordFolder))
            return fail(QStringLiteral("%1 is a symbolic link: user files are never written "
                                       "through a link")
                            .arg(wordFolder));
        // The folder at fault: the program folder's Word, or the account's data folder.
        if (!QFileInfo(wordFolder).isDir())
            return fail(folders.portable
                            ? QStringLiteral("no Word folder in %1").arg(folder)
                            : QStringLiteral("cannot make the folder %1 in your data folder")
                                  .arg(wordFolder));
        const QString catalogue = folders.catalogueFile();
        // The catalogue file itself must not be a link either, even inside a real folder.
        if (lexi::isSymLink(catalogue))
            return fail(QStringLiteral("%1 is a symbolic link: user files are never written "
                                       "through a link")
                            .arg(catalogue));
        // While Lexipet runs it saves its own copy of the catalogue: a user added now would be
        // lost, and the new knowledge file left without a record.
        lexi::CatalogueLock lock(catalogue);
        // The lock is taken before the catalogue is read, so the copy that is loaded is the one
        // that will be written. Any outcome other than the three refused below goes ahead.
        const lexi::CatalogueLock::Outcome locked = lock.take();
        if (locked == lexi::CatalogueLock::Outcome::Held)
            return fail(QStringLiteral("%1 has the catalogue %2 open (lock %3): quit it, or add "
                                       "the user in Lexipet's window")
                            .arg(lock.holder().isEmpty() ? QStringLiteral("another program")
                                                         : lock.holder(),
                                 catalogue, lock.lockPath()));
        if (locked == lexi::CatalogueLock::Outcome::NotAFile)
            return fail(QStringLiteral("the catalogue's lock %1 is not a regular file (a link or "
                                       "a folder): remove it; nothing is written through it")
                            .arg(lock.lockPath()));
        // Without it Lexipet could start meanwhile and save its copy over the new user.
        if (locked == lexi::CatalogueLock::Outcome::Unavailable)
            return fail(QStringLiteral("cannot take the catalogue's lock %1: %2; nothing was "
                                       "written")
                            .arg(lock.lockPath(), lock.reason()));
        cUser user(folders.libraryParent(), folders.userFolder);
        // An empty catalogue is what an interrupted creation leaves: it is created afresh.
        const bool haveCatalogue = lexi::fileExists(catalogue) && lexi::fileLength(catalogue) > 0;
        // A missing or empty catalogue is not loaded here. It is created only after the new
        // account passes its checks.
        if (haveCatalogue && !user.LoadUserDefine(catalogue))
            return fail(QStringLiteral("%1 cannot be loaded: %2").arg(catalogue, user.lastError()));
        // The password is read only after every folder, lock and catalogue refusal has passed, so
        // a refused run does not wait for input.
        const QString password = readPassword();
        // For these three statuses the message names the knowledge file path, since that path is
        // what is at fault.
        const auto refuse = [](const lexi::AccountResult& r) {
            const bool showPath = r.status == lexi::AccountStatus::NameExists ||
                                  r.status == lexi::AccountStatus::LinkInTheWay ||
                                  r.status == lexi::AccountStatus::PathNotStorable;
            return fail(showPath ? r.message + QStringLiteral(" (%1)").arg(r.knowledgeFile)
                                 : r.message);
        };
        // Refused before anything is written, the catalogue included.
        if (const lexi::AccountResult check =
                lexi::checkNewAccount(user, p.positional[1], password);
            !check.ok())
            return refuse(check);
        // Only reached when the check passed, so a refused name or password never leaves a new
        // catalogue behind.
        if (!haveCatalogue && !user.CreateDocument(catalogue))
            return fail(QStringLiteral("cannot create %1: %2").arg(catalogue, user.lastError()));
        // addUserAccount writes the knowledge file, so its load and save messages go to stderr.
        reportKnowledgeMessages();
        const lexi::AccountResult r = lexi::addUserAccount(user, p.positional[1], password);
        // If the add fails after a fresh catalogue was made, that catalogue is removed. An
        // existing catalogue is left as it was.
        if (!r.ok()) {
            // A refused add writes nothing: not even the catalogue made for it.
            if (!haveCatalogue)
                QFile::remove(catalogue);
            return refuse(r);
        }
        // r.record is the new record's number, printed in the same form as a line from 'users'.
        printUser(user, r.record);
        return 0;
    }};

const Command kKnowledge{
    QStringLiteral("knowledge"),
    QStringLiteral("show the lessons and familiarity of a knowledge file"),
    QStringLiteral("lexitool knowledge FILE\n\n"
                   "Prints 'user' and the user name; one 'lesson' line per custom-lesson entry\n"
                   "(index, id, name, memo; entry 0 included though the programs never show it);\n"
                   "one 'list' line per word list (lesson index, list name, word count, the main\n"
                   "numbers separated by spaces); one 'iknow' line per familiarity record (kind,\n"
                   "English word number, count). The password is never printed."),
    [](const QStringList& args) {
        const Args p = parseArgs(kKnowledge, args,
                                 {.positional = 1, .expects = QStringLiteral("expects FILE")});
        if (p.refused)
            return p.refused;
        const QString path = p.positional[0];
        // Checked before loading, so a missing path gets its own message.
        if (!lexi::fileExists(path))
            return fail(QStringLiteral("no knowledge file at %1").arg(path));
        reportKnowledgeMessages();
        cKnowledge k;
        if (!k.LoadUserFile(path))
            return fail(QStringLiteral("%1 could not be loaded as a knowledge file").arg(path));
        printRecord({QStringLiteral("user"), k.UserName()});
        // Runs 0 to LessonCount inclusive, so lesson entry 0 is printed too.
        for (int32_t i = 0; i <= k.LessonCount(); ++i)
            printRecord({QStringLiteral("lesson"), QString::number(i),
                         QString::number(k.LessonID(i)), k.LessonName(i), k.LessonMemo(i)});
        // Every lesson, entry 0 included, prints one line per list, even a list with no words.
        for (int32_t i = 0; i <= k.LessonCount(); ++i) {
            const cBaseKnowLedge& lists = k.lessonLists(i);
            for (int32_t t = 0; t < lexi::kListCount; ++t) {
                QStringList words;
                // List items are numbered from 1.
                for (int32_t n = 1; n <= lists.ItemCount(t); ++n)
                    words << QString::number(lists.Item(t, n));
                printRecord({QStringLiteral("list"), QString::number(i),
                             QString::fromLatin1(kListNames[t]),
                             QString::number(lists.ItemCount(t)), words.join(u' ')});
            }
        }
        // Familiarity records are numbered 1 to IKnowCount.
        for (int32_t i = 1; i <= k.IKnowCount(); ++i)
            printRecord({QStringLiteral("iknow"), QString::number(k.IKnowEid(i)),
                         QString::number(k.IKnowWordID(i)), QString::number(k.IKnowICount(i))});
        return 0;
    }};

// Registration runs while this file's statics are initialised. Because && stops at the first
// false, a failed registration skips the commands after it.
const bool registered =
    registerCommand(kUsers) && registerCommand(kUserAdd) && registerCommand(kKnowledge);

} // namespace
