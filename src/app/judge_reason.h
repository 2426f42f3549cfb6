#pragma once
// The reason a judge gives with every change of a contest (--reason TEXT): required, one line or two.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/language.h"
#include "core/texts.h"
#include "files/flight_sidecar.h"

namespace alt::cli {

inline constexpr TextPair kNoReason{"Podaj powód zmiany: --reason TEKST.",
                                    "Give the reason for the change: --reason TEXT."};
inline constexpr TextPair kReasonTooLong{"Powód może mieć najwyżej 1000 bajtów.",
                                         "The reason may be at most 1000 bytes long."};
inline constexpr TextPair kReasonControl{"Powód nie może zawierać znaków sterujących ani końców wierszy.",
                                         "The reason may hold no control characters or line breaks."};

inline constexpr TextPair kReasonNotUtf8{"--reason: tekst nie jest poprawnym UTF-8.",
                                         "--reason: the text is not valid UTF-8."};

// True when `text` is well-formed UTF-8 (no stray, cut or overlong sequences, no surrogates).
inline bool IsUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        uint32_t code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            length = 2, code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3, code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4, code = c & 0x07;
        } else {
            return false;
        }
        if (i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        const uint32_t lowest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
        if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

// What is wrong with the reason given, in words; nothing when it will do.
inline std::optional<std::string> ReasonProblem(const std::optional<std::string>& reason, Language language) {
    if (!reason || reason->find_first_not_of(" \t") == std::string::npos) return Tr(kNoReason, language);
    if (reason->size() > files::kLongestReason) return Tr(kReasonTooLong, language);
    // Stored as it is typed: bytes that are no text would become U+FFFD without a word.
    if (!IsUtf8(*reason)) return Tr(kReasonNotUtf8, language);
    for (const unsigned char c : *reason)
        if (c < 0x20 || c == 0x7f) return Tr(kReasonControl, language);
    return std::nullopt;
}

} // namespace alt::cli
