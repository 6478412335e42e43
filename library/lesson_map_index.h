// Where each lesson's first run of records lies in a lesson map file, found by one pass over
// the file and kept until the file changes, so a lesson loads without scanning the map.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>

namespace lexi {

struct LessonRun {
    qint64 first = 0; // record number of the first record of the run
    qint64 length = 0;
};

class LessonMapIndex {
public:
    // The index for the file at path, built on first use and rebuilt when the file changes.
    // Null when the file cannot be read.
    static std::shared_ptr<const LessonMapIndex> forFile(const QString& path);

    // The first run of records that carry the lesson number, in the record sequence a block-wise
    // scan sees: the file's records followed by zero records up to whole 1001-record blocks.
    LessonRun firstRun(int32_t lessonId) const;
    // Records of the file itself (a partial last record counts).
    qint64 fileRecords() const { return fileRecords_; }

    class Builder;

private:
    struct Data;
    std::shared_ptr<const Data> data_;
    qint64 fileRecords_ = 0;
    qint64 scannedRecords_ = 0;
};

} // namespace lexi
