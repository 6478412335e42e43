// Little-endian integer fields at byte offsets of a record.
#pragma once

#include <QByteArray>
#include <QtEndian>
#include <algorithm>
#include <cstdint>
#include <cstring>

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

// A text field kept as its raw bytes, so what the system never assigns is written back unchanged.
inline QByteArray rawField(const char* record, int offset, int width) {
    return QByteArray(record + offset, width);
}

// Writes a raw field at its width; anything shorter is padded with zeros.
inline void putRaw(char* record, int offset, int width, const QByteArray& bytes) {
    std::memset(record + offset, 0, width);
    std::memcpy(record + offset, bytes.constData(), std::min<qsizetype>(width, bytes.size()));
}

} // namespace lexi
