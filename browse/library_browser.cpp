/*
 * Reads the word library through the file paths that the catalogue gives. The search object and
 * the two word files are made on first use and kept, and forgetWordFiles drops only the word
 * files. findChinese changes the search mode for ends-with and filters the results itself.
 * customLessonWords joins the main index lookup with the word files to fill each custom lesson
 * word.
 */
#include "browse/library_browser.h"

#include "browse/search_text.h"
#include "knowledge/knowledge.h"
#include "library/lesson_library.h"
#include "library/match_mode.h"
#include "library/system_catalogue.h"
#include "library/word_files.h"
#include "library/word_search.h"

namespace lexi {

// The catalogue is held by reference, so it must outlive the browser.
LibraryBrowser::LibraryBrowser(const cUser& catalogue) : catalogue_(catalogue) {}

LibraryBrowser::~LibraryBrowser() = default;

cWordSearch& LibraryBrowser::search() {
    if (!search_)
        search_ = std::make_unique<cWordSearch>();
    return *search_;
}

cDBEnglish& LibraryBrowser::englishWords() {
    if (!english_) {
        english_ = std::make_unique<cDBEnglish>();
        english_->setEnglishDBFile(catalogue_.sDBEnglish());
        english_->LoadAllWord();
    }
    return *english_;
}

cDBChinese& LibraryBrowser::chineseWords() {
    if (!chinese_) {
        chinese_ = std::make_unique<cDBChinese>();
        chinese_->setChineseDBFile(catalogue_.sDBChinese());
        chinese_->LoadAllWord();
    }
    return *chinese_;
}

void LibraryBrowser::forgetWordFiles() {
    english_.reset();
    chinese_.reset();
}

std::vector<cAWord> LibraryBrowser::lessonWords(int32_t lessonId) const {
    const cUser& c = catalogue_;
    return cDBLesson().LoadLessonAllWord(c.sDBLessonMap(), c.sDBMIndex(), c.sDBChinese(),
                                         c.sDBEnglish(), lessonId);
}

std::vector<cAWord> LibraryBrowser::findEnglish(const QString& text, int32_t mode) {
    const cUser& c = catalogue_;
    search().epEnum = mode;
    return search()
        .FindWordByEnglish(text, c.sDBLessonMap(), c.sDBMIndex(), c.sDBCIndex(), c.sDBEIndex(),
                           c.sDBChinese(), c.sDBEnglish())
        .items();
}

std::vector<cAWord> LibraryBrowser::findChinese(const QString& text, int32_t mode) {
    const cUser& c = catalogue_;
    // A meaning ends with its part-of-speech label, so "右边相等" looks among the meanings that
    // contain the text (in the same file order a scan for the end has) for those that end with
    // it with or without that label.
    const bool atTheEnd = mode == EndsWith;
    // Ends-with searches run as Contains. The caller's mode is put back on the search object
    // afterwards, and the results are then cut to those that meaningEndsWith accepts.
    search().epEnum = atTheEnd ? int32_t(Contains) : mode;
    std::vector<cAWord> words =
        search()
            .FindWordByChinese(text, c.sDBLessonMap(), c.sDBMIndex(), c.sDBCIndex(), c.sDBEIndex(),
                               c.sDBChinese(), c.sDBEnglish())
            .items();
    search().epEnum = mode;
    if (atTheEnd)
        std::erase_if(words, [&](const cAWord& w) { return !meaningEndsWith(w.sChinese, text); });
    return words;
}

std::vector<LibraryBrowser::LessonWord>
LibraryBrowser::customLessonWords(const cKnowledge& knowledge, int32_t lessonIndex) {
    // A count of zero or less returns an empty list without opening the index files or reading the
    // word files.
    const int32_t count = knowledge.KnowLedgeCount(lessonIndex, 0);
    std::vector<LessonWord> words;
    if (count <= 0)
        return words;
    const cUser& c = catalogue_;
    // The index files are opened on each call, before any lookup.
    search().OpenIndexFile(c.sDBMIndex(), c.sDBEIndex(), c.sDBCIndex());
    cDBChinese& chinese = chineseWords();
    cDBEnglish& english = englishWords();
    words.reserve(static_cast<size_t>(count));
    for (int32_t i = 1; i <= count; ++i) {
        // The entry is added before the lookup so list positions match; a number missing from the
        // main index stays with only lIndex set and found false.
        LessonWord& word = words.emplace_back();
        word.lIndex = knowledge.KnowLedgeData(lessonIndex, i, 0);
        const cWordSearch::IndexResult found = search().FindWordByMainIndex(word.lIndex);
        if (found.empty())
            continue;
        word.found = true;
        // Only the first hit of the main index is used.
        const cWordChinese zh = chinese.FindChineseWordByIndex(found[0].lCindex);
        const cWordEnglish en = english.FindEnglishWordInMemoryByIndex(found[0].lEindex);
        word.lEindex = en.lEindex;
        word.lCindex = zh.lIndex;
        word.sEnglish = en.sEnglish;
        word.sABC = en.sABC;
        word.sChinese = zh.sChinese;
    }
    return words;
}

} // namespace lexi
