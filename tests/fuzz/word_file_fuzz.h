// The two word files share one round trip: load, write every record back, load again.
#pragma once

#include "library/library_records.h"
#include "tests/fuzz/fuzz_support.h"

#include <vector>

namespace lexifuzz {

// The records a loader holds (0..n, record n past the end of the file) written as a file.
template <typename Word, typename Writer>
QByteArray wordBytes(const std::vector<Word>& records, int size, Writer write) {
    const std::size_t written = records.empty() ? 0 : records.size() - 1;
    QByteArray bytes(written * size, '\0');
    for (std::size_t k = 0; k < written; ++k)
        write(bytes.data() + k * size, records[k]);
    return bytes;
}

} // namespace lexifuzz
