// Inspecting a word library folder through the classes the programs use.
#include "library/file_utils.h"
#include "library/lesson_library.h"
#include "library/match_mode.h"
#include "library/text_codec.h"
#include "library/word_search.h"
#include "tools/lexitool/command.h"

#include <QDir>
#include <QStringList>
#include <algorithm>

using namespace lexitool;

namespace {

// Resolves library file names inside one folder, so every command builds its paths the same way;
// it checks nothing on disk itself.
struct LibraryFolder {
    explicit LibraryFolder(const QString& dir) : d(dir) {}
    QString file(const char* name) const { return d.filePath(QLatin1String(name)); }
    QDir d;
};

// Six columns in the order the usage texts of 'lesson' and 'search' give: main, English and
// Chinese numbers, then English, transcription and Chinese.
void printWord(const cAWord& w) {
    printRecord({QString::number(w.lIndex), QString::number(w.lEindex), QString::number(w.lCindex),
                 w.sEnglish, w.sABC, w.sChinese});
}

// Only the folder is checked here; each command checks its own files afterwards, so a missing
// folder gets its own message rather than one about a missing file.
bool checkFolder(const QString& dir, QString& error) {
    if (!QDir(dir).exists()) {
        error = QStringLiteral("no library folder at %1").arg(dir);
        return false;
    }
    return true;
}

const Command kLessons{
    QStringLiteral("lessons"), QStringLiteral("list the lessons of a library folder"),
    QStringLiteral("lexitool lessons DIR\n\n"
                   "Prints every lesson entry of DIR/Lesson.zorq in file order, one a line:\n"
                   "lesson number, group, name. Entries without a group are no lessons and are "
                   "left out."),
    [](const QStringList& args) {
        // A nonzero refused is the exit status parseArgs settled on, and it is returned unchanged.
        const Args p =
            parseArgs(kLessons, args, {.positional = 1, .expects = QStringLiteral("expects DIR")});
        if (p.refused)
            return p.refused;
        QString error;
        if (!checkFolder(p.positional[0], error))
            return fail(error);
        LibraryFolder lib(p.positional[0]);
        // Lesson.zorq is checked before it is loaded, so a missing file is reported as such and
        // does not end up as an empty listing.
        if (!lexi::fileExists(lib.file("Lesson.zorq")))
            return fail(QStringLiteral("no Lesson.zorq in %1").arg(p.positional[0]));
        // An entry is printed only when its group is still non-empty after cleanText; 'lesson'
        // applies the same test at its lookup, so the two commands agree on what counts as a
        // lesson.
        for (const cWordLesson& l : cDBLesson().LoadWordLesson(lib.file("Lesson.zorq"))) {
            const QString group = lexi::cleanText(l.sDescTxt);
            if (!group.isEmpty())
                printRecord({QString::number(l.lIndex), group, lexi::cleanText(l.sLessonName)});
        }
        return 0;
    }};

const Command kLesson{
    QStringLiteral("lesson"), QStringLiteral("list the words of one lesson"),
    QStringLiteral("lexitool lesson DIR ID\n\n"
                   "Prints the words of lesson ID in lesson order, one a line: main number,\n"
                   "English number, Chinese number, English, transcription, Chinese.\n"
                   "A lesson that DIR/Lesson.zorq does not list is an error."),
    [](const QStringList& args) {
        const Args p = parseArgs(kLesson, args,
                                 {.positional = 2, .expects = QStringLiteral("expects DIR ID")});
        if (p.refused)
            return p.refused;
        // The ID is checked before the disk is touched, so "lexitool lesson DIR 1x" is a usage
        // error even when DIR does not exist.
        bool ok = false;
        const int id = p.positional[1].toInt(&ok);
        if (!ok)
            return usageError(kLesson, QStringLiteral("ID must be a whole number"));
        QString error;
        if (!checkFolder(p.positional[0], error))
            return fail(error);
        LibraryFolder lib(p.positional[0]);
        if (!lexi::fileExists(lib.file("Lesson.zorq")))
            return fail(QStringLiteral("no Lesson.zorq in %1").arg(p.positional[0]));
        // A lesson is an entry with a group, as 'lessons' lists them.
        const auto entries = cDBLesson().LoadWordLesson(lib.file("Lesson.zorq"));
        if (std::none_of(entries.begin(), entries.end(), [&](const cWordLesson& l) {
                return l.lIndex == id && !lexi::cleanText(l.sDescTxt).isEmpty();
            }))
            return fail(QStringLiteral("no lesson %1 in %2").arg(id).arg(p.positional[0]));
        // The four paths go in the order LoadLessonAllWord takes them: lesson map, main index,
        // Chinese words, English words. Only Lesson.zorq has been checked for existence before
        // this call.
        for (const cAWord& w : cDBLesson().LoadLessonAllWord(
                 lib.file("LessonMap.zorq"), lib.file("mIndex.zorq"), lib.file("wordChinese.zorq"),
                 lib.file("wordEnglish.zorq"), id))
            printWord(w);
        return 0;
    }};

const Command kSearch{
    QStringLiteral("search"), QStringLiteral("search a library by English or Chinese text"),
    QStringLiteral("lexitool search DIR --english TEXT|--chinese TEXT [--mode 0-3]\n\n"
                   "Prints the matching words in result order, same columns as 'lesson'.\n"
                   "Modes: 0 equal, 1 starts with (default), 2 contains, 3 ends with.\n"
                   "English searches ignore case."),
    [](const QStringList& args) {
        // With exactlyOneOf, giving both --english and --chinese, or neither of them, is refused
        // before anything below runs.
        const Args p =
            parseArgs(kSearch, args,
                      {.options = {QStringLiteral("english"), QStringLiteral("chinese"),
                                   QStringLiteral("mode")},
                       .positional = 1,
                       .exactlyOneOf = {QStringLiteral("english"), QStringLiteral("chinese")},
                       .expects = QStringLiteral("expects DIR and one of --english, --chinese")});
        if (p.refused)
            return p.refused;
        // Only one of the two options can be present, so when --english is absent the search is by
        // Chinese.
        const bool english = p.has(QStringLiteral("english"));
        int mode = 0;
        // The mode defaults to StartsWith and must lie between ExactMatch and EndsWith. Any other
        // value is a usage error.
        if (!p.number(QStringLiteral("mode"), lexi::StartsWith, lexi::ExactMatch, lexi::EndsWith,
                      mode))
            return usageError(kSearch, QStringLiteral("--mode must be 0, 1, 2 or 3"));
        QString error;
        if (!checkFolder(p.positional[0], error))
            return fail(error);
        LibraryFolder lib(p.positional[0]);
        // A folder without the files a search reads is no library: saying nothing would look
        // like a search that found nothing.
        QStringList missing;
        // LessonMap.zorq is not on this list, although it is passed to the search below.
        for (const char* name :
             {"wordEnglish.zorq", "wordChinese.zorq", "mIndex.zorq", "eIndex.zorq", "cIndex.zorq"})
            if (!lexi::fileExists(lib.file(name)))
                missing << QLatin1String(name);
        if (!missing.isEmpty())
            return fail(QStringLiteral("no word library in %1 (missing %2)")
                            .arg(p.positional[0], missing.join(QStringLiteral(", "))));
        cWordSearch search;
        // The mode has to be set on the object before either find call.
        search.epEnum = mode;
        const QString map = lib.file("LessonMap.zorq"), main = lib.file("mIndex.zorq"),
                      cindex = lib.file("cIndex.zorq"), eindex = lib.file("eIndex.zorq"),
                      cfile = lib.file("wordChinese.zorq"), efile = lib.file("wordEnglish.zorq");
        // Both finders take the same six paths in the same order; only the search text and the
        // method differ.
        const auto words = english
                               ? search.FindWordByEnglish(p.value(QStringLiteral("english")), map,
                                                          main, cindex, eindex, cfile, efile)
                               : search.FindWordByChinese(p.value(QStringLiteral("chinese")), map,
                                                          main, cindex, eindex, cfile, efile);
        for (const cAWord& w : words)
            printWord(w);
        return 0;
    }};

// Runs while the static objects are being initialized, before main looks the commands up. Because
// of &&, a false from one registerCommand skips the ones after it.
const bool registered =
    registerCommand(kLessons) && registerCommand(kLesson) && registerCommand(kSearch);

} // namespace
