#include "library/word_files.h"

#include "library/file_stamp.h"
#include "library/file_utils.h"
#include "library/library_records.h"
#include "library/mapped_file.h"
#include "library/match_mode.h"
#include "library/rounding.h"
#include "library/word_order_file.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <new>
#include <string_view>

namespace lexi {

namespace {

std::atomic<bool> keepsDecodedWords{true};

// What differs between the two files.
template <typename Word> struct Format;

template <> struct Format<cWordEnglish> {
    using L = EnglishRecordLayout;
    static constexpr int kSize = L::kSize, kText = L::kWord, kTextWidth = L::kWordWidth;
    static constexpr bool kLowered = true;          // headwords compare in lower case
    static constexpr const char* kKind = "english"; // the search text, as order checks name it
    static cWordEnglish parse(const char* r) { return parseEnglishRecord(r); }
    static int32_t& number(cWordEnglish& w) { return w.lEindex; }
};

template <> struct Format<cWordChinese> {
    using L = ChineseRecordLayout;
    static constexpr int kSize = L::kSize, kText = L::kMeaning, kTextWidth = L::kMeaningWidth;
    static constexpr bool kLowered = false;
    static constexpr const char* kKind = "chinese";
    static cWordChinese parse(const char* r) { return parseChineseRecord(r); }
    static int32_t& number(cWordChinese& w) { return w.lIndex; }
};

// The bytes of record i: in the mapping, or copied into buf and zero-filled where the file ends.
template <typename Word>
const char* recordBytes(const MappedFile* file, int32_t i,
                        std::array<char, Format<Word>::kSize>& buf) {
    if (file)
        if (const char* r = file->record(i, Format<Word>::kSize))
            return r;
    buf.fill(0);
    if (file)
        file->copyRecord(i, Format<Word>::kSize, buf.data());
    return buf.data();
}

} // namespace

void keepDecodedWords(bool keep) {
    keepsDecodedWords.store(keep, std::memory_order_relaxed);
}

template <typename Word> WordFile<Word>::WordFile() = default;
template <typename Word> WordFile<Word>::~WordFile() = default;
template <typename Word> WordFile<Word>::WordFile(WordFile&&) noexcept = default;
template <typename Word> WordFile<Word>& WordFile<Word>::operator=(WordFile&&) noexcept = default;

template <typename Word> void WordFile<Word>::setPath(const QString& path) {
    // The same path again changes nothing whether or not its file is there.
    if (path != path_ && fileExists(path))
        path_ = path;
}

template <typename Word> void WordFile<Word>::LoadAllWord() {
    load(stampOf(path_));
}

template <typename Word> void WordFile<Word>::load(const FileStamp& stamp) {
    if (stamp.size < 0)
        return;
    const qint64 n = recordCount(stamp.size, Format<Word>::kSize);
    if (n > INT32_MAX - 1)
        return;
    // Loaded already: the same file unchanged (not only the same count: a file written in
    // place at the same size is read again whole, never partly old and partly new).
    if (n == Count() && (n == 0 || (stamp_ && *stamp_ == stamp && file_ && file_->intact())))
        return;
    order_ = WordOrder();
    parsed_.clear();
    lastText_ = {-1, {}};
    stamp_ = std::make_unique<FileStamp>(stamp);
    file_ = MappedFile::shared(path_);
    if (!file_) {
        // Unreadable, or too big to map or read: nothing is held.
        count_ = 0;
        return;
    }
    count_ = static_cast<int32_t>(n);
}

template <typename Word> bool WordFile<Word>::intact() const {
    return !file_ || file_->intact();
}

template <typename Word> bool WordFile<Word>::ensureLoaded() {
    const FileStamp stamp = stampOf(path_);
    load(stamp);
    return stamp.size >= 0;
}

template <typename Word> Word WordFile<Word>::record(int32_t i) const {
    // Words already handed out are kept decoded: a search that comes back to them (the next
    // keystroke, the meaning of a match) copies them instead of decoding them again.
    if (auto it = parsed_.constFind(i); it != parsed_.cend())
        return *it;
    std::array<char, Format<Word>::kSize> buf;
    Word word = Format<Word>::parse(recordBytes<Word>(file_.get(), i, buf));
    // Full: the words kept stay (a search over the whole library would otherwise empty and
    // refill the table again and again, for words nobody comes back to).
    if (parsed_.size() < kParsedLimit && keepsDecodedWords.load(std::memory_order_relaxed))
        parsed_.insert(i, word);
    return word;
}

template <typename Word> int32_t WordFile<Word>::numberAt(int32_t i) const {
    std::array<char, Format<Word>::kSize> buf;
    return readI32(recordBytes<Word>(file_.get(), i, buf), 0);
}

template <typename Word> int WordFile<Word>::asciiSearchText(int32_t i, char* out) const {
    std::array<char, Format<Word>::kSize> buf;
    const char* field = recordBytes<Word>(file_.get(), i, buf) + Format<Word>::kText;
    int used = 0;
    for (int k = 0; k < Format<Word>::kTextWidth; ++k) {
        const char c = field[k];
        if (static_cast<unsigned char>(c) >= 0x80)
            return -1;
        if (c != '\0')
            out[used++] = Format<Word>::kLowered && c >= 'A' && c <= 'Z' ? char(c + 32) : c;
    }
    int begin = 0;
    while (begin < used && out[begin] == ' ')
        ++begin;
    while (used > begin && out[used - 1] == ' ')
        --used;
    if (begin > 0)
        std::memmove(out, out + begin, used - begin);
    return used - begin;
}

template <typename Word> QString WordFile<Word>::searchText(int32_t i) const {
    // Plain ASCII (most headwords): cleaned and lowered byte by byte, no converter.
    char ascii[Format<Word>::kTextWidth];
    const int length = asciiSearchText(i, ascii);
    if (length >= 0)
        return QString::fromLatin1(ascii, length);
    std::array<char, Format<Word>::kSize> buf;
    const char* field = recordBytes<Word>(file_.get(), i, buf) + Format<Word>::kText;
    const QString text = readCleanField(field, Format<Word>::kTextWidth);
    return Format<Word>::kLowered ? text.toLower() : text;
}

template <typename Word>
int WordFile<Word>::compareSearchText(int32_t i, const QString& s, const QByteArray& asciiS) const {
    if (!asciiS.isNull()) {
        char key[Format<Word>::kTextWidth];
        const int length = asciiSearchText(i, key);
        if (length >= 0) // both plain ASCII: bytes compare as the characters do
            return std::string_view(key, length)
                .compare(std::string_view(asciiS.constData(), asciiS.size()));
    }
    return searchText(i).compare(s);
}

template <typename Word> bool WordFile<Word>::sortsBefore(int32_t a, int32_t b) const {
    // As buildOrder sorts: by search text, equal texts by record.
    char keyA[Format<Word>::kTextWidth], keyB[Format<Word>::kTextWidth];
    const int lengthA = asciiSearchText(a, keyA);
    const int lengthB = lengthA >= 0 ? asciiSearchText(b, keyB) : -1;
    int c;
    if (lengthB >= 0) {
        c = std::string_view(keyA, lengthA).compare(std::string_view(keyB, lengthB));
    } else {
        // A check walks the order, so a was b of the call before: its text is kept.
        const QString textA = a == lastText_.first ? lastText_.second : searchText(a);
        lastText_ = {b, searchText(b)};
        c = textA.compare(lastText_.second);
    }
    return c < 0 || (c == 0 && a < b);
}

template <typename Word> int WordFile<Word>::asciiStartsWith(int32_t i, const QByteArray& s) const {
    // Spaces at the end of s could be the padding cleaning removes: only the whole text tells.
    if (s.isEmpty() || s.endsWith(' '))
        return -1;
    std::array<char, Format<Word>::kSize> buf;
    const char* field = recordBytes<Word>(file_.get(), i, buf) + Format<Word>::kText;
    int at = 0;
    while (at < Format<Word>::kTextWidth && field[at] == ' ')
        ++at;
    if (Format<Word>::kTextWidth - at < s.size())
        return -1;
    // Up to a NUL (removed by cleaning) or a GBK byte, the field's characters are the text's.
    for (qsizetype k = 0; k < s.size(); ++k) {
        char c = field[at + k];
        if (c == '\0' || static_cast<unsigned char>(c) >= 0x80)
            return -1;
        if (Format<Word>::kLowered && c >= 'A' && c <= 'Z')
            c = char(c + 32);
        if (c != s[k])
            return 0;
    }
    return 1;
}

template <typename Word>
bool WordFile<Word>::searchTextMatches(int32_t i, const QString& s, const QByteArray& asciiS,
                                       int32_t mode) const {
    if (!asciiS.isNull() && mode == StartsWith) {
        // A prefix needs only its own characters, not the whole field copied and cleaned.
        if (const int decided = asciiStartsWith(i, asciiS); decided >= 0)
            return decided == 1;
    }
    if (!asciiS.isNull()) {
        char key[Format<Word>::kTextWidth];
        const int length = asciiSearchText(i, key);
        if (length >= 0)
            return textMatches(std::string_view(key, length),
                               std::string_view(asciiS.constData(), asciiS.size()), mode);
    }
    return textMatches(searchText(i), s, mode);
}

template <typename Word> std::optional<Word> WordFile<Word>::findLoaded(int32_t number) const {
    const int32_t n = Count();
    if (number <= 0 || number >= n || n == 0)
        return std::nullopt;
    int32_t at = number;
    if (numberAt(at) != number) {
        if (number < numberAt(0) || number > numberAt(n - 1))
            return std::nullopt;
        // Not dense: find the record that carries the number in an ascending file.
        int32_t lo = 0, hi = n; // first position in [lo, hi) whose number is not below
        while (lo < hi) {
            const int32_t mid = lo + (hi - lo) / 2;
            if (numberAt(mid) < number)
                lo = mid + 1;
            else
                hi = mid;
        }
        if (lo == n || numberAt(lo) != number)
            return std::nullopt;
        at = lo;
    }
    return record(at);
}

template <typename Word> Word WordFile<Word>::findByNumber(int32_t number) {
    std::optional<Word> found;
    // A file written during the lookup is looked up again in its new form.
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (!ensureLoaded())
            return {};
        found = findLoaded(number);
        if (intact())
            break;
        found.reset();
    }
    if (!found)
        return {};
    Format<Word>::number(*found) = number;
    return *found;
}

template <typename Word> typename WordFile<Word>::SearchKeys WordFile<Word>::searchKeys() const {
    SearchKeys keys;
    try {
        keys.units.resize(size_t(count_) + 1);
        keys.whole.resize(size_t(count_) + 1);
    } catch (const std::bad_alloc&) {
        return {}; // every pair is then compared in full
    }
    if (file_)
        file_->readAll(); // every record is read: in large reads, not block by block
    char ascii[Format<Word>::kTextWidth];
    for (int32_t i = 0; i <= count_; ++i) {
        auto put = [&](auto units, qsizetype length) {
            // Zero past the end: keys compare as the texts' first four code units do, a text
            // before any longer one it begins.
            uint32_t key = 0;
            for (qsizetype k = 0; k < std::min<qsizetype>(length, 2); ++k)
                key |= uint32_t(char16_t(units[k])) << (16 - 16 * k);
            keys.units[size_t(i)] = key;
            keys.whole[size_t(i)] = length <= 2;
        };
        const int length = asciiSearchText(i, ascii);
        if (length >= 0) {
            put(reinterpret_cast<const unsigned char*>(ascii), length);
        } else {
            const QString text = searchText(i);
            put(text.utf16(), text.size());
        }
    }
    return keys;
}

template <typename Word> std::vector<int32_t> WordFile<Word>::buildOrder() const {
    std::vector<int32_t> order;
    try {
        std::vector<QString> keys(size_t(count_) + 1);
        for (int32_t i = 0; i <= count_; ++i)
            keys[i] = searchText(i);
        order.resize(keys.size());
        for (int32_t i = 0; i <= count_; ++i)
            order[i] = i;
        std::stable_sort(order.begin(), order.end(),
                         [&](int32_t a, int32_t b) { return keys[a] < keys[b]; });
    } catch (const std::bad_alloc&) {
        order.clear(); // the searches scan instead
    }
    return order;
}

template <typename Word> const WordOrder& WordFile<Word>::sortedOrder() {
    if (order_.empty() && file_ && stamp_) {
        // Checking an order file compares every neighbouring pair. The first two code units
        // of each search text, read once in record order, decide most pairs; only pairs whose
        // keys tie are compared in full.
        SearchKeys keys;
        auto before = [this, &keys](int32_t a, int32_t b) {
            if (keys.units.empty())
                keys = searchKeys();
            if (size_t(a) < keys.units.size() && size_t(b) < keys.units.size()) {
                const uint32_t ka = keys.units[size_t(a)], kb = keys.units[size_t(b)];
                if (ka != kb)
                    return ka < kb;
                if (keys.whole[size_t(a)] && keys.whole[size_t(b)]) // the same text
                    return a < b;
            }
            return sortsBefore(a, b);
        };
        order_ = readWordOrder(path_, *stamp_, count_, file_, Format<Word>::kKind, before);
        if (order_.empty()) {
            std::vector<int32_t> built = buildOrder();
            if (!built.empty())
                writeWordOrder(path_, *stamp_, built); // a read-only folder keeps it in memory
            order_ = WordOrder(std::move(built));
        }
    }
    return order_;
}

template <typename Word> bool WordFile<Word>::writeOrderFile() {
    if (!ensureLoaded() || !file_)
        return false;
    std::vector<int32_t> built = buildOrder();
    const bool written = !built.empty() && writeWordOrder(path_, *stamp_, built);
    order_ = WordOrder(std::move(built));
    return written;
}

template <typename Word>
std::vector<int32_t> WordFile<Word>::matchingRecords(const QString& s, int32_t mode) {
    std::vector<int32_t> hits;
    if (!ensureLoaded() || Count() == 0)
        return hits;
    const int32_t n = Count();
    // A plain ASCII search text is compared with plain ASCII records byte by byte.
    QByteArray asciiS;
    if (std::all_of(s.begin(), s.end(), [](QChar c) { return c.unicode() < 0x80; }))
        asciiS = s.isEmpty() ? QByteArray("") : s.toLatin1();
    if (mode == ExactMatch || (mode == StartsWith && !s.isEmpty())) {
        // Texts equal to s, or starting with it, sit together in sorted order.
        const WordOrder& order = sortedOrder();
        if (!order.empty()) {
            int64_t lo = 0, hi = order.size(); // the first text not below s
            while (lo < hi) {
                const int64_t mid = lo + (hi - lo) / 2;
                if (compareSearchText(order[mid], s, asciiS) < 0)
                    lo = mid + 1;
                else
                    hi = mid;
            }
            for (int64_t k = lo; k < order.size() && searchTextMatches(order[k], s, asciiS, mode);
                 ++k)
                hits.push_back(order[k]);
            if (order.unchanged()) {
                std::sort(hits.begin(), hits.end());
                return hits;
            }
            // The order file changed under the search: what it gave may be the new file's.
            hits.clear();
            order_ = WordOrder();
        }
    }
    for (int32_t i = 0; i <= n; ++i)
        if (searchTextMatches(i, s, asciiS, mode))
            hits.push_back(i);
    return hits;
}

template class WordFile<cWordEnglish>;
template class WordFile<cWordChinese>;

bool writeWordOrderFiles(const QString& englishFile, const QString& chineseFile) {
    WordFile<cWordEnglish> english;
    english.setPath(englishFile);
    WordFile<cWordChinese> chinese;
    chinese.setPath(chineseFile);
    return english.writeOrderFile() && chinese.writeOrderFile();
}

} // namespace lexi

cWordEnglish cDBEnglish::FindEnglishWordInMemoryByIndex(int32_t number) {
    return file_.findByNumber(number);
}

std::vector<cWordEnglish> cDBEnglish::FindEnglishWordInMemoryByStr(const QString& s, int32_t mode) {
    std::vector<cWordEnglish> found;
    // The matches and their words from one copy of the file: one written during the search is
    // searched again in its new form.
    for (int attempt = 0; attempt < lexi::kAttempts; ++attempt) {
        found.clear();
        const std::vector<int32_t> hits = file_.matchingRecords(s, mode);
        found.reserve(hits.size());
        for (int32_t i : hits)
            found.push_back(file_.record(i)); // as stored, not lowered
        if (file_.intact())
            return found;
    }
    return {};
}

cWordChinese cDBChinese::FindChineseWordByIndex(int32_t number) {
    return file_.findByNumber(number);
}

lexi::KeyedCollection<cWordChinese> cDBChinese::FindChineseWordByStr(const QString& s,
                                                                     int32_t mode) {
    for (int attempt = 0; attempt < lexi::kAttempts; ++attempt) {
        lexi::KeyedCollection<cWordChinese> found;
        for (int32_t i : file_.matchingRecords(s, mode)) {
            cWordChinese c = file_.record(i);
            const int32_t key = c.lIndex;
            found.add(key, std::move(c));
        }
        if (file_.intact())
            return found;
    }
    return {};
}
