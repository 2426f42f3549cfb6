#pragma once
// One table of names per enum, and the compiler as its guard. An enum that is written to a file, shown
// or read from the command line names its values in one constexpr function beside it, a switch over
// every value with no default:
//
//     constexpr std::string_view NameOf(ScoringRule rule) {
//         switch (rule) {
//         case ScoringRule::Best: return "best";
//         ...
//         }
//         return {};
//     }
//
// so that a value added to the enum without its name fails to build (-Wswitch, an error in CI). Its
// values must run from 0 without a gap; the readers, the writers and the dialogs' lists all come from
// that one function through the helpers below.
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace alt {

// How many values the name function names, counting from 0 up to the first it does not name.
template <class E, std::string_view (*Name)(E)> constexpr std::size_t EnumCount() {
    std::size_t count = 0;
    while (count < 256 && !Name(static_cast<E>(count)).empty())
        ++count;
    return count;
}

// Every value, in the enum's order (the order a dialog lists them).
template <class E, std::string_view (*Name)(E)> constexpr std::array<E, EnumCount<E, Name>()> EnumValues() {
    std::array<E, EnumCount<E, Name>()> values{};
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = static_cast<E>(i);
    return values;
}

// The value `name` names; nothing for a name no value has.
template <class E, std::string_view (*Name)(E)> constexpr std::optional<E> EnumNamed(std::string_view name) {
    for (const E value : EnumValues<E, Name>())
        if (Name(value) == name) return value;
    return std::nullopt;
}

// The value a dialog's list index stands for; nothing outside the list.
template <class E, std::string_view (*Name)(E)> constexpr std::optional<E> EnumAt(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= EnumCount<E, Name>()) return std::nullopt;
    return static_cast<E>(index);
}

} // namespace alt
