#include "library/mapped_file.h"

#include "library/file_stamp.h"

#include <new>

namespace lexi {

bool MappedFile::open(const QString& path) {
    close();
    file_.setFileName(path);
    if (!file_.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    size_ = file_.size();
    if (size_ > 0) {
        // Read, never mapped: a mapped file truncated or rewritten by another program ends
        // this one (SIGBUS) at its next look; a private copy keeps what was read.
        try {
            copy_.resize(size_);
        } catch (const std::bad_alloc&) {
            close();
            return false;
        }
        qint64 got = 0;
        while (copy_.size() == size_ && got < size_) {
            const qint64 n = file_.read(copy_.data() + got, size_ - got);
            if (n <= 0)
                break;
            got += n;
        }
        if (got != size_) { // shortened while read: as a damaged file
            close();
            return false;
        }
        data_ = copy_.constData();
    }
    file_.close();
    open_ = true;
    return true;
}

void MappedFile::close() {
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
