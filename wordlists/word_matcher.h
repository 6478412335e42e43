// A word list matched to the library: each word found case-insensitively, else through its
// base form (running → run) from the inflected forms kept beside the library, else reported as
// not found with the reason. The report keeps the list's order.
#pragma once

#include "wordlists/library_words.h"
#include "wordlists/list_reader.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace lexi {

struct WordMatch {
    enum class Kind { Matched, ByBaseForm, NotFound };
    Kind kind = Kind::NotFound;
    int line = 0;
    QString text;     // as the list has it
    QString headword; // the library word taken (the base, for ByBaseForm)
    int32_t lEindex = 0;
    std::vector<int32_t> mainNumbers; // one per meaning of the library word
    QString reason;                   // why not found
};

struct MatchReport {
    std::vector<WordMatch> words;     // in list order
    std::vector<ListProblem> skipped; // lines the reader could not take
    QString formsProblem;             // why base forms were not tried, when they were not

    int count(WordMatch::Kind kind) const;
    // The words not found, one a line, as the list has them.
    QStringList notFoundWords() const;
    // "读入120个单词:100个在词库中,15个按原形找到,5个没有找到" (and the lines skipped).
    QString summary() const;
};

// The text a list word is compared as: compatibility forms folded (full-width letters, ligatures),
// runs of spaces made one, trimmed.
QString normalisedWord(const QString& text);

WordMatch matchWord(WordLibrary& library, int line, const QString& text);
MatchReport matchWordList(WordLibrary& library, const WordListRead& list);

// Writes the words not found as UTF-8 text, one a line (replacing the file whole); false with
// the reason.
bool saveNotFoundWords(const MatchReport& report, const QString& path, QString* error = nullptr);

} // namespace lexi
