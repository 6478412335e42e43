// A read-only library file seen as bytes in memory of the process's own: an anonymous region
// the size of the file, filled block by block from the file the first time a block is looked
// at (further blocks ahead when the two before were read: a pass in order reads in larger
// pieces), so a lookup costs the blocks it touches, not the file. A file changed, truncated or
// replaced on disk afterwards cannot reach what was already read, and what is read later is
// never what the file holds after a write: every read is followed by a look at the file, and
// once the file has been written since it was opened (size, times) the copy reads nothing more
// from it (what it had not read reads as zeros) and says so (intact() false), so a copy never
// mixes the old file's blocks with the new one's: its holder takes a new copy and asks again.
// A file replaced on disk (a new inode) is still read as it was. Never a fault that ends the
// program, as a mapping of the file itself would raise. shared() hands out one copy per file
// for the whole process, renewed when the file changes, so repeated lesson loads and searches
// do not read the same file again. Records past the end read as zeros.
#pragma once

#include "library/file_stamp.h"

#include <QString>
#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>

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

    // False when the file cannot be opened, or no memory can be set aside for its copy: the
    // caller then treats it as unreadable.
    bool open(const QString& path);
    void close();

    bool isOpen() const { return open_; }
    // The file the copy reads, as it was when opened.
    const FileIdentity& identity() const { return identity_; }
    // The file is still as it was when opened: nothing written to it since.
    bool unchangedSinceOpen() const;
    // Every block read so far came from the file as it was opened: false once a read found the
    // file written since (the copy then holds zeros where it read nothing, and is to be
    // dropped for a new one).
    bool intact() const { return !torn_.load(std::memory_order_acquire); }
    // The open file's descriptor, for questions about the file system it lies on.
    int descriptor() const { return fd_; }
    qint64 size() const { return size_; }
    // The whole file (read now where not read yet).
    const char* data() const {
        readAll();
        return data_;
    }
    // Reads every block not read yet, in large reads: for a pass over the whole file.
    void readAll() const;

    // Record k of recordSize bytes, or null when any part of it lies past the end.
    const char* record(qint64 k, int recordSize) const {
        const qint64 at = k * recordSize;
        if (k < 0 || at + recordSize > size_)
            return nullptr;
        fill(at, at + recordSize);
        return data_ + at;
    }
    // Record k copied to out, zero-filled where the file ends.
    void copyRecord(qint64 k, int recordSize, char* out) const {
        std::memset(out, 0, recordSize);
        const qint64 at = k * recordSize;
        if (k < 0 || at >= size_)
            return;
        const qint64 n = std::min<qint64>(recordSize, size_ - at);
        fill(at, at + n);
        std::memcpy(out, data_ + at, n);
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
    // A block is a page: a record looked up alone costs one page of memory and one read.
    static constexpr int kBlockShift = 12;
    // Makes bytes [from, to) of the copy hold the file's.
    void fill(qint64 from, qint64 to) const {
        for (qint64 b = from >> kBlockShift; b <= (to - 1) >> kBlockShift && from < to; ++b)
            if (!read_[b].load(std::memory_order_acquire))
                readBlock(b);
    }
    void readBlock(qint64 block) const;
    // Reads block first and the unread ones after it, at most `most` in all, in one call (the
    // caller holds reading_); the block after the last one read.
    qint64 readRun(qint64 first, qint64 most) const;
    qint64 blockCount() const { return size_ > 0 ? ((size_ - 1) >> kBlockShift) + 1 : 0; }
    // Reads want bytes at at into the copy; what the file no longer holds reads as zeros.
    void readBytes(qint64 at, qint64 want) const;

    int fd_ = -1; // kept open: a file replaced on disk is still read as it was
    FileIdentity identity_;
    char* data_ = nullptr;
    qint64 size_ = 0;
    qint64 reserved_ = 0;
    std::unique_ptr<std::atomic<bool>[]> read_; // per block: read into the copy
    mutable std::atomic<bool> torn_{false};     // a read found the file written since its open
    mutable std::mutex reading_;
    bool open_ = false;
};

} // namespace lexi
