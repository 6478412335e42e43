#include "library/mapped_file.h"

#include "library/file_stamp.h"

#include <new>
#include <sys/mman.h>

namespace lexi {

namespace {

// Up to this size a file is read whole (one read, and a later change of the file on disk
// cannot reach the copy); above it, mapped, so a lookup reads only the pages it needs.
constexpr qint64 kReadWholeLimit = 64 << 10;

} // namespace

bool MappedFile::open(const QString& path) {
    close();
    file_.setFileName(path);
    if (!file_.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    size_ = file_.size();
    if (size_ > kReadWholeLimit) {
        void* mapped = ::mmap(nullptr, size_t(size_), PROT_READ, MAP_SHARED, file_.handle(), 0);
        if (mapped != MAP_FAILED) {
            data_ = static_cast<const char*>(mapped);
            mapped_ = true;
        }
    }
    if (size_ > 0 && !data_) {
        // Small, or no mapping to be had (no address space left, a file system without it).
        try {
            copy_.resize(size_);
        } catch (const std::bad_alloc&) {
            close();
            return false;
        }
        if (copy_.size() != size_ || file_.read(copy_.data(), size_) != size_) {
            close();
            return false;
        }
        data_ = copy_.constData();
    }
    file_.close(); // a mapping stays valid without its descriptor
    open_ = true;
    return true;
}

void MappedFile::close() {
    if (mapped_)
        ::munmap(const_cast<char*>(data_), size_t(size_));
    mapped_ = false;
    file_.close();
    copy_ = QByteArray();
    data_ = nullptr;
    size_ = 0;
    open_ = false;
}

std::shared_ptr<const MappedFile> MappedFile::shared(const QString& path) {
    return sharedForFile<MappedFile>(path, [](const QString& p, const FileStamp&) {
        auto file = std::make_shared<MappedFile>();
        return file->open(p) ? file : nullptr;
    });
}

} // namespace lexi
