/*
 * Reads JSON text into a tree of Value objects and appends strings and numbers to JSON being
 * written. Parse hands the text to a Parser, whose one position moves forward through recursive
 * calls: ParseValue looks at the next character and goes on to a string, object, array, word or
 * number. A failure anywhere makes the whole parse give nothing, so a half-filled Value never gets
 * out. Strings written by AppendString read back as the same bytes through ParseString.
 */
#include "contest/json_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace alt::contest::json {

namespace {

// Bounds the recursion of ParseValue, so deeply nested text is refused instead of using up the
// stack. The outermost value has depth 0: a value inside 64 arrays still reads, inside 65 it does
// not.
constexpr int kMaxNesting = 64;

// Expects a code point up to 0x10FFFF that is no surrogate, which ParseString ensures. Example:
// 0x142 takes the two-byte form, 0xC0 | 5 and 0x80 | 2, giving C5 82.
void AppendUtf8(std::string& out, uint32_t code) {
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
}

class Parser {
  public:
    explicit Parser(std::string_view text) : text_(text) {}

    std::optional<Value> Whole() {
        Value value;
        if (!ParseValue(value, 0)) return std::nullopt;
        SkipBlanks();
        // Text left after the value, as in "1 2", refuses the whole.
        if (at_ != text_.size()) return std::nullopt;
        return value;
    }

  private:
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
    // Skips no blanks, so the second half of a surrogate pair must follow the first directly.
    bool TakeWord(std::string_view word) {
        if (text_.substr(at_, word.size()) != word) return false;
        at_ += word.size();
        return true;
    }

    std::optional<uint32_t> Hex4() {
        if (at_ + 4 > text_.size()) return std::nullopt;
        uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            const char h = text_[at_ + i];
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

    bool ParseString(std::string& out) {
        SkipBlanks();
        if (at_ >= text_.size() || text_[at_] != '"') return false;
        ++at_;
        while (at_ < text_.size()) {
            const char c = text_[at_++];
            if (c == '"') return true;
            // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative
            // and be refused as control characters.
            if (static_cast<unsigned char>(c) < 0x20) return false;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (at_ >= text_.size()) return false;
            const char e = text_[at_++];
            switch (e) {
            case '"':
            case '\\':
            case '/':
                out += e;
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
            case 'u': {
                auto code = Hex4();
                // A low surrogate may not come first, and a high one needs a low one after it.
                // Example: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                if (!code || (*code >= 0xDC00 && *code <= 0xDFFF)) return false;
                if (*code >= 0xD800 && *code <= 0xDBFF) {
                    if (!TakeWord("\\u")) return false;
                    const auto low = Hex4();
                    if (!low || *low < 0xDC00 || *low > 0xDFFF) return false;
                    code = 0x10000 + ((*code - 0xD800) << 10) + (*low - 0xDC00);
                }
                AppendUtf8(out, *code);
                break;
            }
            default:
                return false;
            }
        }
        return false;
    }

    bool ParseNumber(Value& value) {
        const std::size_t start = at_;
        while (at_ < text_.size() &&
               std::string_view("+-0123456789.eE").find(text_[at_]) != std::string_view::npos)
            ++at_;
        const std::string_view word = text_.substr(start, at_ - start);
        if (word.empty() || word[0] == '+') return false;
        // from_chars must use up the whole run of number characters: for "1-2" it stops after the
        // 1 and the text is refused, and 1e999 is refused as out of range.
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value.number);
        if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value.number))
            return false;
        value.kind = Value::Kind::Number;
        return true;
    }

    bool ParseValue(Value& value, int depth) {
        if (depth > kMaxNesting) return false;
        SkipBlanks();
        if (at_ >= text_.size()) return false;
        const char c = text_[at_];
        if (c == '"') {
            value.kind = Value::Kind::String;
            return ParseString(value.text);
        }
        if (c == '{') {
            ++at_;
            value.kind = Value::Kind::Object;
            if (Take('}')) return true;
            do {
                std::string key;
                Value member;
                // A comma must be followed by another key, so {"a":1,} fails when ParseString
                // meets the brace. Repeated keys are all kept, in order.
                if (!ParseString(key) || !Take(':') || !ParseValue(member, depth + 1)) return false;
                value.members.push_back(Member{std::move(key), std::move(member)});
            } while (Take(','));
            return Take('}');
        }
        if (c == '[') {
            ++at_;
            value.kind = Value::Kind::Array;
            if (Take(']')) return true;
            do {
                Value item;
                if (!ParseValue(item, depth + 1)) return false;
                value.items.push_back(std::move(item));
            } while (Take(','));
            return Take(']');
        }
        // Only the letters are matched; for "truex" the x stays behind and the caller refuses it.
        if (TakeWord("true")) {
            value.kind = Value::Kind::Bool;
            value.boolean = true;
            return true;
        }
        if (TakeWord("false")) {
            value.kind = Value::Kind::Bool;
            return true;
        }
        if (TakeWord("null")) return true;
        return ParseNumber(value);
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

} // namespace

void AppendString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            out += "\\u00";
            out += kHex[u >> 4];
            out += kHex[u & 0xF];
        } else {
            out += c;
        }
    }
    out += '"';
}

void AppendNumber(std::string& out, double value) {
    // JSON has no notation for infinity or NaN.
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

const Value* Value::Find(std::string_view key) const {
    if (kind != Kind::Object) return nullptr;
    // With a repeated key the first member wins.
    for (const auto& [name, member] : members)
        if (name == key) return &member;
    return nullptr;
}

std::optional<long long> Value::Whole(long long lowest, long long highest) const {
    // Whole by value, not by spelling: 3.0 and 3e0 give 3, while 2.5 gives nothing.
    if (kind != Kind::Number || number != std::floor(number) || number < static_cast<double>(lowest) ||
        number > static_cast<double>(highest))
        return std::nullopt;
    return static_cast<long long>(number);
}

std::optional<Value> Parse(std::string_view text) {
    return Parser(text).Whole();
}

} // namespace alt::contest::json
