// The sorted order of a word file's search texts, kept in a small file beside it
// ("<word file>.order") so a starts-with or exact search finds its matches by binary search
// without reading the whole word file. The file is never required: a missing, stale or damaged
// one is rebuilt from the word file (and written back when the folder allows).
#pragma once

#include "library/file_stamp.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace lexi {

QString wordOrderPath(const QString& wordFile);

class MappedFile;

// Record numbers in search-text order: read in place from the order file, or built.
class WordOrder {
public:
    WordOrder() = default;
    explicit WordOrder(std::vector<int32_t> built)
        : built_(std::move(built)), count_(int64_t(built_.size())) {}

    bool empty() const { return count_ == 0; }
    int64_t size() const { return count_; }
    int32_t operator[](int64_t k) const;

private:
    friend WordOrder readWordOrder(const QString&, const FileStamp&, int64_t);
    std::shared_ptr<const MappedFile> file_;
    const char* entries_ = nullptr;
    std::vector<int32_t> built_;
    int64_t count_ = 0;
};

// Record numbers 0..n in search-text order, as stored for the word file of the given stamp;
// empty when the order file is missing, made for another version of the word file, or damaged.
WordOrder readWordOrder(const QString& wordFile, const FileStamp& stamp, int64_t n);

// Writes the order for the word file of the given stamp; false when the folder refuses.
bool writeWordOrder(const QString& wordFile, const FileStamp& stamp,
                    const std::vector<int32_t>& order);

} // namespace lexi
