#pragma once
// The tool's own settings as they lie in the parameter file: eleven signed 32-bit little-endian integers,
// 44 bytes, no header. Fields without a name are kept only to be written back unchanged.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace alt::files {

inline constexpr std::size_t kParameterFieldCount = 11;
inline constexpr std::size_t kParameterFileSize = kParameterFieldCount * 4;

struct ParameterBlock {
    int32_t Field1 = 0;
    int32_t Field2 = 0;
    int32_t Field3 = 0;
    int32_t Field4 = 50;
    int32_t LanguageSetting = 0;   // 0 Polish, 1 English
    int32_t AccelerationShown = 1; // non-zero: the altitude-change curve is shown
    int32_t Field7 = 350;
    int32_t Field8 = 250;
    int32_t Field9 = 8;
    int32_t Field10 = 12;
    int32_t AltitudeFormula = 1; // non-zero: difference of standard-atmosphere altitudes; 0: pressure ratio

    std::array<uint8_t, kParameterFileSize> ToBytes() const;
    // Lays `bytes` over the start of the block, as a short file does: the fields (or the low bytes of the
    // field) it covers change, the rest keep their values; bytes beyond the block are ignored.
    void Overlay(std::span<const uint8_t> bytes);

    bool operator==(const ParameterBlock&) const = default;
};

} // namespace alt::files
