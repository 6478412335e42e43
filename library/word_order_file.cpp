#include "library/word_order_file.h"

#include "library/binary_fields.h"
#include "library/file_utils.h"
#include "library/mapped_file.h"
#include "library/order_check_marks.h"

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <cstring>
#include <ctime>
#include <new>

namespace lexi {

namespace {

// Header: signature, the word file's size, a field no longer read (once the word file's time,
// now written as zero), the entry count, a checksum of the entries; then one 32-bit record
// number per entry.
constexpr char kSignature[8] = {'L', 'X', 'O', 'R', 'D', 'E', 'R', '1'};
constexpr int kSizeAt = 8, kUnusedAt = 16, kCountAt = 24, kSumAt = 28, kHeader = 32;

qint64 readI64(const char* p, int at) {
    return qFromLittleEndian<qint64>(p + at);
}

uint32_t checksum(const char* entries, qint64 bytes) {
    uint32_t h = 2166136261u; // FNV-1a over 32-bit words
    for (qint64 at = 0; at + 4 <= bytes; at += 4) {
        h ^= qFromLittleEndian<uint32_t>(entries + at);
        h *= 16777619u;
    }
    return h;
}

enum class Trust { No, Checked, Marked };

// Whether an order file's copy orders a word file's copy, as last checked.
struct Checked {
    std::weak_ptr<const MappedFile> order, words;
    int64_t n = -1;
    Trust trust = Trust::No;
};

bool entriesInOrder(const char* entries, qint64 count,
                    const std::function<bool(int32_t, int32_t)>& before) {
    // Strictly ascending under before: every record at most once, so with count entries in
    // range every record exactly once, and in the order the searches rely on.
    int32_t previous = -1;
    for (qint64 k = 0; k < count; ++k) {
        const int32_t record = qFromLittleEndian<int32_t>(entries + 4 * k);
        if (record < 0 || record >= count || (k > 0 && !before(previous, record)))
            return false;
        previous = record;
    }
    return true;
}

// Both copies still read the files as they were opened, so a mark speaks for what they hold.
bool unchanged(const MappedFile& order, const MappedFile& words) {
    return order.unchangedSinceOpen() && words.unchangedSinceOpen();
}

// A mark names the files by their stamps: it can speak for them only where the kernel keeps
// their change times.
bool stampsKept(const MappedFile& order, const MappedFile& words) {
    return stampsKeptFor(order.descriptor()) && stampsKeptFor(words.descriptor());
}

// Whether the order file's copy orders the word file's: remembered from an earlier process, or
// checked entry by entry (and then remembered).
Trust ordersWords(const MappedFile& order, const MappedFile& words, const OrderCheckMark& mark,
                  const std::function<bool(int32_t, int32_t)>& before) {
    const QString marks = stampsKept(order, words) ? orderCheckMarksPath() : QString();
    if (!marks.isEmpty() && unchanged(order, words) && hasOrderCheckMark(marks, mark))
        return Trust::Marked;
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    const int64_t startNs = int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
    const char* p = order.data();
    const qint64 count = mark.entries;
    if (qFromLittleEndian<uint32_t>(p + kSumAt) != checksum(p + kHeader, 4 * count) ||
        !entriesInOrder(p + kHeader, count, before))
        return Trust::No;
    if (unchanged(order, words))
        addOrderCheckMark(marks, mark, startNs);
    return Trust::Checked;
}

} // namespace

QString wordOrderPath(const QString& wordFile) {
    return wordFile + QStringLiteral(".order");
}

int32_t WordOrder::operator[](int64_t k) const {
    if (byBlocks_)
        return qFromLittleEndian<int32_t>(file_->record(kHeader / 4 + k, 4));
    return entries_ ? qFromLittleEndian<int32_t>(entries_ + 4 * k) : built_[size_t(k)];
}

bool WordOrder::unchanged() const {
    return !byBlocks_ || file_->unchangedSinceOpen();
}

WordOrder readWordOrder(const QString& wordFile, const FileStamp& stamp, int64_t n,
                        const std::shared_ptr<const MappedFile>& words, const QByteArray& kind,
                        const std::function<bool(int32_t, int32_t)>& before) {
    WordOrder order;
    if (stamp.size < 0 || n < 0 || n >= INT32_MAX || !words)
        return order;
    auto file = MappedFile::shared(wordOrderPath(wordFile));
    const qint64 count = n + 1;
    if (!file || file->size() != kHeader + 4 * count)
        return order;
    const char* p = file->record(0, kHeader);
    if (std::memcmp(p, kSignature, sizeof kSignature) != 0 || readI64(p, kSizeAt) != stamp.size ||
        readI32(p, kCountAt) != count)
        return order;

    static QMutex mutex;
    static QHash<QString, Checked> checked;
    Trust trust = Trust::No;
    {
        QMutexLocker lock(&mutex);
        const Checked c = checked.value(wordFile);
        if (c.n == n && c.order.lock() == file && c.words.lock() == words)
            trust = c.trust;
        else {
            trust = ordersWords(*file, *words, {kind, count, words->identity(), file->identity()},
                                before);
            checked.insert(wordFile, {file, words, n, trust});
        }
    }
    if (trust == Trust::No)
        return order;
    // A checked order was read whole for its check: a file changed later cannot reach it.
    if (trust == Trust::Checked)
        order.entries_ = file->data() + kHeader;
    order.byBlocks_ = trust == Trust::Marked;
    order.file_ = std::move(file);
    order.count_ = count;
    return order;
}

bool writeWordOrder(const QString& wordFile, const FileStamp& stamp,
                    const std::vector<int32_t>& order) {
    if (stamp.size < 0)
        return false;
    QByteArray bytes;
    try {
        bytes.resize(kHeader + 4 * qsizetype(order.size()));
    } catch (const std::bad_alloc&) {
        return false;
    }
    char* p = bytes.data();
    std::memcpy(p, kSignature, sizeof kSignature);
    qToLittleEndian<qint64>(stamp.size, p + kSizeAt);
    qToLittleEndian<qint64>(0, p + kUnusedAt);
    writeI32(p, kCountAt, int32_t(order.size()));
    for (size_t k = 0; k < order.size(); ++k)
        qToLittleEndian<int32_t>(order[k], p + kHeader + 4 * k);
    qToLittleEndian<uint32_t>(checksum(p + kHeader, 4 * qint64(order.size())), p + kSumAt);
    return replaceFileContents(wordOrderPath(wordFile), bytes);
}

} // namespace lexi
