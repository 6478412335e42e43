// Positioned reads of fixed-size records; bytes past the end of the file read as zeros.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace lexi {

class RecordFile {
public:
    RecordFile(const QString& path, int recordSize);

    bool isOpen() const { return file_.isOpen(); }
    qint64 length() const { return length_; }
    int recordSize() const { return recordSize_; }

    // Copies record k into out (recordSize bytes). Missing bytes are zeros; false when the
    // file could not be read at all.
    bool read(qint64 k, char* out);
    // Records first..first+count-1 into one buffer, zero-filled past the end.
    QByteArray readRange(qint64 first, qint64 count);

private:
    QFile file_;
    qint64 length_ = -1;
    int recordSize_;
};

} // namespace lexi
