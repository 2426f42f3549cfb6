/*
 * Tells how the settings form differs from what the altimeter last sent, and words fields, ranges
 * and changes for messages. ChangesSinceRead goes through the fields that are written to the
 * altimeter, and OutstandingReplacements finds the values the rules put in during a read that
 * still stand. AllowedRange holds the limits; OutsideAllowedRange checks a text against them and
 * formats them, and DescribeReplacement borrows that formatted range. The form is only read here,
 * never changed.
 */
#include "config/settings_changes.h"

#include "config/number_text.h"
#include "core/texts.h"

namespace alt::config {

namespace {

// An index outside the list, such as -1, gives an empty text, as does an item of spaces alone.
// Only leading spaces are cut.
std::string ItemText(const ListView& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.items.size())) return {};
    const std::string& item = list.items[static_cast<std::size_t>(index)];
    const auto first = item.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : item.substr(first);
}

} // namespace

std::string FieldCaption(Field field, Language languageIndex) {
    const TextPair* pair = nullptr;
    switch (field) {
    case Field::E_Poziom:
        pair = &text::DlgTriggerLevel;
        break;
    case Field::E_Kal_Temp:
        pair = &text::DlgTemperature;
        break;
    case Field::E_NrZaw:
        pair = &caption::CompetitorNo;
        break;
    case Field::E_CzasOp:
        pair = &text::DlgDelay;
        break;
    case Field::E_NrSer:
        pair = &caption::SerialNo;
        break;
    case Field::Edit_Wersja:
        pair = &text::DlgSoftwareVersion;
        break;
    case Field::E_Wyzwalanie_Zapalnika:
        pair = &text::DlgIgniterHeight;
        break;
    case Field::E_Dether_Timer:
        pair = &text::DlgDethermalizer;
        break;
    case Field::E_Staging_Timer:
        pair = &text::DlgStaging;
        break;
    case Field::E_Wyzwalanie_Zapalnika_Q2B:
        pair = &text::CaptionIgniterTime;
        break;
    case Field::E_Poziom_Zapalnika_Q2B:
    case Field::E_Poziom_Zapalnika_HX:
        pair = &text::DlgMinLevel;
        break;
    case Field::E_Wyzwalanie_Zapalnika_HX:
        pair = &text::DlgFiringPercent;
        break;
    }
    // A new Field needs a case above, since `pair` starts as null and is used here without a
    // check.
    return pair->Pick(languageIndex);
}

std::vector<Field> WrittenFields(const ModelInfo& model) {
    std::vector<Field> fields = {Field::E_Poziom, Field::E_NrZaw, Field::E_CzasOp};
    for (const ModelSetting& setting : model.settings)
        fields.push_back(setting.field);
    // Frame 'E' carries the two timers on every model.
    fields.insert(fields.end(), {Field::E_Dether_Timer, Field::E_Staging_Timer});
    return fields;
}

std::vector<SettingChange> ChangesSinceRead(const SettingsForm& form) {
    const Language lang = form.LanguageIndex();
    const FormValues now = form.Values();
    // With nothing read yet, the form is compared with default values.
    const FormValues before = form.asRead.value_or(FormValues{});
    std::vector<SettingChange> changes;
    for (const Field field : WrittenFields(form.Device().Model())) {
        const auto i = static_cast<std::size_t>(field);
        // The altimeter holds what it sent, not the value the rules put in its place: writing that is a
        // change.
        std::string held = before.texts[i];
        // If the altimeter sent a delay of 700 and the rules made it 600, the field still counts
        // as changed, from 700 to 600, though the user touched nothing.
        for (const FieldReplacement& r : form.readReplacements)
            if (r.field == field) held = r.received;
        if (now.texts[i] != held)
            changes.push_back({FieldName(field), FieldCaption(field, lang), held, now.texts[i]});
    }
    // The lists are compared by index, and both texts are looked up in the items the form has now.
    if (now.sampling != before.sampling)
        changes.push_back({kSamplingListName, caption::Sampling.Pick(lang),
                           ItemText(form.ComboBox_ImPomiarow, before.sampling),
                           ItemText(form.ComboBox_ImPomiarow, now.sampling)});
    if (now.zeroing != before.zeroing)
        changes.push_back({kZeroingListName, text::DlgManualReset.Pick(lang),
                           ItemText(form.ComboB_Zer, before.zeroing),
                           ItemText(form.ComboB_Zer, now.zeroing)});
    return changes;
}

std::vector<FieldReplacement> OutstandingReplacements(const SettingsForm& form) {
    std::vector<FieldReplacement> outstanding;
    // Nothing is crossed off when the user edits a field: the entry drops out while the text
    // differs from `kept` and comes back if the same text is typed again.
    for (const FieldReplacement& r : form.readReplacements)
        if (form.Text(r.field) == r.kept) outstanding.push_back(r);
    return outstanding;
}

// These limits repeat the numbers in field_rules.cpp, so both must change together.
// E_Staging_Timer is in tenths: 5 to 100 means 0.5 to 10.0 seconds. The third value marks fields
// where 0 is accepted outside the range because it switches the function off.
std::optional<FieldRange> AllowedRange(Field field) {
    switch (field) {
    case Field::E_Poziom:
        return FieldRange{0, 200};
    case Field::E_NrZaw:
        return FieldRange{0, 9999};
    case Field::E_CzasOp:
        return FieldRange{10, 600};
    case Field::E_Wyzwalanie_Zapalnika:
        return FieldRange{10, 100, true};
    case Field::E_Dether_Timer:
        return FieldRange{10, 500, true};
    case Field::E_Staging_Timer:
        return FieldRange{5, 100, true};
    case Field::E_Wyzwalanie_Zapalnika_Q2B:
        return FieldRange{30, 400};
    case Field::E_Poziom_Zapalnika_HX:
        return FieldRange{0, 1000};
    // Read-only, or checked by the model's own rules.
    case Field::E_Kal_Temp:
    case Field::E_NrSer:
    case Field::Edit_Wersja:
    case Field::E_Poziom_Zapalnika_Q2B:
    case Field::E_Wyzwalanie_Zapalnika_HX:
        return std::nullopt;
    }
    return std::nullopt;
}

bool OutsideAllowedRange(Field field, const std::string& text, std::string& shown) {
    const std::optional<FieldRange> range = AllowedRange(field);
    if (!range || text.empty()) return false;
    const bool tenths = field == Field::E_Staging_Timer;
    const auto number = [&](uint32_t value) {
        return tenths ? FormatTenths(value, '.') : std::to_string(value);
    };
    // `shown` is filled before the value is checked, so the caller gets the range even when the
    // answer is false. For staging it reads "0, 0.5…10.0", and "0.3", which is 3 tenths, is
    // outside it.
    shown = (range->zeroSwitchesOff ? "0, " : "") + number(range->low) + "…" + number(range->high);
    if (tenths) {
        // A minus sign or anything else that is no number of seconds is for the rules to refuse.
        const std::optional<uint32_t> value = ParseTenths(text);
        return value && !(*value == 0 && range->zeroSwitchesOff) &&
               (*value < range->low || *value > range->high);
    }
    const std::optional<int32_t> value = ParseInteger(text);
    if (!value) return false;
    if (*value == 0 && range->zeroSwitchesOff) return false;
    // Widened to 64 bits so that a negative number stays negative: -5 is below a low limit of 0
    // and counts as outside.
    return *value < static_cast<int64_t>(range->low) || *value > static_cast<int64_t>(range->high);
}

std::string DescribeChange(const std::string& caption, const std::string& before, const std::string& after,
                           Language languageIndex) {
    const auto shown = [&](const std::string& value) {
        return value.empty() ? std::string(text::NoValue.Pick(languageIndex)) : value;
    };
    return caption + ": " + shown(before) + " → " + shown(after);
}

std::string DescribeReplacement(Field field, const std::string& given, const std::string& replacement,
                                Language languageIndex) {
    std::string caption = FieldCaption(field, languageIndex);
    std::string range;
    // Called only for the range text; the answer is ignored. The "0" stands in for any text that
    // is not empty, as an empty one would return before the range is filled in. A delay of 700
    // replaced by 600 reads as the caption, then " (10…600): 700 → 600".
    OutsideAllowedRange(field, "0", range);
    if (!range.empty()) caption += " (" + range + ")";
    return DescribeChange(caption, given, replacement, languageIndex);
}

} // namespace alt::config
