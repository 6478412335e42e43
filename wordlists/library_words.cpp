/*
 * Locates the library's files and reads words from them on demand. LibraryPaths gathers the file
 * paths from the user catalogue or from one folder. WordLibrary checks that the five word and
 * index files exist, opens them, and joins English records, index entries and Chinese records into
 * cAWord values. The English and Chinese records, the book names per main number and the word
 * forms are each loaded on first use and kept, so repeated lookups for a list's words do not
 * reread files.
 */
#include "wordlists/library_words.h"

#include "library/file_utils.h"
#include "library/lesson_library.h"
#include "library/match_mode.h"
#include "library/system_catalogue.h"
#include "library/text_codec.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace lexi {

LibraryPaths LibraryPaths::fromCatalogue(const cUser& catalogue) {
    LibraryPaths p;
    p.english = catalogue.sDBEnglish();
    p.chinese = catalogue.sDBChinese();
    p.mainIndex = catalogue.sDBMIndex();
    p.englishIndex = catalogue.sDBEIndex();
    p.chineseIndex = catalogue.sDBCIndex();
    p.lessons = catalogue.sDBLesson();
    p.lessonMap = catalogue.sDBLessonMap();
    if (!p.english.isEmpty())
        p.wordForms = QFileInfo(p.english).dir().filePath(QLatin1String(kWordFormsFileName));
    return p;
}

LibraryPaths LibraryPaths::inFolder(const QString& dir) {
    const QDir d(dir);
    LibraryPaths p;
    p.english = d.filePath(QStringLiteral("wordEnglish.zorq"));
    p.chinese = d.filePath(QStringLiteral("wordChinese.zorq"));
    p.mainIndex = d.filePath(QStringLiteral("mIndex.zorq"));
    p.englishIndex = d.filePath(QStringLiteral("eIndex.zorq"));
    p.chineseIndex = d.filePath(QStringLiteral("cIndex.zorq"));
    p.lessons = d.filePath(QStringLiteral("Lesson.zorq"));
    p.lessonMap = d.filePath(QStringLiteral("LessonMap.zorq"));
    p.wordForms = d.filePath(QLatin1String(kWordFormsFileName));
    return p;
}

WordLibrary::WordLibrary(const LibraryPaths& paths) : paths_(paths) {
    // Only these five are required; the lesson and word-forms files are read later and may be
    // absent.
    const std::pair<const QString*, const char*> needed[] = {{&paths.english, "wordEnglish.zorq"},
                                                             {&paths.chinese, "wordChinese.zorq"},
                                                             {&paths.mainIndex, "mIndex.zorq"},
                                                             {&paths.englishIndex, "eIndex.zorq"},
                                                             {&paths.chineseIndex, "cIndex.zorq"}};
    for (const auto& [path, name] : needed)
        if (path->isEmpty() || !fileExists(*path)) {
            error_ = QStringLiteral("词库不完整:找不到%1")
                         .arg(path->isEmpty() ? QString::fromLatin1(name) : *path);
            return;
        }
    english_.setEnglishDBFile(paths.english);
    chinese_.setChineseDBFile(paths.chinese);
    index_.OpenIndexFile(paths.mainIndex, paths.englishIndex, paths.chineseIndex);
}

std::vector<cWordEnglish> WordLibrary::englishWordsOf(const QString& text) {
    std::vector<cWordEnglish> words;
    if (!ok() || text.isEmpty())
        return words;
    // The exact search compares the lowered headwords with the text as given.
    for (int32_t i : english_.MatchingRecords(text.toLower(), ExactMatch)) {
        cWordEnglish e = english_.Record(i);
        if (e.lEindex <= 0)
            continue;
        // A headword equal to the text as given goes first: for "Polish" the record "Polish"
        // precedes "polish", and several exact matches end up in reverse order.
        if (e.sEnglish == text)
            words.insert(words.begin(), std::move(e));
        else
            words.push_back(std::move(e));
    }
    return words;
}

std::optional<cWordEnglish> WordLibrary::english(int32_t lEindex) {
    if (!ok())
        return std::nullopt;
    // Loaded once: a lookup per list word need not ask the file system each time.
    if (!englishLoaded_)
        englishLoaded_ = english_.LoadIfPresent();
    const std::optional<cWordEnglish> e = english_.FindLoaded(lEindex);
    if (!e || e->lEindex <= 0)
        return std::nullopt;
    return e;
}

std::vector<int32_t> WordLibrary::mainNumbersOf(int32_t lEindex) const {
    std::vector<int32_t> numbers;
    if (!ok())
        return numbers;
    for (const cWordIndex& i : index_.FindWordByEnglisIndex(lEindex))
        numbers.push_back(i.lIndex);
    // Sorted so the lowest main number comes first, which is the one wordOfEnglish picks.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

std::optional<cAWord> WordLibrary::word(int32_t mainNumber) {
    if (!ok())
        return std::nullopt;
    const auto found = index_.FindWordByMainIndex(mainNumber);
    if (found.empty())
        return std::nullopt;
    // The first index entry is used; a main number with no live English record gives nothing,
    // while a missing Chinese record only leaves sChinese empty.
    const cWordIndex& i = found[0];
    const auto e = english(i.lEindex);
    if (!e)
        return std::nullopt;
    if (!chineseLoaded_)
        chineseLoaded_ = chinese_.LoadIfPresent();
    cAWord w;
    w.lIndex = i.lIndex;
    w.lEindex = i.lEindex;
    w.lCindex = i.lCindex;
    w.sEnglish = e->sEnglish;
    w.sABC = e->sABC;
    if (const auto c = chinese_.FindLoaded(i.lCindex))
        w.sChinese = c->sChinese;
    return w;
}

std::optional<cAWord> WordLibrary::wordOfEnglish(int32_t lEindex) {
    const std::vector<int32_t> mains = mainNumbersOf(lEindex);
    if (!mains.empty())
        return word(mains.front());
    // An English word no main entry leads to still has its headword and transcription.
    const auto e = english(lEindex);
    if (!e)
        return std::nullopt;
    cAWord w;
    w.lEindex = e->lEindex;
    w.sEnglish = e->sEnglish;
    w.sABC = e->sABC;
    return w;
}

QStringList WordLibrary::booksOf(int32_t mainNumber) {
    if (!booksRead_) {
        // Set before reading, so the book map is built at most once, even when the files yield
        // nothing.
        booksRead_ = true;
        if (!paths_.lessons.isEmpty() && !paths_.lessonMap.isEmpty()) {
            const cDBLesson lessons;
            for (const cWordLesson& l : lessons.LoadWordLesson(paths_.lessons)) {
                const QString book = cleanText(l.sDescTxt);
                // Lessons whose cleaned description is empty name no book and are skipped.
                if (book.isEmpty())
                    continue;
                for (const cWordLessonMap& m : lessons.LoadLessonMap(paths_.lessonMap, l.lIndex)) {
                    // Each mapped entry gathers the name of every book whose lessons hold it, each
                    // name once.
                    QStringList& books = books_[m.lIndex];
                    if (!books.contains(book))
                        books << book;
                }
            }
        }
    }
    return books_.value(mainNumber);
}

const WordForms* WordLibrary::forms() {
    if (!formsRead_) {
        // Read at most once; the outcome, either a problem text or the loaded forms, is kept for
        // later calls.
        formsRead_ = true;
        if (paths_.wordForms.isEmpty())
            formsProblem_ =
                QStringLiteral("词库旁边没有词形文件%1").arg(QLatin1String(kWordFormsFileName));
        else
            forms_.load(paths_.wordForms, &formsProblem_);
    }
    // A null result means formsProblem() holds the reason.
    return formsProblem_.isEmpty() ? &forms_ : nullptr;
}

QString WordLibrary::formsProblem() {
    // Triggers the one-time read so the problem text is known before it is returned.
    forms();
    return formsProblem_;
}

} // namespace lexi
