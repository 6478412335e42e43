#include "library/lesson_map_index.h"

#include "library/binary_fields.h"
#include "library/file_stamp.h"
#include "library/file_utils.h"
#include "library/library_records.h"
#include "library/rounding.h"

#include <QFile>
#include <QHash>
#include <new>

namespace lexi {

struct LessonMapIndex::Data {
    QHash<int32_t, LessonRun> runs;
};

namespace {

constexpr int kRecord = LessonMapRecordLayout::kSize;
constexpr qint64 kBlock = 1001;

// How many records the block-wise scan covers: blocks of 1001 records, as many blocks as the
// rounded record count asks for.
qint64 scannedRecords(qint64 fileLength) {
    const qint64 last = roundHalfEvenDiv(fileLength - kRecord, kRecord);
    const qint64 blocks = roundHalfEvenDiv(last + 1000, 1000);
    return blocks * kBlock;
}

} // namespace

class LessonMapIndex::Builder {
public:
    static std::shared_ptr<const LessonMapIndex> build(const QString& path, qint64 length) {
        QFile file;
        if (!openRegularFile(file, path))
            return nullptr;
        auto data = std::make_shared<Data>();
        auto index = std::make_shared<LessonMapIndex>();
        index->fileRecords_ = (length + kRecord - 1) / kRecord;
        index->scannedRecords_ = scannedRecords(length);

        constexpr qint64 kChunk = 65536;
        QByteArray chunk;
        int32_t previous = 0;
        LessonRun* open = nullptr; // the first run the scan is inside, if any
        qint64 record = 0;
        while (record < index->fileRecords_) {
            const qint64 count = std::min(kChunk, index->fileRecords_ - record);
            chunk.fill('\0', count * kRecord);
            file.read(chunk.data(), count * kRecord); // a short read leaves zeros
            for (qint64 i = 0; i < count; ++i, ++record) {
                const int32_t lesson =
                    readI32(chunk.constData() + i * kRecord, LessonMapRecordLayout::kLesson);
                if (record > 0 && lesson == previous) {
                    if (open)
                        ++open->length; // still the lesson's first run
                } else {
                    auto it = data->runs.find(lesson);
                    // A lesson seen before starts a later run, which nothing returns.
                    open =
                        it == data->runs.end() ? &*data->runs.insert(lesson, {record, 1}) : nullptr;
                }
                previous = lesson;
            }
        }
        index->data_ = std::move(data);
        return index;
    }
};

std::shared_ptr<const LessonMapIndex> LessonMapIndex::forFile(const QString& path) {
    return sharedForFile<LessonMapIndex>(
        path,
        [](const QString& p, const FileStamp& stamp) -> std::shared_ptr<const LessonMapIndex> {
            try {
                return Builder::build(p, stamp.size);
            } catch (const std::bad_alloc&) {
                return nullptr; // more lessons than memory: as a damaged file
            }
        });
}

LessonRun LessonMapIndex::firstRun(int32_t lessonId) const {
    LessonRun run;
    auto it = data_->runs.constFind(lessonId);
    if (it != data_->runs.cend())
        run = *it;
    // The scan also sees the zero records that fill its last block: they belong to lesson 0.
    const qint64 padding = scannedRecords_ - fileRecords_;
    if (lessonId == 0 && padding > 0) {
        if (run.length == 0)
            run = {fileRecords_, padding};
        else if (run.first + run.length == fileRecords_)
            run.length += padding;
    }
    if (run.first >= scannedRecords_)
        return {};
    run.length = std::min(run.length, scannedRecords_ - run.first);
    return run;
}

} // namespace lexi
