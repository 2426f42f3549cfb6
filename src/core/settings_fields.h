#pragma once
// The settings dialog's edit fields: each by its control name and by the English name the command line
// also takes, in one table. The two lists are named here too.
#include <optional>
#include <span>
#include <string_view>

namespace alt {

enum class SettingsField {
    E_Poziom,                   // trigger level, m
    E_Kal_Temp,                 // temperature, read-only
    E_NrZaw,                    // competitor number
    E_CzasOp,                   // delay, s
    E_NrSer,                    // serial number, read-only
    Edit_Wersja,                // firmware version, read-only
    E_Wyzwalanie_Zapalnika,     // Brakkor igniter, % of peak altitude
    E_Dether_Timer,             // Brakkor dethermaliser, s
    E_Staging_Timer,            // Brakkor staging, s with one decimal
    E_Wyzwalanie_Zapalnika_Q2B, // Q2B time to fire the igniter
    E_Poziom_Zapalnika_Q2B,     // Q2B minimum firing level, m
    E_Wyzwalanie_Zapalnika_HX,  // HX igniter firing %
    E_Poziom_Zapalnika_HX,      // HX minimum firing level, m
};
inline constexpr int kSettingsFieldCount = 13;

struct SettingsFieldNames {
    SettingsField field;
    const char* control; // the dialog's control name, as files and the printed settings give it
    const char* english; // the command line's other name for it
    bool readOnly;
};

// Every field, in the order of the enumeration.
std::span<const SettingsFieldNames> SettingsFieldTable();
const SettingsFieldNames& NamesOf(SettingsField field);

const char* FieldName(SettingsField field); // the control name
std::optional<SettingsField> FieldByName(std::string_view controlName);
// By control name or English name.
std::optional<SettingsField> FieldByAnyName(std::string_view name);

// The sampling-rate list and the manual-zeroing list.
struct SettingsListNames {
    const char* control;
    const char* english;
};
inline constexpr SettingsListNames kSamplingList{"ComboBox_ImPomiarow", "sampling"};
inline constexpr SettingsListNames kZeroingList{"ComboB_Zer", "zeroing"};

} // namespace alt
