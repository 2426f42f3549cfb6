#pragma once
// The measurement file: the flight image byte for byte. Loading it as the current flight or as the
// comparison flight, saving the current flight.
#include <cstdint>
#include <string>
#include <vector>

namespace alt {
struct ProgramState;
class Prompts;
} // namespace alt

namespace alt::files {

// A file is read up to the size of the receive buffer, so that a downloaded flight loads back whole.
inline constexpr int kMaxMeasurementFileBytes = 140000;

// The text after the last '/' or '\', or the whole name without one.
std::string FileNameOnly(const std::string& path);

// Reads at most `limit` bytes; false with a message (both languages, picked by the caller's
// language) when the file cannot be opened.
bool ReadFileBytes(const std::string& path, int limit, std::vector<uint8_t>& bytes);
// Writes through a temporary file and a rename, so a file is never left half-written.
bool WriteFileAtomically(const std::string& path, const uint8_t* data, std::size_t size);

enum class LoadOutcome { Loaded, TooShort };

// The load as the current flight, on bytes already read (steps after the file was opened): group
// caption, chart reset, header, sampling text, DataWordCount, capture and series.
LoadOutcome LoadMeasurementImage(ProgramState& state, const std::vector<uint8_t>& bytes,
                                 const std::string& displayName, Prompts& prompts);

// The load as the comparison flight.
LoadOutcome LoadCompareImage(ProgramState& state, const std::vector<uint8_t>& bytes,
                             const std::string& displayName, Prompts& prompts);

// The image the save writes: the current flight's own image with its own length.
std::vector<uint8_t> ImageToSave(ProgramState& state);

} // namespace alt::files
