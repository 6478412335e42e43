// Builds the seven word library files from dictionary rows. The build is deterministic: word k
// of the rows that are kept gets main number k and English number k, so rows must only ever be
// appended to the source for the numbers of existing words to stay.
#pragma once

#include "tools/lexitool/ecdict_csv.h"
#include "tools/lexitool/exam_books.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace lexitool {

constexpr int kLessonSize = 100; // words a lesson aims at

struct LibraryFiles {
    QByteArray lesson, lessonMap, english, chinese, mainIndex, englishIndex, chineseIndex;
    // Not one of the seven: the inflected forms of the words ("wordForms.zorq",
    // wordlists/word_forms_file.h), for matching word lists through their base forms.
    QByteArray wordForms;
};

// The default file names of the seven library files, in the order of the members above.
extern const std::array<const char*, 7> kLibraryFileNames;

struct BuildSummary {
    int rows = 0;
    int words = 0;
    int meanings = 0; // distinct Chinese records
    int lessons = 0;
    int forms = 0;       // inflected forms kept (those that are no headword themselves)
    QStringList skipped; // "word: reason"
};

LibraryFiles buildLibrary(const std::vector<SourceWord>& rows, BuildSummary& summary);

// Writes exactly the seven files into dir (made when missing), each replaced whole, the forms
// file, and the sorted search orders beside the two word files ("wordEnglish.zorq.order",
// "wordChinese.zorq.order"); nothing else in the folder is touched.
bool writeLibrary(const LibraryFiles& files, const QString& dir, QString& error);

} // namespace lexitool
