// The word library as the knowledge managers read it: the words of a system lesson, the English
// and Chinese text searches, and the words of a custom lesson looked up by main number. The
// catalogue that names the library files is handed in, so either program brings its own.
#pragma once

#include "library/word_objects.h"

#include <QString>
#include <memory>
#include <vector>

class cDBChinese;
class cDBEnglish;
class cKnowledge;
class cUser;
class cWordSearch;

namespace lexi {

class LibraryBrowser {
public:
    explicit LibraryBrowser(const cUser& catalogue);
    ~LibraryBrowser();
    LibraryBrowser(const LibraryBrowser&) = delete;
    LibraryBrowser& operator=(const LibraryBrowser&) = delete;

    // All words of a system lesson, in lesson order.
    std::vector<cAWord> lessonWords(int32_t lessonId) const;

    // The text searches in one of the four match modes (lexi::MatchMode). The search object is
    // made on the first search and kept, with the files it has read.
    std::vector<cAWord> findEnglish(const QString& text, int32_t mode);
    std::vector<cAWord> findChinese(const QString& text, int32_t mode);

    // One word of a custom lesson: its main number and, when the main index holds it, the
    // rest of the word as the word files have it.
    struct LessonWord : cAWord {
        bool found = false;
    };
    // The words of list 0 of custom-lesson entry lessonIndex, in list order; a number the
    // library lacks comes back not found.
    std::vector<LessonWord> customLessonWords(const cKnowledge& knowledge, int32_t lessonIndex);

    cWordSearch& search();
    // The word files, read whole on first use and kept (the library does not change while a
    // program runs).
    cDBEnglish& englishWords();
    cDBChinese& chineseWords();
    // Drops the word files read so far; the next use reads them again.
    void forgetWordFiles();

private:
    const cUser& catalogue_;
    std::unique_ptr<cWordSearch> search_;
    std::unique_ptr<cDBEnglish> english_;
    std::unique_ptr<cDBChinese> chinese_;
};

} // namespace lexi
