#pragma once
// An altitude series from any logger: one altitude in metres per line (the CSV export's format, '.' or
// ',' as decimal mark), blank lines skipped. Read in pieces, so that neither a huge file nor endless
// standard input can take more memory than the values allowed.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace alt::files {

inline constexpr std::size_t kMaxSeriesValues = 10'000'000;
inline constexpr double kMaxSeriesMetres = 100'000.0; // in either direction
// A line this long holds no altitude; reading it stops there.
inline constexpr std::size_t kMaxSeriesLineBytes = 4096;
// How much of a bad line is shown back.
inline constexpr std::size_t kEchoCharacters = 80;

enum class SeriesProblem {
    None,
    CannotOpen,
    NotRegularFile,
    BadLine,    // `line` and `echo` tell which
    OutOfRange, // a value beyond kMaxSeriesMetres; `line` and `echo` tell which
    TooLong,    // more than kMaxSeriesValues values
    Empty,      // no value at all
};

struct SeriesFile {
    SeriesProblem problem = SeriesProblem::None;
    std::size_t line = 0; // 1-based number of the bad line
    std::string echo;     // the bad line, at most kEchoCharacters characters ("..." marks a cut)
    std::vector<int32_t> centimetres;
};

// Reads the series of `path` ("-": standard input).
SeriesFile ReadSeriesFile(const std::string& path, std::size_t maxValues = kMaxSeriesValues);

// At most `characters` UTF-8 characters of `text`, "..." appended when anything was cut.
std::string CutForEcho(const std::string& text, std::size_t characters = kEchoCharacters);

} // namespace alt::files
