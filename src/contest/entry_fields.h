#pragma once
// A journal entry's or a results standing's fields as the readers take them: a string that is missing or
// of another type reads as empty, a number that is not a whole one as none.
#include <optional>
#include <string>
#include <string_view>

#include "core/json.h"

namespace alt::contest {

inline std::string StringOf(const Json& object, std::string_view key) {
    const Json* value = Member(object, key);
    return value && value->is_string() ? value->get<std::string>() : std::string();
}

inline std::optional<long long> NumberOf(const Json& object, std::string_view key) {
    const Json* value = Member(object, key);
    if (!value || !value->is_number_integer()) return std::nullopt;
    return value->get<long long>();
}

} // namespace alt::contest
