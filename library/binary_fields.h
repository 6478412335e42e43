// Little-endian integer fields at byte offsets of a record.
#pragma once

#include <QtEndian>
#include <cstdint>

namespace lexi {

inline int16_t readI16(const char* record, int offset) {
    return qFromLittleEndian<int16_t>(record + offset);
}

inline int32_t readI32(const char* record, int offset) {
    return qFromLittleEndian<int32_t>(record + offset);
}

inline void writeI16(char* record, int offset, int16_t value) {
    qToLittleEndian<int16_t>(value, record + offset);
}

inline void writeI32(char* record, int offset, int32_t value) {
    qToLittleEndian<int32_t>(value, record + offset);
}

} // namespace lexi
