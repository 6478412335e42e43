#include "library/mapped_file.h"

#include "library/file_stamp.h"
#include "library/file_utils.h"

#include <QFile>
#include <fcntl.h>
#include <new>
#include <sys/mman.h>
#include <unistd.h>

namespace lexi {

bool MappedFile::open(const QString& path) {
    close();
    // Never a pipe or a device: the open would wait, a read could never end.
    fd_ = openRegularFile(path);
    if (fd_ < 0)
        return false;
    struct stat st;
    const off_t end = ::lseek(fd_, 0, SEEK_END);
    if (end < 0 || ::fstat(fd_, &st) != 0) {
        close();
        return false;
    }
    identity_ = identityOf(st);
    size_ = end;
    if (size_ > 0) {
        // Address space only: pages cost memory once a block is read into them.
        const qint64 blocks = blockCount();
        reserved_ = blocks << kBlockShift;
        void* region = ::mmap(nullptr, size_t(reserved_), PROT_READ | PROT_WRITE,
                              MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (region == MAP_FAILED) {
            reserved_ = 0;
            close();
            return false;
        }
        data_ = static_cast<char*>(region);
        read_.reset(new (std::nothrow) std::atomic<bool>[size_t(blocks)]);
        if (!read_) {
            close();
            return false;
        }
        for (qint64 b = 0; b < blocks; ++b)
            read_[b].store(false, std::memory_order_relaxed);
    }
    open_ = true;
    return true;
}

bool MappedFile::unchangedSinceOpen() const {
    struct stat st;
    return intact() && fd_ >= 0 && ::fstat(fd_, &st) == 0 && identityOf(st) == identity_;
}

void MappedFile::readBlock(qint64 block) const {
    std::lock_guard lock(reading_);
    if (read_[block].load(std::memory_order_relaxed))
        return;
    // Reading in order (the two blocks before are here): take the next ones too, in one call.
    const bool inOrder = block > 1 && read_[block - 1].load(std::memory_order_relaxed) &&
                         read_[block - 2].load(std::memory_order_relaxed);
    readRun(block, inOrder ? 16 : 1);
}

qint64 MappedFile::readRun(qint64 first, qint64 most) const {
    const qint64 blocks = blockCount();
    qint64 end = first + 1;
    while (end < blocks && end - first < most && !read_[end].load(std::memory_order_relaxed))
        ++end;
    const qint64 at = first << kBlockShift;
    readBytes(at, std::min<qint64>(end << kBlockShift, size_) - at);
    for (qint64 k = first; k < end; ++k)
        read_[k].store(true, std::memory_order_release);
    return end;
}

void MappedFile::readBytes(qint64 at, qint64 want) const {
    qint64 got = 0;
    while (!torn_.load(std::memory_order_relaxed) && got < want) {
        const ssize_t n = ::pread(fd_, data_ + at + got, size_t(want - got), off_t(at + got));
        if (n <= 0)
            break; // shortened since it was opened, or unreadable: zeros, as past the end
        got += n;
    }
    // Read from the file as it was opened only if it is still so after the read: a write
    // before or during the read changed its times (and perhaps its size).
    struct stat st;
    if (got > 0 && (::fstat(fd_, &st) != 0 || identityOf(st) != identity_)) {
        torn_.store(true, std::memory_order_release);
        got = 0;
    }
    std::memset(data_ + at + got, 0, size_t(want - got));
}

void MappedFile::readAll() const {
    if (size_ <= 0)
        return;
    // Huge pages where the system allows them: a whole-file pass then faults in 2 MiB at a
    // time instead of 4 KiB.
    ::madvise(data_, size_t(reserved_), MADV_HUGEPAGE);
    std::lock_guard lock(reading_);
    constexpr qint64 kRun = (1 << 20) >> kBlockShift; // 1 MiB a call
    for (qint64 b = 0, blocks = blockCount(); b < blocks;)
        b = read_[b].load(std::memory_order_relaxed) ? b + 1 : readRun(b, kRun);
}

void MappedFile::close() {
    if (data_)
        ::munmap(data_, size_t(reserved_));
    data_ = nullptr;
    reserved_ = 0;
    read_.reset();
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    size_ = 0;
    identity_ = {};
    torn_.store(false);
    open_ = false;
}

std::shared_ptr<const MappedFile> MappedFile::shared(const QString& path) {
    return sharedForFile<MappedFile>(path, [](const QString& p, const FileStamp&) {
        auto file = std::make_shared<MappedFile>();
        return file->open(p) ? file : nullptr;
    });
}

} // namespace lexi
