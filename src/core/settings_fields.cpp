/*
 * Keeps the names of the settings fields in one constant table and answers lookups in both
 * directions. From field to names it indexes the table directly; from name to field it searches
 * row by row. The direct lookup relies on the row order, which is checked at compile time.
 */
#include "core/settings_fields.h"

#include <array>

namespace alt {

namespace {
using F = SettingsField;
constexpr std::array<SettingsFieldNames, kSettingsFieldCount> kFields = {{
    {F::E_Poziom, "E_Poziom", "trigger-level", false},
    {F::E_Kal_Temp, "E_Kal_Temp", "temperature", true},
    {F::E_NrZaw, "E_NrZaw", "competitor", false},
    {F::E_CzasOp, "E_CzasOp", "delay", false},
    {F::E_NrSer, "E_NrSer", "serial-number", true},
    {F::Edit_Wersja, "Edit_Wersja", "firmware", true},
    {F::E_Wyzwalanie_Zapalnika, "E_Wyzwalanie_Zapalnika", "igniter", false},
    {F::E_Dether_Timer, "E_Dether_Timer", "dethermaliser", false},
    {F::E_Staging_Timer, "E_Staging_Timer", "staging", false},
    {F::E_Wyzwalanie_Zapalnika_Q2B, "E_Wyzwalanie_Zapalnika_Q2B", "q2b-igniter-time", false},
    {F::E_Poziom_Zapalnika_Q2B, "E_Poziom_Zapalnika_Q2B", "q2b-igniter-level", false},
    {F::E_Wyzwalanie_Zapalnika_HX, "E_Wyzwalanie_Zapalnika_HX", "hx-igniter-percent", false},
    {F::E_Poziom_Zapalnika_HX, "E_Poziom_Zapalnika_HX", "hx-igniter-level", false},
}};

// A forgotten last row is caught too: it would be zero-filled, and its field value 0 differs from
// its index 12.
constexpr bool InEnumerationOrder() {
    for (std::size_t i = 0; i < kFields.size(); ++i)
        if (static_cast<std::size_t>(kFields[i].field) != i) return false;
    return true;
}
static_assert(InEnumerationOrder(), "the field table follows the enumeration");
} // namespace

std::span<const SettingsFieldNames> SettingsFieldTable() {
    return kFields;
}

// No range check: the value must be one of the enumerators.
const SettingsFieldNames& NamesOf(SettingsField field) {
    return kFields[static_cast<std::size_t>(field)];
}

const char* FieldName(SettingsField field) {
    return NamesOf(field).control;
}

// Compares exactly, including case, and does not accept the English names.
std::optional<SettingsField> FieldByName(std::string_view controlName) {
    for (const SettingsFieldNames& names : kFields)
        if (controlName == names.control) return names.field;
    return std::nullopt;
}

// "igniter" and "E_Wyzwalanie_Zapalnika" both give the same field; an unknown name gives nullopt.
std::optional<SettingsField> FieldByAnyName(std::string_view name) {
    for (const SettingsFieldNames& names : kFields)
        if (name == names.control || name == names.english) return names.field;
    return std::nullopt;
}

} // namespace alt
