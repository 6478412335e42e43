// A word caught from another program (Lexipet --add-word) kept in the logged-in account's lesson
// "生词本", which is made when the account has none. The running program calls this when the
// request arrives; it tells the lesson trees through knowledgeNotices().
#pragma once

#include <QString>

namespace lexi {

// The lesson caught words go to.
QString caughtWordsLesson();

struct CaughtWord {
    bool ok = false; // the word is in the lesson (added now, or there already)
    QString message; // what the learner is told either way
};

// text: the word named on the command line, or the desktop's selection. Nobody logged in, no
// text, no word in it, a word the library does not hold: a message, and nothing changes. An
// added word is written to the knowledge file at once when it held no other unsaved change
// (otherwise the save question at the end, or a save, writes it with the rest).
CaughtWord catchWord(const QString& text);

} // namespace lexi
