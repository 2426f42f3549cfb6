/*
 * Turns a cell's value into the text CSV writes and into the value the window sorts by. Both
 * functions visit the CellValue variant with one lambda for each alternative, so a new alternative
 * needs a branch in both.
 */
#include "contest/columns.h"

#include "core/format.h"

namespace alt::contest {

namespace {

// Below any height an altimeter records, so that a row without one sorts first.
constexpr double kMissingSortValue = -1e9;

// Joins several lambdas into one object whose call operators overload each other, so that
// std::visit picks the branch by the type held.
template <class... F> struct Overloaded : F... { using F::operator()...; };
template <class... F> Overloaded(F...) -> Overloaded<F...>;

} // namespace

std::string CellText(const CellValue& value) {
    return std::visit(
        Overloaded{
            [](std::monostate) { return std::string(); },
            [](long long whole) { return std::to_string(whole); },
            [](const Height& h) { return h.metres ? FormatOneDecimal(*h.metres) : std::string(); },
            [](const std::string& text) { return text; },
            [](bool yes) { return std::string(yes ? "true" : "false"); },
            [](const Codes& codes) {
                // Codes are joined by single blanks with none in front: "a" and "b" give "a b",
                // and an empty list gives empty text.
                std::string text;
                for (const auto& code : codes.list)
                    text += (text.empty() ? "" : " ") + code;
                return text;
            },
        },
        value);
}

// Text and codes come back as strings, so the result can hold text even for a column sorted by
// number.
SortValue NumberSortValue(const CellValue& value) {
    return std::visit(Overloaded{
                          [](std::monostate) { return SortValue(kMissingSortValue); },
                          [](long long whole) { return SortValue(static_cast<double>(whole)); },
                          [](const Height& h) { return SortValue(h.metres.value_or(kMissingSortValue)); },
                          [](const std::string& text) { return SortValue(text); },
                          [](bool yes) { return SortValue(yes ? 1.0 : 0.0); },
                          [&value](const Codes&) { return SortValue(CellText(value)); },
                      },
                      value);
}

} // namespace alt::contest
