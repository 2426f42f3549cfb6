/*
 * Converts the settings between their fields and a 44-byte little-endian image, with one field
 * table giving both directions the same layout.
 */
#include "files/parameter_block.h"

#include <algorithm>

namespace alt::files {

namespace {

using FieldPointer = int32_t ParameterBlock::*;

// The position here is the place in the file: entry i lies at byte 4 * i, so reordering changes
// the format.
constexpr std::array<FieldPointer, kParameterFieldCount> kFieldOrder = {
    &ParameterBlock::Field1,  &ParameterBlock::Field2,          &ParameterBlock::Field3,
    &ParameterBlock::Field4,  &ParameterBlock::LanguageSetting, &ParameterBlock::AccelerationShown,
    &ParameterBlock::Field7,  &ParameterBlock::Field8,          &ParameterBlock::Field9,
    &ParameterBlock::Field10, &ParameterBlock::AltitudeFormula,
};

} // namespace

std::array<uint8_t, kParameterFileSize> ParameterBlock::ToBytes() const {
    std::array<uint8_t, kParameterFileSize> bytes{};
    for (std::size_t i = 0; i < kParameterFieldCount; ++i) {
        // Unsigned shifts fix the byte order on any host: 350 becomes 5E 01 00 00.
        const auto value = static_cast<uint32_t>(this->*kFieldOrder[i]);
        for (std::size_t b = 0; b < 4; ++b)
            bytes[i * 4 + b] = static_cast<uint8_t>(value >> (8 * b));
    }
    return bytes;
}

void ParameterBlock::Overlay(std::span<const uint8_t> bytes) {
    // Starting from the present values keeps what the input does not cover. Five bytes replace
    // Field1 and the low byte of Field2.
    auto image = ToBytes();
    std::copy_n(bytes.begin(), std::min(bytes.size(), image.size()), image.begin());
    for (std::size_t i = 0; i < kParameterFieldCount; ++i) {
        uint32_t value = 0;
        for (std::size_t b = 0; b < 4; ++b)
            value |= static_cast<uint32_t>(image[i * 4 + b]) << (8 * b);
        this->*kFieldOrder[i] = static_cast<int32_t>(value);
    }
}

} // namespace alt::files
