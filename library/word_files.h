// cDBEnglish and cDBChinese: a word file looked up by number or by text. The file is mapped,
// not copied: a lookup reads the records it needs, and starts-with and exact searches find
// their matches through the sorted order kept beside the file (word_order_file).
#pragma once

#include "library/keyed_collection.h"
#include "library/word_objects.h"
#include "library/word_order_file.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace lexi {

class MappedFile;
struct FileStamp;

// How often an answer is asked again of a library file written while it was being read; past
// that the caller gets no answer rather than a mixed one.
inline constexpr int kAttempts = 3;

// What the two word files share; Word is cWordEnglish or cWordChinese.
template <typename Word> class WordFile {
public:
    WordFile();
    ~WordFile();
    WordFile(WordFile&&) noexcept;
    WordFile& operator=(WordFile&&) noexcept;

    QString path() const { return path_; }
    // Takes the path only when a file exists there.
    void setPath(const QString& path);
    void LoadAllWord();
    // n: the highest record number held (a new object holds only record 0).
    int32_t Count() const { return count_; }

    // The record carrying the number, or an empty word when there is none.
    Word findByNumber(int32_t number);
    // The record carrying the number among the records already loaded, without asking the file
    // system first (for a caller that has just loaded the file and looks up many numbers).
    std::optional<Word> findLoaded(int32_t number) const;
    // Record indexes 0..n whose text matches, ascending.
    std::vector<int32_t> matchingRecords(const QString& s, int32_t mode);
    // Record i (0..n) as stored; past the end of the file, an empty word.
    Word record(int32_t i) const;

    // Writes the sorted order file for the loaded word file; false when it cannot be written.
    bool writeOrderFile();
    // Loads the file when it changed (size, times, inode) or the copy held is no longer whole
    // (intact); false when there is no file.
    bool ensureLoaded();
    // What was read since the load came from the file as loaded: false when the file was
    // written meanwhile (the answers since then are not to be used; ensureLoaded reads it
    // again).
    bool intact() const;

private:
    void load(const FileStamp& stamp);
    int32_t numberAt(int32_t i) const;
    // The text the match modes compare against (cleaned; English lowered).
    QString searchText(int32_t i) const;
    // The same into out (kTextWidth bytes) when it is plain ASCII: its length, else -1.
    int asciiSearchText(int32_t i, char* out) const;
    // searchText(i) against s, through the bytes when both are plain ASCII (asciiS not null).
    int compareSearchText(int32_t i, const QString& s, const QByteArray& asciiS) const;
    // Whether record a comes before record b in the sorted order.
    bool sortsBefore(int32_t a, int32_t b) const;
    // Per record: the first two UTF-16 code units of its search text, big-endian, and
    // whether that is all of it.
    struct SearchKeys {
        std::vector<uint32_t> units;
        std::vector<bool> whole;
    };
    SearchKeys searchKeys() const;
    bool searchTextMatches(int32_t i, const QString& s, const QByteArray& asciiS,
                           int32_t mode) const;
    // Whether searchText(i) starts with the plain ASCII s, read off the stored field itself when
    // the characters it needs are plain ASCII: 1 or 0, or -1 when only the whole text can tell.
    int asciiStartsWith(int32_t i, const QByteArray& s) const;
    const WordOrder& sortedOrder();
    std::vector<int32_t> buildOrder() const;

    QString path_;
    std::shared_ptr<const MappedFile> file_;
    std::unique_ptr<FileStamp> stamp_; // of the file as mapped
    int32_t count_ = 0;
    WordOrder order_; // read or built on the first search that can use it
    static constexpr qsizetype kParsedLimit = 1 << 16;
    mutable QHash<int32_t, Word> parsed_;                  // decoded records, at most kParsedLimit
    mutable std::pair<int32_t, QString> lastText_{-1, {}}; // of sortsBefore's last b
};

} // namespace lexi

class cDBEnglish {
public:
    QString EnglishDBFile() const { return file_.path(); }
    void setEnglishDBFile(const QString& path) { file_.setPath(path); }
    void LoadAllWord() { file_.LoadAllWord(); }
    // LoadAllWord that says whether the file is there (one look at the file for both).
    bool LoadIfPresent() { return file_.ensureLoaded(); }
    int32_t Count() const { return file_.Count(); }

    cWordEnglish FindEnglishWordInMemoryByIndex(int32_t number);
    // By number among the records held, the file not looked at again (see WordFile).
    std::optional<cWordEnglish> FindLoaded(int32_t number) const {
        return file_.findLoaded(number);
    }
    // What FindEnglishWordInMemoryByStr returns, as record indexes into Record.
    std::vector<int32_t> MatchingRecords(const QString& s, int32_t mode) {
        return file_.matchingRecords(s, mode);
    }
    cWordEnglish Record(int32_t i) const { return file_.record(i); }
    // What was read came from the file as loaded (see WordFile::intact).
    bool Intact() const { return file_.intact(); }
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
    // LoadAllWord that says whether the file is there (one look at the file for both).
    bool LoadIfPresent() { return file_.ensureLoaded(); }
    int32_t Count() const { return file_.Count(); }

    cWordChinese FindChineseWordByIndex(int32_t number);
    // By number among the records held, the file not looked at again (see WordFile).
    std::optional<cWordChinese> FindLoaded(int32_t number) const {
        return file_.findLoaded(number);
    }
    // Keyed by the Chinese number.
    lexi::KeyedCollection<cWordChinese> FindChineseWordByStr(const QString& s, int32_t mode);
    // What FindChineseWordByStr finds, as record indexes into Record (a number may repeat).
    std::vector<int32_t> MatchingRecords(const QString& s, int32_t mode) {
        return file_.matchingRecords(s, mode);
    }
    cWordChinese Record(int32_t i) const { return file_.record(i); }
    // What was read came from the file as loaded (see WordFile::intact).
    bool Intact() const { return file_.intact(); }

private:
    lexi::WordFile<cWordChinese> file_;
};

namespace lexi {
// Writes the sorted order files beside both word files (the library builder calls it).
bool writeWordOrderFiles(const QString& englishFile, const QString& chineseFile);
// Whether word files keep the records they decode for the next search (on by default). A
// process that searches once and ends gains nothing from them and pays their memory.
void keepDecodedWords(bool keep);
} // namespace lexi
