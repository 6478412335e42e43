#include "library/mapped_file.h"

#include "library/file_stamp.h"

#include <QHash>
#include <QMutex>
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
    struct Entry {
        FileStamp stamp;
        std::shared_ptr<const MappedFile> file;
    };
    static QMutex mutex;
    static QHash<QString, Entry> cache;

    const FileStamp stamp = stampOf(path);
    QMutexLocker lock(&mutex);
    auto it = cache.find(path);
    if (it != cache.end() && it->stamp == stamp)
        return it->file;
    if (it != cache.end())
        cache.erase(it); // changed or gone: its holders keep what they have
    if (stamp.size < 0)
        return nullptr;
    auto file = std::make_shared<MappedFile>();
    if (!file->open(path))
        return nullptr;
    cache.insert(path, {stamp, file});
    return file;
}

} // namespace lexi
