// The word library as the word-list tools need it: headwords found case-insensitively, a word
// by its main or English number with its texts, the exam book a word is listed in, and the
// inflected forms kept beside the library. Read through the library's own classes.
#pragma once

#include "library/word_files.h"
#include "library/word_objects.h"
#include "library/word_search.h"
#include "wordlists/word_forms_file.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class cUser;

namespace lexi {

struct LibraryPaths {
    QString english, chinese, mainIndex, englishIndex, chineseIndex, lessons, lessonMap;
    QString wordForms; // beside the English word file

    // The paths the catalogue resolves (empty for a missing file), the forms file beside its
    // English word file.
    static LibraryPaths fromCatalogue(const cUser& catalogue);
    // The default file names in a library folder.
    static LibraryPaths inFolder(const QString& dir);
};

class WordLibrary {
public:
    explicit WordLibrary(const LibraryPaths& paths);

    // The word files and the indexes are there; otherwise error() says which is missing.
    bool ok() const { return error_.isEmpty(); }
    QString error() const { return error_; }

    // The English words whose headword, lowered, equals the lowered text; the one spelled
    // exactly as given first, then ascending.
    std::vector<cWordEnglish> englishWordsOf(const QString& text);
    std::optional<cWordEnglish> english(int32_t lEindex);
    // The main numbers of an English word (one per meaning), as the English index lists them.
    std::vector<int32_t> mainNumbersOf(int32_t lEindex) const;
    // The word of a main number with its English and Chinese texts; nothing when the main index
    // does not hold it.
    std::optional<cAWord> word(int32_t mainNumber);
    // The word of an English number with its first meaning (familiarity records keep English
    // numbers).
    std::optional<cAWord> wordOfEnglish(int32_t lEindex);
    // The groups ("exam books") of the library lessons that list the word, in lesson order.
    QStringList booksOf(int32_t mainNumber);

    // The inflected forms, read on first use; null when the library has no usable forms file
    // (formsProblem() then says why).
    const WordForms* forms();
    QString formsProblem();

private:
    LibraryPaths paths_;
    QString error_;
    cDBEnglish english_;
    bool englishLoaded_ = false;
    cDBChinese chinese_;
    bool chineseLoaded_ = false;
    cWordSearch index_;
    bool booksRead_ = false;
    QHash<int32_t, QStringList> books_;
    bool formsRead_ = false;
    WordForms forms_;
    QString formsProblem_;
};

} // namespace lexi
