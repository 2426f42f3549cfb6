#pragma once
// The measurement file: the flight image byte for byte. Reading and writing it; what a load does
// with the image is the command's.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace alt::files {

// A file is read up to the size of the receive buffer, so that a downloaded flight loads back whole.
inline constexpr int kMaxMeasurementFileBytes = 140000;

// The text after the last '/' or '\', or the whole name without one.
std::string FileNameOnly(const std::string& path);

// Reads at most `limit` bytes; false when the file cannot be opened or read or is no regular file.
[[nodiscard]] bool ReadFileBytes(const std::string& path, int limit, std::vector<uint8_t>& bytes);
// ReplaceFile of checked_file.h: the file is replaced whole, or left as it was.
[[nodiscard]] bool WriteFileAtomically(const std::string& path, std::span<const uint8_t> data);

// Makes the image the bytes of a file (at most kMaxMeasurementFileBytes) and one zero byte behind
// them, so that a short file never shows bytes of the flight before it. Returns the file's length.
int32_t PlaceFileImage(std::span<const uint8_t> bytes, std::vector<uint8_t>& image);

} // namespace alt::files
