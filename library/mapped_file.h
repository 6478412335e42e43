// A read-only library file seen as bytes in memory, read whole into memory of its own: a file
// changed, truncated or replaced on disk afterwards cannot reach the copy. shared()
// hands out one copy per file for the whole process, renewed when the file changes, so
// repeated lesson loads and searches do not read the same file again. Records past the end
// read as zeros.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstring>
#include <memory>

namespace lexi {

class MappedFile {
public:
    MappedFile() = default;
    explicit MappedFile(const QString& path) { open(path); }
    ~MappedFile() { close(); }
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // The process-wide copy of the file at path, made again when the file's size, time or
    // inode changed since; null when the file cannot be read (see open).
    static std::shared_ptr<const MappedFile> shared(const QString& path);

    // False when the file cannot be opened or read whole (too big for the memory left, or
    // shortened while read): the caller then treats it as unreadable.
    bool open(const QString& path);
    void close();

    bool isOpen() const { return open_; }
    qint64 size() const { return size_; }
    const char* data() const { return data_; }

    // Record k of recordSize bytes, or null when any part of it lies past the end.
    const char* record(qint64 k, int recordSize) const {
        const qint64 at = k * recordSize;
        return k >= 0 && at + recordSize <= size_ ? data_ + at : nullptr;
    }
    // Record k copied to out, zero-filled where the file ends.
    void copyRecord(qint64 k, int recordSize, char* out) const {
        std::memset(out, 0, recordSize);
        const qint64 at = k * recordSize;
        if (k < 0 || at >= size_)
            return;
        std::memcpy(out, data_ + at, std::min<qint64>(recordSize, size_ - at));
    }
    // Record k: in place, or copied into buf (Size bytes) and zero-filled past the end.
    template <typename Buffer> const char* recordOr(qint64 k, Buffer& buf) const {
        const int size = int(buf.size());
        if (const char* r = record(k, size))
            return r;
        copyRecord(k, size, buf.data());
        return buf.data();
    }

private:
    QFile file_;
    QByteArray copy_; // the file read whole
    const char* data_ = nullptr;
    qint64 size_ = 0;
    bool open_ = false;
};

} // namespace lexi
