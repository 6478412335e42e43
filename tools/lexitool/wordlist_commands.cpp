// lexitool import and export: a learner's word list into a custom lesson, and a lesson or the
// familiarity table out to CSV or the flashcard trainers' text.
#include "knowledge/knowledge.h"
#include "knowledge/knowledge_lock.h"
#include "library/data_folders.h"
#include "library/file_utils.h"
#include "library/system_catalogue.h"
#include "tools/lexitool/command.h"
#include "tools/lexitool/password_input.h"
#include "wordlists/lesson_import.h"
#include "wordlists/list_export.h"

#include <memory>

using namespace lexitool;

namespace {

// The catalogue of the program folder, as the programs started from it find it.
std::unique_ptr<cUser> openCatalogue(const QString& programFolder, QString& error) {
    // Each failure returns null with error set to the message to print; on success the caller owns
    // the loaded catalogue.
    const lexi::DataFolders folders = lexi::findDataFolders(programFolder);
    if (folders.noUserDataFolder) {
        error = lexi::noUserDataFolderMessage();
        return nullptr;
    }
    const QString path = folders.catalogueFile();
    if (!lexi::fileExists(path)) {
        error = QStringLiteral("no catalogue at %1 (lexitool user-add makes one with its first "
                               "user)")
                    .arg(path);
        return nullptr;
    }
    // The catalogue is built on the same library parent and user folder the programs resolve, so
    // LoadUserDefine reads the same data they do.
    auto catalogue = std::make_unique<cUser>(folders.libraryParent(), folders.userFolder);
    if (!catalogue->LoadUserDefine(path)) {
        error = QStringLiteral("%1 cannot be loaded: %2").arg(path, catalogue->lastError());
        return nullptr;
    }
    return catalogue;
}

// One message covers both an unknown name and a wrong password, so the output does not say which
// of the two it was.
QString loginFailed(const QString& name) {
    return QStringLiteral("log-in failed: no user '%1' in the catalogue, or a wrong password; "
                          "nothing was changed")
        .arg(name);
}

// Names must match exactly and are case-sensitive. On an unknown name format is left untouched and
// false is returned, which the caller turns into a usage error.
bool formatFrom(const QString& text, lexi::ListFormat& format) {
    const std::pair<const char*, lexi::ListFormat> names[] = {
        {"auto", lexi::ListFormat::Auto},
        {"text", lexi::ListFormat::PlainText},
        {"csv", lexi::ListFormat::Csv},
        {"tsv", lexi::ListFormat::Tsv},
        {"flashcard", lexi::ListFormat::Flashcard}};
    for (const auto& [name, f] : names)
        if (text == QLatin1String(name)) {
            format = f;
            return true;
        }
    return false;
}

// Word lines come first in list order, then every skipped line. Skipped lines are therefore not
// interleaved with words by line number.
void printReport(const lexi::MatchReport& report) {
    using Kind = lexi::WordMatch::Kind;
    for (const lexi::WordMatch& w : report.words) {
        const QString line = QString::number(w.line);
        switch (w.kind) {
        case Kind::Matched:
            printRecord({QStringLiteral("matched"), line, w.text, w.headword});
            break;
        case Kind::ByBaseForm:
            printRecord({QStringLiteral("base-form"), line, w.text, w.headword});
            break;
        case Kind::NotFound:
            printRecord({QStringLiteral("not-found"), line, w.text, w.reason});
            break;
        }
    }
    for (const lexi::ListProblem& p : report.skipped)
        printRecord({QStringLiteral("skipped"), QString::number(p.line), p.reason});
}

const Command kImport{
    QStringLiteral("import"), QStringLiteral("import a word list into a user's custom lesson"),
    QStringLiteral(
        "lexitool import --lesson NAME [--format F] [--column C] [--not-found FILE] [--]\n"
        "                PROGRAMFOLDER USER LIST\n\n"
        "Reads LIST, matches each word to the word library (case-insensitively, else through\n"
        "its base form: running -> run) and adds the words found to USER's custom lesson NAME,\n"
        "made when the user has none of that name. The password is read as one line from\n"
        "standard input. The knowledge file is written holding its lock, as the programs do:\n"
        "while Lexipet or Lexivault has it open the import is refused.\n\n"
        "LIST: plain text (one word a line), CSV or TSV (the word column: --column, a number\n"
        "from 1 or a header's name; else the column a header names 'word', '英文', ...; else\n"
        "the first), or the flashcard trainers' text export (#separator:, #columns:, ...\n"
        "header lines). UTF-8 with or without BOM, UTF-16 with BOM, or GBK, told apart by the\n"
        "bytes. --format auto|text|csv|tsv|flashcard overrides the guess.\n\n"
        "Prints one line per word: 'matched', 'base-form' or 'not-found', the line, the word,\n"
        "and the library word taken or the reason; 'skipped' for lines without a usable word;\n"
        "then 'lesson', its name, 'new' or 'existing', the words added and the words skipped\n"
        "as already there. --not-found FILE saves the words not found, one a line (UTF-8).\n\n"
        "Fails, changing nothing, on a list that is not text, empty, bigger than 16 MB, in\n"
        "mixed encodings or with an unclosed quote, on a name that does not fit a lesson's\n"
        "field (50 GBK bytes), when no word is found, or when the file cannot be saved."),
    [](const QStringList& args) {
        const Args p =
            parseArgs(kImport, args,
                      {.options = {QStringLiteral("lesson"), QStringLiteral("format"),
                                   QStringLiteral("column"), QStringLiteral("not-found")},
                       .positional = 3,
                       .required = {QStringLiteral("lesson")},
                       .expects = QStringLiteral("expects --lesson NAME PROGRAMFOLDER USER LIST")});
        if (p.refused)
            return p.refused;
        // Defaults stand unless --format or --column changes them.
        lexi::ListReadOptions options;
        if (p.has(QStringLiteral("format")) &&
            !formatFrom(p.value(QStringLiteral("format")), options.format))
            return usageError(kImport,
                              QStringLiteral("--format must be auto, text, csv, tsv or flashcard"));
        if (p.has(QStringLiteral("column"))) {
            const QString column = p.value(QStringLiteral("column"));
            bool number = false;
            // "3" gives column 3. "word" fails the number test and becomes a header name. "0" or
            // "-1" parse as numbers below 1 and are refused.
            options.column = column.toInt(&number);
            if (!number)
                options.columnName = column;
            else if (options.column < 1)
                return usageError(kImport, QStringLiteral("--column counts from 1"));
        }
        const QString& user = p.positional[1];
        const QString& lessonName = p.value(QStringLiteral("lesson"));

        QString error;
        // The catalogue, the list and the library are all checked before a password is read, so a
        // bad file fails without a log-in.
        const std::unique_ptr<cUser> catalogue = openCatalogue(p.positional[0], error);
        if (!catalogue)
            return fail(error);
        const lexi::WordListRead list = lexi::readWordListFile(p.positional[2], options);
        if (!list.ok)
            return fail(QStringLiteral("%1: %2").arg(p.positional[2], list.message));
        lexi::WordLibrary library(lexi::LibraryPaths::fromCatalogue(*catalogue));
        if (!library.ok())
            return fail(library.error());
        // Matching happens before the lock is taken, keeping the knowledge file locked only for
        // the import and save.
        const lexi::MatchReport report = lexi::matchWordList(library, list);

        // Messages the knowledge code raises are passed to fail, so they are printed like the
        // tool's own errors.
        cKnowledge::setMessageHandler([](const QString& message) { fail(message); });
        const QString password = readPassword();
        // A non-empty refusal means the file's lock could not be taken (another program holds it).
        // A null knowledge with no refusal means the name or password was wrong.
        const lexi::LockedLogin login = lexi::loginHoldingLock(*catalogue, user, password);
        if (!login.refusal.isEmpty())
            return fail(login.refusal + QStringLiteral("; nothing was changed"));
        if (!login.knowledge)
            return fail(loginFailed(user));
        cKnowledge& knowledge = *login.knowledge;
        // 0 means the user has no lesson of that name. A name is passed only then, so
        // importIntoLesson makes a new lesson; otherwise it fills the existing one.
        const int32_t existing = knowledge.FindLessonByName(lessonName);
        const lexi::ImportOutcome outcome = lexi::importIntoLesson(
            knowledge, report, {existing, existing ? QString() : lessonName});
        // Printed before the outcome is checked, so the per-word lines appear even when the import
        // fails.
        printReport(report);
        if (!outcome.ok)
            return fail(outcome.message);
        // The file is written only after a successful import, so any failure up to here leaves it
        // unchanged on disk.
        if (!knowledge.Save())
            return fail(QStringLiteral("%1 could not be saved; nothing was changed")
                            .arg(knowledge.filePath()));
        // The name is read back from the knowledge base instead of using --lesson, so it is the
        // name as actually stored.
        printRecord({QStringLiteral("lesson"), knowledge.LessonName(outcome.lessonIndex),
                     outcome.lessonMade ? QStringLiteral("new") : QStringLiteral("existing"),
                     QString::number(outcome.added), QString::number(outcome.duplicates)});
        // Written last, after the lesson is saved, which is why its failure message says the
        // lesson was saved.
        if (p.has(QStringLiteral("not-found")) &&
            !lexi::saveNotFoundWords(report, p.value(QStringLiteral("not-found")), &error))
            return fail(QStringLiteral("the lesson was saved, but the words not found could not "
                                       "be written to %1: %2")
                            .arg(p.value(QStringLiteral("not-found")), error));
        return 0;
    }};

const Command kExport{
    QStringLiteral("export"),
    QStringLiteral("export a custom lesson or the familiarity table to CSV or flashcard text"),
    QStringLiteral(
        "lexitool export (--lesson NAME | --familiarity) [--format csv|flashcard] [--]\n"
        "                PROGRAMFOLDER USER FILE\n\n"
        "Writes USER's custom lesson NAME, or the familiarity table, to FILE: the word, its\n"
        "transcription in IPA, its meaning (and the familiarity count), and the exam books\n"
        "that list it. csv: UTF-8 with a byte-order mark, so a Chinese spreadsheet program\n"
        "opens it; flashcard: tab-separated text with the #separator:tab, #html:false,\n"
        "#columns: and #tags column: header lines the flashcard trainers import. Without\n"
        "--format, a FILE ending in .csv gets csv, any other the flashcard text. The password\n"
        "is read as one line from standard input. The knowledge file is only read, as last\n"
        "saved. Prints 'exported', the words written, the stored words the library does not\n"
        "hold (left out) and FILE. FILE is replaced whole, or left as it was on failure."),
    [](const QStringList& args) {
        // exactlyOneOf makes --lesson and --familiarity alternatives: parseArgs refuses both
        // together or neither.
        const Args p =
            parseArgs(kExport, args,
                      {.options = {QStringLiteral("lesson"), QStringLiteral("format")},
                       .flags = {QStringLiteral("familiarity")},
                       .positional = 3,
                       .exactlyOneOf = {QStringLiteral("lesson"), QStringLiteral("familiarity")},
                       .expects = QStringLiteral(
                           "expects --lesson NAME or --familiarity, PROGRAMFOLDER USER FILE")});
        if (p.refused)
            return p.refused;
        const bool familiarity = p.has(QStringLiteral("familiarity"));
        const QString& file = p.positional[2];
        // The default comes from the extension, case-insensitively: "words.CSV" gives csv, and
        // "words.txt" or a name with no extension gives the flashcard text.
        lexi::ExportFormat format = file.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive)
                                        ? lexi::ExportFormat::Csv
                                        : lexi::ExportFormat::Flashcard;
        // An explicit --format replaces the guess from the extension.
        if (p.has(QStringLiteral("format"))) {
            const QString f = p.value(QStringLiteral("format"));
            if (f != QLatin1String("csv") && f != QLatin1String("flashcard"))
                return usageError(kExport, QStringLiteral("--format must be csv or flashcard"));
            format =
                f == QLatin1String("csv") ? lexi::ExportFormat::Csv : lexi::ExportFormat::Flashcard;
        }
        QString error;
        const std::unique_ptr<cUser> catalogue = openCatalogue(p.positional[0], error);
        if (!catalogue)
            return fail(error);
        lexi::WordLibrary library(lexi::LibraryPaths::fromCatalogue(*catalogue));
        if (!library.ok())
            return fail(library.error());
        cKnowledge::setMessageHandler([](const QString& message) { fail(message); });
        const QString password = readPassword();
        // A plain Login takes no lock, since the export only reads the file as last saved.
        const std::shared_ptr<cKnowledge> knowledge = catalogue->Login(p.positional[1], password);
        if (!knowledge)
            return fail(loginFailed(p.positional[1]));
        lexi::ExportOutcome out;
        if (familiarity) {
            out = lexi::exportFamiliarity(*knowledge, library, format, file);
        } else {
            const QString name = p.value(QStringLiteral("lesson"));
            const int32_t index = knowledge->FindLessonByName(name);
            // FindLessonByName returns 0 when no lesson has that name.
            if (index == 0)
                return fail(
                    QStringLiteral("%1 has no custom lesson '%2'").arg(p.positional[1], name));
            out = lexi::exportLesson(*knowledge, index, library, format, file);
        }
        if (!out.ok)
            return fail(out.message);
        printRecord({QStringLiteral("exported"), QString::number(out.rows),
                     QString::number(out.missing), file});
        return 0;
    }};

// Both commands are registered during static initialisation; the flag only gives the calls
// somewhere to run.
const bool registered = registerCommand(kImport) && registerCommand(kExport);

} // namespace
