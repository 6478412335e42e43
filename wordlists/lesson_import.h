// The words a list matched, added to a custom lesson of a knowledge base (in memory; the caller
// saves): an existing lesson, or a new one made for them. Words the lesson holds already, and
// words the list names twice, are skipped and counted.
#pragma once

#include "wordlists/word_matcher.h"

#include <QString>

class cKnowledge;

namespace lexi {

struct ImportTarget {
    int32_t lessonIndex = 0; // an existing lesson (1..LessonCount) ...
    QString newLesson;       // ... or, when lessonIndex is 0, the name of a lesson to make
};

struct ImportOutcome {
    bool ok = false;
    QString message; // why nothing was changed, when !ok; the summary otherwise
    int32_t lessonIndex = 0;
    bool lessonMade = false;
    int added = 0;      // words now in the lesson that were not before
    int duplicates = 0; // words skipped: in the lesson already, or named before in the list
};

// Changes nothing when the target is not there, the new name is refused, or no word matched.
ImportOutcome importIntoLesson(cKnowledge& knowledge, const MatchReport& report,
                               const ImportTarget& target);

// The word in a text caught from another program (a selection such as "“Running,”"): the text
// without the punctuation and spaces around it; empty when it holds no letter or is longer
// than a list's word field.
QString wordFromSelection(const QString& text);

// One caught word into the lesson of that name, made when the knowledge base has none: what
// a key press that keeps a word does. The outcome's message says what happened; match tells
// how the word was found.
ImportOutcome addCaughtWord(cKnowledge& knowledge, WordLibrary& library, const QString& text,
                            const QString& lessonName, WordMatch* match = nullptr);

} // namespace lexi
