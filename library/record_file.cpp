/*
 * Reads whole records of one size from a file opened unbuffered, by seeking to k * recordSize. The
 * length is taken once, when the file opens, and nothing past it is ever read.
 */
#include "library/record_file.h"

#include <algorithm>
#include <cstring>

namespace lexi {

RecordFile::RecordFile(const QString& path, int recordSize) : file_(path), recordSize_(recordSize) {
    if (file_.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        length_ = file_.size();
}

bool RecordFile::read(qint64 k, char* out) {
    std::memset(out, 0, recordSize_);
    if (!isOpen() || k < 0)
        return false;
    const qint64 at = k * recordSize_;
    // A record wholly past the end reads as zeros and still counts as a success.
    if (at >= length_)
        return true;
    const qint64 want = std::min<qint64>(recordSize_, length_ - at);
    return file_.seek(at) && file_.read(out, want) == want;
}

QByteArray RecordFile::readRange(qint64 first, qint64 count) {
    QByteArray buffer(count * recordSize_, '\0');
    if (!isOpen() || first < 0 || count <= 0)
        return buffer;
    const qint64 at = first * recordSize_;
    if (at >= length_)
        return buffer;
    const qint64 want = std::min<qint64>(buffer.size(), length_ - at);
    // A failed seek or a short read leaves zeros in the buffer and is not reported, unlike in
    // read.
    if (file_.seek(at))
        file_.read(buffer.data(), want);
    return buffer;
}

} // namespace lexi
