// The library's word books: the groups of the lesson catalogue ("中考", "高考", "大学英语四级",
// ...), each book's words in the order of its lessons, as new words come from them.
#pragma once

#include "review/review_records.h"

#include <QString>
#include <QStringList>
#include <vector>

class cUser;

namespace lexi::review {

struct LibraryPaths {
    QString lessons;   // Lesson.zorq
    QString lessonMap; // LessonMap.zorq
    QString mainIndex, englishIndex, chineseIndex;
};
LibraryPaths libraryPaths(const cUser& catalogue);

struct BookWords {
    QString name;
    std::vector<WordRef> words; // each English number once, first entry kept
};

// The books in catalogue order, each once.
QStringList bookNames(const LibraryPaths& library);
// A book's words; empty for a name no lesson carries.
BookWords loadBookWords(const LibraryPaths& library, const QString& book);
// Every book with its words, in catalogue order, the library read once.
std::vector<BookWords> loadAllBooks(const LibraryPaths& library);

} // namespace lexi::review
