/*
 * Walks byte strings one UTF-8 sequence at a time to check, repair or measure them. The checking
 * and repairing loops rely on Utf8SequenceLength, whose 0 marks a byte that starts nothing
 * well-formed, and each decides for itself whether to stop, skip or replace there. Utf8Width looks
 * at single bytes instead, so its count is one of characters only for well-formed text.
 */
#include "core/utf8.h"

#include <cstdint>

namespace alt {

std::size_t Utf8SequenceLength(std::string_view text, std::size_t at) {
    const auto lead = static_cast<uint8_t>(text[at]);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    uint8_t low = 0x80, high = 0xBF; // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // E0 9F BF would spell U+07FF, which fits in two bytes.
        if (lead == 0xE0) low = 0xA0;  // overlong
        if (lead == 0xED) high = 0x9F; // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;  // overlong
        if (lead == 0xF4) high = 0x8F; // past U+10FFFF
    } else {
        return 0; // a continuation byte, an overlong lead (C0, C1) or past U+10FFFF (F5 to FF)
    }
    // Must precede the reads below: a lone C5 at the end has one byte left of two and gives 0.
    if (text.size() - at < length) return 0;
    const auto second = static_cast<uint8_t>(text[at + 1]);
    if (second < low || second > high) return 0;
    for (std::size_t k = 2; k < length; ++k)
        if ((static_cast<uint8_t>(text[at + k]) & 0xC0) != 0x80) return 0;
    return length;
}

bool IsValidUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = Utf8SequenceLength(text, at);
        if (length == 0) return false;
        at += length;
    }
    return true;
}

bool HasUtf8Sequence(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = Utf8SequenceLength(text, at);
        if (length > 1) return true;
        // Moves one byte past a bad one, so B3 C5 82 still yields true from C5 82.
        at += length == 0 ? 1 : length;
    }
    return false;
}

std::string ValidUtf8(std::string_view text) {
    if (IsValidUtf8(text)) return std::string(text);
    std::string out;
    out.reserve(text.size() + 8);
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = Utf8SequenceLength(text, at);
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            // Skipping a single byte keeps what follows: E2 82 41 becomes two U+FFFD and "A".
            ++at;
        } else {
            out.append(text.substr(at, length));
            at += length;
        }
    }
    return out;
}

std::size_t Utf8Width(std::string_view text) {
    std::size_t width = 0;
    for (const char c : text)
        width += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return width;
}

} // namespace alt
