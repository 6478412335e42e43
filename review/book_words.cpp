#include "review/book_words.h"

#include "library/lesson_library.h"
#include "library/system_catalogue.h"
#include "library/text_codec.h"
#include "library/word_search.h"

#include <unordered_set>

namespace lexi::review {

LibraryPaths libraryPaths(const cUser& catalogue) {
    return {catalogue.sDBLesson(), catalogue.sDBLessonMap(), catalogue.sDBMIndex(),
            catalogue.sDBEIndex(), catalogue.sDBCIndex()};
}

QStringList bookNames(const LibraryPaths& library) {
    QStringList names;
    for (const cWordLesson& l : cDBLesson().LoadWordLesson(library.lessons)) {
        const QString group = cleanText(l.sDescTxt);
        if (!group.isEmpty() && !names.contains(group))
            names << group;
    }
    return names;
}

BookWords loadBookWords(const LibraryPaths& library, const QString& book) {
    BookWords result{book, {}};
    if (book.isEmpty())
        return result;
    const cDBLesson lessons;
    cWordSearch index;
    if (!index.OpenIndexFile(library.mainIndex, library.englishIndex, library.chineseIndex))
        return result;
    std::unordered_set<int32_t> seen;
    for (const cWordLesson& l : lessons.LoadWordLesson(library.lessons)) {
        if (cleanText(l.sDescTxt) != book)
            continue;
        for (const cWordLessonMap& m : lessons.LoadLessonMap(library.lessonMap, l.lIndex)) {
            const cWordSearch::IndexResult entry = index.FindWordByMainIndex(m.lIndex);
            if (entry.empty())
                continue;
            const int32_t english = entry[0].lEindex;
            if (english > 0 && seen.insert(english).second)
                result.words.push_back({english, m.lIndex});
        }
    }
    return result;
}

} // namespace lexi::review
