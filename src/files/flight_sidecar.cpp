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

    // A string; escapes other than \uXXXX are decoded, \uXXXX is kept as written (only hex digests
    // and names are read as strings here).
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
                if (at_ + 4 >= text_.size()) return std::nullopt;
                out += "\\u";
                out += text_.substr(at_ + 1, 4);
                at_ += 4;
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
