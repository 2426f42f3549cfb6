#include "files/flight_sidecar.h"

#include <charconv>
#include <cmath>

#include "core/sha256.h"
#include "files/measurement_file.h"

namespace alt::files {

namespace {

constexpr std::string_view kFormat = "altimetr-flight-sidecar";
constexpr int kMaxNesting = 64;

// A reader for one flat JSON object: the known keys are decoded, every other value is kept as the text
// it was written with.
class Reader {
  public:
    explicit Reader(std::string_view text) : text_(text) {}

    void SkipBlanks() {
        while (at_ < text_.size() &&
               (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r'))
            ++at_;
    }
    bool Take(char c) {
        SkipBlanks();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    bool AtEnd() {
        SkipBlanks();
        return at_ == text_.size();
    }

    // A string with its escapes decoded (\uXXXX, surrogate pairs included, into UTF-8).
    std::optional<std::string> String() {
        SkipBlanks();
        if (at_ >= text_.size() || text_[at_] != '"') return std::nullopt;
        std::string out;
        for (++at_; at_ < text_.size(); ++at_) {
            const char c = text_[at_];
            if (c == '"') {
                ++at_;
                return out;
            }
            if (static_cast<unsigned char>(c) < 0x20) return std::nullopt;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (++at_ >= text_.size()) return std::nullopt;
            switch (text_[at_]) {
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            case '/':
                out += '/';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u':
                if (!CodePoint(out)) return std::nullopt;
                break;
            default:
                return std::nullopt;
            }
        }
        return std::nullopt;
    }

    // Any value, returned as the exact text it occupies.
    std::optional<std::string_view> RawValue() {
        SkipBlanks();
        const std::size_t start = at_;
        if (!SkipValue(0)) return std::nullopt;
        return text_.substr(start, at_ - start);
    }

  private:
    // Four hex digits after "\u" (at_ on the 'u'); at_ ends on the last digit.
    std::optional<uint32_t> Hex4() {
        if (at_ + 4 >= text_.size()) return std::nullopt;
        uint32_t value = 0;
        for (int i = 1; i <= 4; ++i) {
            const char h = text_[at_ + static_cast<std::size_t>(i)];
            const int digit = h >= '0' && h <= '9'   ? h - '0'
                              : h >= 'a' && h <= 'f' ? h - 'a' + 10
                              : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                                     : -1;
            if (digit < 0) return std::nullopt;
            value = value * 16 + static_cast<uint32_t>(digit);
        }
        at_ += 4;
        return value;
    }

    // A \uXXXX escape, or a pair of them for a character beyond the first plane, appended as UTF-8.
    bool CodePoint(std::string& out) {
        auto unit = Hex4();
        if (!unit) return false;
        uint32_t code = *unit;
        if (code >= 0xDC00 && code <= 0xDFFF) return false;
        if (code >= 0xD800 && code <= 0xDBFF) {
            if (at_ + 2 >= text_.size() || text_[at_ + 1] != '\\' || text_[at_ + 2] != 'u') return false;
            at_ += 2;
            const auto low = Hex4();
            if (!low || *low < 0xDC00 || *low > 0xDFFF) return false;
            code = 0x10000 + ((code - 0xD800) << 10) + (*low - 0xDC00);
        }
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
        return true;
    }

    bool SkipValue(int depth) {
        if (depth > kMaxNesting) return false;
        SkipBlanks();
        if (at_ >= text_.size()) return false;
        const char c = text_[at_];
        if (c == '"') return String().has_value();
        if (c == '{' || c == '[') {
            const char close = c == '{' ? '}' : ']';
            ++at_;
            if (Take(close)) return true;
            do {
                if (c == '{' && (!String() || !Take(':'))) return false;
                if (!SkipValue(depth + 1)) return false;
            } while (Take(','));
            return Take(close);
        }
        const std::size_t start = at_;
        while (at_ < text_.size() &&
               std::string_view("+-0123456789.eEtruefalsn").find(text_[at_]) != std::string_view::npos)
            ++at_;
        const std::string_view word = text_.substr(start, at_ - start);
        if (word == "true" || word == "false" || word == "null") return true;
        double number = 0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
        return !word.empty() && error == std::errc() && end == word.data() + word.size();
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

void WriteString(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\u00";
            out += kHex[(c >> 4) & 0xF];
            out += kHex[c & 0xF];
        } else {
            out += c;
        }
    }
    out += '"';
}

std::optional<int> WholeDegrees(std::string_view raw) {
    if (raw == "null") return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(raw.data(), raw.data() + raw.size(), value);
    // The window takes whole degrees from -60 to 60; anything else was not written by it.
    if (error != std::errc() || end != raw.data() + raw.size() || value < -60 || value > 60)
        return std::nullopt;
    return value;
}

std::optional<int> Round(std::string_view raw) {
    int value = 0;
    const auto [end, error] = std::from_chars(raw.data(), raw.data() + raw.size(), value);
    if (error != std::errc() || end != raw.data() + raw.size() || value < 0 || value > kLargestSidecarRound)
        return std::nullopt;
    return value;
}

} // namespace

std::string SidecarPath(const std::string& flightPath) {
    return flightPath + ".json";
}

std::string SidecarText(const FlightSidecar& sidecar) {
    std::string out = "{\n  \"format\": ";
    WriteString(out, kFormat);
    out += ",\n  \"version\": 1,\n  \"image_sha256\": ";
    WriteString(out, sidecar.imageSha256);
    out += ",\n  \"temperature_c\": ";
    out += sidecar.temperature ? std::to_string(*sidecar.temperature) : "null";
    out += ",\n  \"filtered\": ";
    out += sidecar.filtered ? "true" : "false";
    // The contest keys only where a contest set them, so that other flights' sidecars stay as they were.
    if (sidecar.round) {
        out += ",\n  \"round\": ";
        out += std::to_string(*sidecar.round);
    }
    if (sidecar.voided || !sidecar.voidReason.empty()) {
        out += ",\n  \"void\": ";
        out += sidecar.voided ? "true" : "false";
        out += ",\n  \"void_reason\": ";
        WriteString(out, sidecar.voidReason);
    }
    for (const auto& [key, value] : sidecar.otherKeys) {
        out += ",\n  ";
        WriteString(out, key);
        out += ": ";
        out += value;
    }
    out += "\n}\n";
    return out;
}

std::optional<FlightSidecar> ParseSidecar(std::string_view text) {
    Reader reader(text);
    if (!reader.Take('{')) return std::nullopt;
    FlightSidecar sidecar;
    bool rightFormat = false;
    if (!reader.Take('}')) {
        do {
            const auto key = reader.String();
            if (!key || !reader.Take(':')) return std::nullopt;
            const auto raw = reader.RawValue();
            if (!raw) return std::nullopt;
            if (*key == "format") {
                rightFormat = *raw == "\"" + std::string(kFormat) + "\"";
            } else if (*key == "image_sha256") {
                Reader value(*raw);
                const auto digest = value.String();
                if (!digest) return std::nullopt;
                sidecar.imageSha256 = *digest;
            } else if (*key == "temperature_c") {
                sidecar.temperature = WholeDegrees(*raw);
            } else if (*key == "filtered") {
                sidecar.filtered = *raw == "true";
            } else if (*key == "round") {
                sidecar.round = Round(*raw);
            } else if (*key == "void") {
                sidecar.voided = *raw == "true";
            } else if (*key == "void_reason") {
                Reader value(*raw);
                sidecar.voidReason = value.String().value_or(std::string());
            } else if (*key != "version") {
                sidecar.otherKeys.emplace_back(*key, std::string(*raw));
            }
        } while (reader.Take(','));
        if (!reader.Take('}')) return std::nullopt;
    }
    if (!reader.AtEnd() || !rightFormat) return std::nullopt;
    return sidecar;
}

namespace {

std::optional<FlightSidecar> ReadSidecarFile(const std::string& flightPath) {
    std::vector<uint8_t> bytes;
    if (!ReadFileBytes(SidecarPath(flightPath), static_cast<int>(kMaxSidecarBytes), bytes))
        return std::nullopt;
    return ParseSidecar(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

} // namespace

std::optional<FlightSidecar> ReadSidecarFor(const std::string& flightPath, std::span<const uint8_t> image) {
    auto sidecar = ReadSidecarFile(flightPath);
    if (!sidecar || sidecar->imageSha256 != Sha256Hex(image)) return std::nullopt;
    return sidecar;
}

bool WriteSidecarFor(const std::string& flightPath, std::span<const uint8_t> image,
                     const FlightSidecar& values) {
    FlightSidecar sidecar = values;
    sidecar.imageSha256 = Sha256Hex(image);
    // Read again just before writing: another window may have added its keys meanwhile. Keys of a
    // sidecar made for other bytes belonged to the flight this file held before, and go.
    const auto existing = ReadSidecarFile(flightPath);
    if (existing && existing->imageSha256 == sidecar.imageSha256) {
        for (const auto& kept : existing->otherKeys) {
            bool overridden = false;
            for (const auto& own : sidecar.otherKeys)
                overridden = overridden || own.first == kept.first;
            if (!overridden) sidecar.otherKeys.push_back(kept);
        }
    }
    const std::string text = SidecarText(sidecar);
    return WriteFileAtomically(SidecarPath(flightPath),
                               {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

} // namespace alt::files
