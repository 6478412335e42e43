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

} // namespace lexi
