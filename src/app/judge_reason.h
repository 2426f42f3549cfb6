#pragma once
// The reason a judge gives with every change of a contest (--reason TEXT): required, one line or two.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/language.h"
#include "core/texts.h"
#include "core/utf8.h"
#include "files/flight_sidecar.h"

namespace alt::cli {

inline constexpr TextPair kNoReason{TextId::JudgeReasonNoReason};
inline constexpr TextPair kReasonTooLong{TextId::JudgeReasonReasonTooLong};
inline constexpr TextPair kReasonControl{TextId::JudgeReasonReasonControl};

inline constexpr TextPair kReasonNotUtf8{TextId::JudgeReasonReasonNotUtf8};

// What is wrong with the reason given, in words; nothing when it will do.
inline std::optional<std::string> ReasonProblem(const std::optional<std::string>& reason, Language language) {
    if (!reason || reason->find_first_not_of(" \t") == std::string::npos) return Tr(kNoReason, language);
    if (reason->size() > files::kLongestReason) return Tr(kReasonTooLong, language);
    // Stored as it is typed: bytes that are no text would become U+FFFD without a word.
    if (!IsValidUtf8(*reason)) return Tr(kReasonNotUtf8, language);
    for (const unsigned char c : *reason)
        if (c < 0x20 || c == 0x7f) return Tr(kReasonControl, language);
    return std::nullopt;
}

} // namespace alt::cli
