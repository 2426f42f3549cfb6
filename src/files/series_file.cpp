#include "files/series_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <locale>
#include <sstream>
#include <string_view>

#include "core/numeric.h"
#include "files/checked_file.h"

namespace alt::files {

namespace {

constexpr std::size_t kChunkBytes = 1 << 16;

// A line's altitude as the C locale's stream extraction reads it, the whole line consumed.
bool ParseMetresSlowly(const std::string& value, double& metres) {
    std::istringstream parse(value);
    parse.imbue(std::locale::classic());
    return (parse >> metres) && parse.eof();
}

// The common line, a plain decimal number, without a stream; anything else (a sign '+', a value out of
// range, stray characters) goes the stream's way, so both read the same lines the same.
bool ParseMetres(std::string& value, double& metres) {
    for (char& c : value)
        if (c == ',') c = '.';
    const char first = value[0];
    if ((first >= '0' && first <= '9') || first == '-' || first == '.') {
        const char* end = value.data() + value.size();
        const auto [stop, error] = std::from_chars(value.data(), end, metres, std::chars_format::fixed);
        if (error == std::errc() && stop == end && std::isfinite(metres)) return true;
    }
    return ParseMetresSlowly(value, metres);
}

class SeriesParser {
  public:
    SeriesParser(SeriesFile& result, std::size_t maxValues) : result_(result), maxValues_(maxValues) {}

    // One line without its line feed; false once the series is refused.
    bool Line(std::string_view line) {
        ++number_;
        if (line.size() > kMaxSeriesLineBytes) return Refuse(SeriesProblem::BadLine, line);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.remove_suffix(1);
        const std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string_view::npos) return true;
        value_.assign(line.substr(start));
        double metres = 0;
        if (!ParseMetres(value_, metres)) return Refuse(SeriesProblem::BadLine, line);
        if (!(std::fabs(metres) <= kMaxSeriesMetres)) return Refuse(SeriesProblem::OutOfRange, line);
        if (result_.centimetres.size() >= maxValues_) {
            result_.problem = SeriesProblem::TooLong;
            return false;
        }
        result_.centimetres.push_back(TruncToInt32(std::round(metres * 100.0)));
        return true;
    }

  private:
    bool Refuse(SeriesProblem problem, std::string_view line) {
        result_.problem = problem;
        result_.line = number_;
        result_.echo = CutForEcho(std::string(line));
        return false;
    }

    SeriesFile& result_;
    std::size_t maxValues_;
    std::size_t number_ = 0;
    std::string value_;
};

bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

std::string CutForEcho(const std::string& text, std::size_t characters) {
    std::size_t at = 0;
    for (std::size_t counted = 0; at < text.size() && counted < characters; ++counted) {
        // A character takes at most four bytes, also in text that is no valid UTF-8.
        const std::size_t last = std::min(text.size(), at + 4);
        ++at;
        while (at < last && IsContinuationByte(text[at]))
            ++at;
    }
    if (at >= text.size()) return text;
    return text.substr(0, at) + "...";
}

SeriesFile ReadSeriesFile(const std::string& path, std::size_t maxValues) {
    SeriesFile result;
    InputFile input(path);
    if (input.Opened() != FileOutcome::Done) {
        result.problem = input.Opened() == FileOutcome::NotRegularFile ? SeriesProblem::NotRegularFile
                                                                       : SeriesProblem::CannotOpen;
        return result;
    }
    SeriesParser parser(result, maxValues);
    std::string pending; // the start of a line whose end has not been read yet
    std::string chunk(kChunkBytes, '\0');
    for (;;) {
        const std::ptrdiff_t n = input.Read(chunk.data(), chunk.size());
        if (n < 0) {
            result.problem = SeriesProblem::CannotOpen;
            return result;
        }
        if (n == 0) break;
        pending.append(chunk.data(), static_cast<std::size_t>(n));
        std::size_t at = 0;
        for (std::size_t end; (end = pending.find('\n', at)) != std::string::npos; at = end + 1) {
            if (!parser.Line(std::string_view(pending).substr(at, end - at))) return result;
        }
        pending.erase(0, at);
        // A line that never ends is refused as soon as it is too long to be an altitude.
        if (pending.size() > kMaxSeriesLineBytes && !parser.Line(pending)) return result;
    }
    if (!pending.empty() && !parser.Line(pending)) return result;
    if (result.centimetres.empty()) result.problem = SeriesProblem::Empty;
    return result;
}

} // namespace alt::files
