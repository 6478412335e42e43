/*
 * Reads the library's word books from its lesson catalogue: each lesson's cleaned description
 * names its book, and each lesson's map entries give main-index numbers that the word index turns
 * into English word numbers. bookNames lists only the names. loadBookWords and loadAllBooks share
 * readBooks, which opens the index once and walks the catalogue once.
 */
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
        // Lessons with an empty description belong to no book; names keep the order in which they
        // first appear.
        const QString group = cleanText(l.sDescTxt);
        if (!group.isEmpty() && !names.contains(group))
            names << group;
    }
    return names;
}

namespace {

// The books named in `only` (all when empty), each once, in catalogue order.
std::vector<BookWords> readBooks(const LibraryPaths& library, const QString& only) {
    std::vector<BookWords> books;
    const cDBLesson lessons;
    cWordSearch index;
    // If the index files cannot be opened, no book is returned, so loadBookWords gives the named
    // book with no words.
    if (!index.OpenIndexFile(library.mainIndex, library.englishIndex, library.chineseIndex))
        return books;
    std::vector<std::unordered_set<int32_t>> seen;
    for (const cWordLesson& l : lessons.LoadWordLesson(library.lessons)) {
        const QString group = cleanText(l.sDescTxt);
        if (group.isEmpty() || (!only.isEmpty() && group != only))
            continue;
        // Searching by name merges lessons of the same book wherever they appear in the catalogue.
        size_t b = 0;
        while (b < books.size() && books[b].name != group)
            ++b;
        if (b == books.size()) {
            books.push_back({group, {}});
            // seen runs parallel to books: seen[b] holds the English numbers already taken for
            // book b.
            seen.emplace_back();
        }
        for (const cWordLessonMap& m : lessons.LoadLessonMap(library.lessonMap, l.lIndex)) {
            const cWordSearch::IndexResult entry = index.FindWordByMainIndex(m.lIndex);
            if (entry.empty())
                continue;
            // Only the first index entry counts. English numbers of 0 or below are dropped, and a
            // repeated number keeps the main index it was first found with.
            const int32_t english = entry[0].lEindex;
            if (english > 0 && seen[b].insert(english).second)
                books[b].words.push_back({english, m.lIndex});
        }
    }
    return books;
}

} // namespace

BookWords loadBookWords(const LibraryPaths& library, const QString& book) {
    // An empty name returns at once because readBooks treats an empty filter as every book.
    if (book.isEmpty())
        return {book, {}};
    std::vector<BookWords> books = readBooks(library, book);
    return books.empty() ? BookWords{book, {}} : std::move(books.front());
}

std::vector<BookWords> loadAllBooks(const LibraryPaths& library) {
    return readBooks(library, QString());
}

} // namespace lexi::review
