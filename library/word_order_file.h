// The sorted order of a word file's search texts, kept in a small file beside it
// ("<word file>.order") so a starts-with or exact search finds its matches by binary search
// without reading the whole word file. The file is never required: a missing, stale or damaged
// one is rebuilt from the word file (and written back when the folder allows).
#pragma once

#include "library/file_stamp.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace lexi {

QString wordOrderPath(const QString& wordFile);

// Record numbers 0..n in search-text order, as stored for the word file of the given stamp;
// empty when the order file is missing, made for another version of the word file, or damaged.
std::vector<int32_t> readWordOrder(const QString& wordFile, const FileStamp& stamp, int64_t n);

// Writes the order for the word file of the given stamp; false when the folder refuses.
bool writeWordOrder(const QString& wordFile, const FileStamp& stamp,
                    const std::vector<int32_t>& order);

} // namespace lexi
