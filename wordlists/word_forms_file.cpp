/*
 * Builds and reads the sorted inflected-form file. wordFormsFile turns form and base pairs into
 * header-plus-records bytes. WordForms checks such bytes whole before keeping them, then answers
 * lookups by binary search over the kept buffer. load checks the header and the file length before
 * reading the records, and sends every header failure to parse, so both paths refuse with the same
 * messages. After a failed load or parse the object holds no bytes and a count of zero. The byte
 * order the writer sorts by is the order parse demands and basesOf searches on.
 */
#include "wordlists/word_forms_file.h"

#include "library/binary_fields.h"
#include "library/text_codec.h"

#include <QFile>
#include <algorithm>
#include <cstring>

namespace lexi {

namespace {

using L = WordFormsLayout;

// memcmp compares as unsigned char, which is the unsigned byte order the records are sorted by.
// Both pointers need kFormWidth readable bytes.
int compareFields(const char* a, const char* b) {
    return std::memcmp(a, b, L::kFormWidth);
}

// Shared prefix for the length, record and order failures, so every damaged-file message starts
// the same way.
QString damaged(const QString& what) {
    return QStringLiteral("词形文件已损坏:") + what;
}

// The expected size comes from the count: 3 records need 16 + 3 × 34 = 118 bytes, and the message
// quotes this beside the actual size.
QString wrongLength(qint64 count, qint64 size) {
    return damaged(QStringLiteral("文件头说有%1条记录,需要%2字节,文件却有%3字节")
                       .arg(count)
                       .arg(L::kHeaderSize + count * L::kRecordSize)
                       .arg(size));
}

} // namespace

QByteArray wordFormsFile(const std::vector<WordForm>& forms) {
    std::vector<std::pair<QByteArray, int32_t>> records;
    records.reserve(forms.size());
    for (const WordForm& f : forms) {
        // Forms are cleaned and lowered here because basesOf looks up lowered text. A form stored
        // in another case would never be found.
        const QString form = cleanText(f.form).toLower();
        const QByteArray gbk = gbkEncode(form);
        // Entries that cannot be stored are dropped rather than refused: empty, a base below 1,
        // outside GBK, or GBK bytes wider than the 30-byte field.
        if (form.isEmpty() || f.base < 1 || !gbkCanHold(form) || gbk.size() > L::kFormWidth)
            continue;
        records.emplace_back(textField(form, L::kFormWidth), f.base);
    }
    // stable_sort keeps the given order among records with equal form fields, which is how the
    // first base given for a form stays the preferred one.
    std::stable_sort(records.begin(), records.end(), [](const auto& a, const auto& b) {
        return compareFields(a.first.constData(), b.first.constData()) < 0;
    });
    // The buffer is zero-filled, so any byte not written below stays zero.
    QByteArray bytes(L::kHeaderSize + qsizetype(records.size()) * L::kRecordSize, '\0');
    std::memcpy(bytes.data(), L::kSignature, L::kSignatureWidth);
    writeI32(bytes.data(), L::kVersion, L::kCurrentVersion);
    writeI32(bytes.data(), L::kCount, int32_t(records.size()));
    char* r = bytes.data() + L::kHeaderSize;
    for (const auto& [field, base] : records) {
        std::memcpy(r + L::kForm, field.constData(), L::kFormWidth);
        writeI32(r, L::kBase, base);
        r += L::kRecordSize;
    }
    return bytes;
}

bool WordForms::load(const QString& path, QString* error) {
    // Cleared first, so every failing return below leaves the object empty.
    bytes_.clear();
    count_ = 0;
    QFile file(path);
    if (!file.exists()) {
        if (error)
            *error = QStringLiteral("没有词形文件%1").arg(path);
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("不能读词形文件%1:%2").arg(path, file.errorString());
        return false;
    }
    // The header first: a foreign file is refused on it, and the records are read only when
    // the file's length is the one the header states.
    const QByteArray header = file.read(L::kHeaderSize);
    // A short, foreign or other-version header goes to parse, which produces the matching refusal
    // message instead of repeating it here.
    if (header.size() < L::kHeaderSize ||
        std::memcmp(header.constData(), L::kSignature, L::kSignatureWidth) != 0 ||
        readI32(header.constData(), L::kVersion) != L::kCurrentVersion)
        return parse(header, error);
    const qint64 count = readI32(header.constData(), L::kCount);
    // Checking the length before readAll means a file that disagrees with its header is never read
    // in full. A negative count is caught here too.
    if (count < 0 || file.size() != L::kHeaderSize + count * L::kRecordSize) {
        if (error)
            *error = wrongLength(count, file.size());
        return false;
    }
    // parse checks the header again on the joined bytes and then checks each record.
    return parse(header + file.readAll(), error);
}

bool WordForms::parse(QByteArray bytes, QString* error) {
    bytes_.clear();
    count_ = 0;
    const auto fail = [&](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    if (bytes.size() < L::kHeaderSize ||
        std::memcmp(bytes.constData(), L::kSignature, L::kSignatureWidth) != 0)
        return fail(QStringLiteral("不是词形文件(开头不是“LexiForm”)"));
    if (const int32_t v = readI32(bytes.constData(), L::kVersion); v != L::kCurrentVersion)
        return fail(
            QStringLiteral("词形文件的版本是%1,本程序只读版本%2").arg(v).arg(L::kCurrentVersion));
    const qint64 count = readI32(bytes.constData(), L::kCount);
    const qint64 need = L::kHeaderSize + count * L::kRecordSize;
    if (count < 0 || need != bytes.size())
        return fail(wrongLength(count, bytes.size()));
    const char* r = bytes.constData() + L::kHeaderSize;
    // Each record needs a non-empty form and a base of at least 1, and must not sort before the
    // one ahead of it. Equal neighbours pass, since one form may have several bases.
    for (qint64 i = 0; i < count; ++i, r += L::kRecordSize) {
        if (readCleanField(r + L::kForm, L::kFormWidth).isEmpty() || readI32(r, L::kBase) < 1)
            return fail(damaged(QStringLiteral("第%1条记录没有词形或原形编号").arg(i + 1)));
        if (i > 0 && compareFields(r - L::kRecordSize, r) > 0)
            return fail(damaged(QStringLiteral("第%1条记录不在排序的位置").arg(i + 1)));
    }
    // The buffer is kept only once every record has passed, and it is moved in rather than copied.
    bytes_ = std::move(bytes);
    count_ = int32_t(count);
    return true;
}

// Has no bounds check: callers pass 0 ≤ i < count_.
const char* WordForms::record(int32_t i) const {
    return bytes_.constData() + L::kHeaderSize + qsizetype(i) * L::kRecordSize;
}

std::vector<int32_t> WordForms::basesOf(const QString& loweredForm) const {
    std::vector<int32_t> bases;
    // Uses the same cleaning and limits as the writer, so a key the writer would have dropped
    // returns empty without a search.
    const QString form = cleanText(loweredForm);
    if (count_ == 0 || form.isEmpty() || !gbkCanHold(form) ||
        gbkEncode(form).size() > L::kFormWidth)
        return bases;
    const QByteArray key = textField(form, L::kFormWidth);
    // Lower-bound search that stops at the first record not less than the key. For example, with
    // count_ 5, mid is 2; if record 2 is below the key, lo becomes 3, else hi becomes 2.
    int32_t lo = 0, hi = count_;
    while (lo < hi) {
        const int32_t mid = lo + (hi - lo) / 2;
        if (compareFields(record(mid), key.constData()) < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    // Collects the run of equal records from the lower bound, so bases come back in file order,
    // preferred first.
    for (int32_t i = lo; i < count_ && compareFields(record(i), key.constData()) == 0; ++i)
        bases.push_back(readI32(record(i), L::kBase));
    return bases;
}

} // namespace lexi
