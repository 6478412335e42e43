// cDBEnglish and cDBChinese: a whole word file in memory, looked up by number or by text.
#pragma once

#include "library/keyed_collection.h"
#include "library/word_objects.h"

#include <QString>
#include <vector>

namespace lexi {

// What the two word files share; Word is cWordEnglish or cWordChinese.
template <typename Word> class WordFile {
public:
    WordFile();

    QString path() const { return path_; }
    // Takes the path only when a file exists there.
    void setPath(const QString& path);
    void LoadAllWord();
    // n: the highest record number held (a new object holds only record 0).
    int32_t Count() const { return static_cast<int32_t>(records_.size()) - 1; }

    // The record carrying the number, or an empty word when there is none.
    Word findByNumber(int32_t number);
    // The record carrying the number among the records already loaded, without asking the file
    // system first (for a caller that has just loaded the file and looks up many numbers);
    // null when there is none.
    const Word* findLoaded(int32_t number) const;
    // Record indexes 0..n whose text matches, ascending.
    std::vector<int32_t> matchingRecords(const QString& s, int32_t mode);
    const Word& record(int32_t i) const { return records_[i]; }

private:
    bool ensureLoaded();
    int32_t numberAt(int32_t i) const;

    QString path_;
    std::vector<Word> records_;
    std::vector<QString> searchTexts_;        // what the match modes compare against
    std::vector<int32_t> sortedBySearchText_; // built on the first starts-with search
};

} // namespace lexi

class cDBEnglish {
public:
    QString EnglishDBFile() const { return file_.path(); }
    void setEnglishDBFile(const QString& path) { file_.setPath(path); }
    void LoadAllWord() { file_.LoadAllWord(); }
    int32_t Count() const { return file_.Count(); }

    cWordEnglish FindEnglishWordInMemoryByIndex(int32_t number);
    // By number among the records held, the file not looked at again (see WordFile).
    const cWordEnglish* FindLoaded(int32_t number) const { return file_.findLoaded(number); }
    // What FindEnglishWordInMemoryByStr returns, as record indexes into Record.
    std::vector<int32_t> MatchingRecords(const QString& s, int32_t mode) {
        return file_.matchingRecords(s, mode);
    }
    const cWordEnglish& Record(int32_t i) const { return file_.record(i); }
    // The stored headword is lowered for the comparison; s is compared as given.
    std::vector<cWordEnglish> FindEnglishWordInMemoryByStr(const QString& s, int32_t mode);

private:
    lexi::WordFile<cWordEnglish> file_;
};

class cDBChinese {
public:
    QString ChineseDBFile() const { return file_.path(); }
    void setChineseDBFile(const QString& path) { file_.setPath(path); }
    void LoadAllWord() { file_.LoadAllWord(); }
    int32_t Count() const { return file_.Count(); }

    cWordChinese FindChineseWordByIndex(int32_t number);
    // By number among the records held, the file not looked at again (see WordFile).
    const cWordChinese* FindLoaded(int32_t number) const { return file_.findLoaded(number); }
    // Keyed by the Chinese number.
    lexi::KeyedCollection<cWordChinese> FindChineseWordByStr(const QString& s, int32_t mode);

private:
    lexi::WordFile<cWordChinese> file_;
};
