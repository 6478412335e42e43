// The sorted order of a word file's search texts, kept in a small file beside it
// ("<word file>.order") so a starts-with or exact search finds its matches by binary search
// without reading the whole word file. The file is never required: a missing, stale or damaged
// one is rebuilt from the word file (and written back when the folder allows). An order file
// is trusted only when its entries, read in turn, really are in search order for the word file
// as it is now: its validity rests on the word file's contents, not on a file time (which an
// install or a copy changes). A check once passed is remembered per user for the same two
// files unchanged (order_check_marks), so later processes do not read the whole word file.
#pragma once

#include "library/file_stamp.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace lexi {

QString wordOrderPath(const QString& wordFile);

class MappedFile;

// Record numbers in search-text order: read in place from the order file, or built. An order
// trusted on a per-user mark is read a block at a time as the searches look at it.
class WordOrder {
public:
    WordOrder() = default;
    explicit WordOrder(std::vector<int32_t> built)
        : built_(std::move(built)), count_(int64_t(built_.size())) {}

    bool empty() const { return count_ == 0; }
    int64_t size() const { return count_; }
    int32_t operator[](int64_t k) const;
    // False once the order file has changed since it was trusted: what was read from it since
    // may be the new file's, so answers taken from it are not to be used.
    bool unchanged() const;

private:
    friend WordOrder readWordOrder(const QString&, const FileStamp&, int64_t,
                                   const std::shared_ptr<const MappedFile>&, const QByteArray&,
                                   const std::function<bool(int32_t, int32_t)>&);
    std::shared_ptr<const MappedFile> file_;
    const char* entries_ = nullptr; // the whole file, read when it was checked
    bool byBlocks_ = false;         // read as looked at: trusted on a mark
    std::vector<int32_t> built_;
    int64_t count_ = 0;
};

// Record numbers 0..n in search-text order, as stored for the word file of the given stamp;
// empty when the order file is missing, damaged, or does not order the word file: before(a, b)
// must hold for every two neighbouring entries a, b (strictly: it also breaks ties). The
// answer is kept for the process while the same copies of both files are in use (words: the
// word file's copy the comparisons read), so later searches do not check again; kind names the
// search text the order sorts, for the per-user marks.
WordOrder readWordOrder(const QString& wordFile, const FileStamp& stamp, int64_t n,
                        const std::shared_ptr<const MappedFile>& words, const QByteArray& kind,
                        const std::function<bool(int32_t, int32_t)>& before);

// Writes the order for the word file of the given stamp; false when the folder refuses.
bool writeWordOrder(const QString& wordFile, const FileStamp& stamp,
                    const std::vector<int32_t>& order);

} // namespace lexi
