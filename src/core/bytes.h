#pragma once
// Little-endian helpers: every multi-byte value on the wire and in files is little-endian.
#include <cstddef>
#include <cstdint>
#include <span>

namespace alt {

// A byte past the end reads as zero, as a short flight file's missing header bytes do.
inline uint8_t ByteAt(std::span<const uint8_t> bytes, std::size_t offset) {
    return offset < bytes.size() ? bytes[offset] : 0;
}

inline uint16_t readU16le(std::span<const uint8_t> bytes, std::size_t offset) {
    if (offset + 1 >= bytes.size()) return 0;
    return static_cast<uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

inline int16_t readI16le(std::span<const uint8_t> bytes, std::size_t offset) {
    return static_cast<int16_t>(readU16le(bytes, offset));
}

inline void writeU16le(std::span<uint8_t> bytes, std::size_t offset, uint16_t value) {
    if (offset + 1 >= bytes.size()) return;
    bytes[offset] = static_cast<uint8_t>(value & 0xFF);
    bytes[offset + 1] = static_cast<uint8_t>(value >> 8);
}

} // namespace alt
