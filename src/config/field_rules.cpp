// The rules every settings field follows while it is typed in and when the focus leaves it. A rejected
// value is reported once and replaced at once by the empty text or the nearest limit.
#include "config/number_text.h"
#include "config/settings_form.h"

namespace alt::config {

void SettingsForm::ChangeRule(Field field) {
    if (Empty(field)) return;
    switch (field) {
    case Field::E_Poziom:
        WholeNumberRule(field, 200);
        break;
    case Field::E_Kal_Temp: {
        // Read-only: reported, never replaced. A negative temperature counts as too large too.
        const auto value = ParseInteger(Text(field));
        if (value && static_cast<uint32_t>(*value) > 70) Show(text::TooLarge, text::CaptionProblem);
        break;
    }
    case Field::E_NrZaw:
        WholeNumberRule(field, 9999);
        break;
    case Field::E_CzasOp:
        WholeNumberRule(field, 600);
        break;
    case Field::E_Wyzwalanie_Zapalnika:
        OnlyOneTimer(field);
        WholeNumberRule(field, 100);
        break;
    case Field::E_Dether_Timer:
        OnlyOneTimer(field);
        WholeNumberRule(field, 500);
        break;
    case Field::E_Staging_Timer:
        OnlyOneTimer(field);
        StagingChangeRule();
        break;
    case Field::E_Wyzwalanie_Zapalnika_Q2B:
    case Field::E_Poziom_Zapalnika_Q2B:
    case Field::E_Wyzwalanie_Zapalnika_HX:
        WholeNumberRule(field, std::nullopt);
        break;
    case Field::E_Poziom_Zapalnika_HX:
        WholeNumberRule(field, 1000);
        break;
    case Field::E_NrSer:
    case Field::Edit_Wersja:
        break;
    }
}

void SettingsForm::WholeNumberRule(Field field, std::optional<uint32_t> limit) {
    const auto value = ParseInteger(Text(field));
    if (!value) {
        Show(text::DigitsOnly, text::CaptionProblem);
        SetText(field, "");
        return;
    }
    // Compared as unsigned, so a negative number counts as above every limit.
    if (limit && static_cast<uint32_t>(*value) > *limit) {
        Show(text::TooLarge, text::CaptionProblem);
        SetText(field, std::to_string(*limit));
    }
}

// The Brakkor model uses one of its igniter, dethermaliser and staging functions at a time.
void SettingsForm::OnlyOneTimer(Field kept) {
    for (Field other : {Field::E_Wyzwalanie_Zapalnika, Field::E_Dether_Timer, Field::E_Staging_Timer})
        if (other != kept) SetText(other, "");
}

void SettingsForm::StagingChangeRule() {
    const std::string& current = Text(Field::E_Staging_Timer);
    // "2," or "2." is a number still being typed.
    if (current.back() == ',' || current.back() == '.') return;
    const auto tenths = ParseTenths(current);
    if (!tenths) {
        Show(text::DigitsOnly, text::CaptionProblem);
        SetText(Field::E_Staging_Timer, "");
        return;
    }
    if (*tenths > 100) {
        Show(text::TooLarge, text::CaptionProblem);
        SetText(Field::E_Staging_Timer, "10");
    }
}

void SettingsForm::Exit(Field field) {
    switch (field) {
    case Field::E_Poziom:
        for (const ModelSetting& setting : device_.Model().settings)
            if (setting.notBelowTriggerLevel) LevelOrEmptyRule(setting.field);
        break;
    case Field::E_CzasOp:
        DelayExitRule();
        break;
    case Field::E_Wyzwalanie_Zapalnika:
    case Field::E_Dether_Timer:
        TimerExitRule(field);
        break;
    case Field::E_Staging_Timer:
        StagingExitRule();
        break;
    case Field::E_Wyzwalanie_Zapalnika_Q2B:
        Q2BTimeExitRule();
        break;
    case Field::E_Poziom_Zapalnika_Q2B:
        LevelOrEmptyRule(Field::E_Poziom_Zapalnika_Q2B);
        break;
    // Leaving the HX percentage checks the HX level field.
    case Field::E_Wyzwalanie_Zapalnika_HX:
    case Field::E_Poziom_Zapalnika_HX:
        LevelOrEmptyRule(Field::E_Poziom_Zapalnika_HX);
        break;
    case Field::E_Kal_Temp:
    case Field::E_NrZaw:
    case Field::E_NrSer:
    case Field::Edit_Wersja:
        break;
    }
}

void SettingsForm::DelayExitRule() {
    CheckEmptyFields(); // reports an empty required field; the delay is checked either way
    if (Empty(Field::E_CzasOp)) return;
    const auto value = ParseInteger(Text(Field::E_CzasOp));
    if (!value) {
        Show(text::DigitsOnly, text::CaptionProblem);
        SetText(Field::E_CzasOp, "");
        return;
    }
    if (*value > 600) {
        Show(text::TooLarge, text::CaptionProblem);
        SetText(Field::E_CzasOp, "600");
    } else if (*value < 10) {
        Show(text::TooSmall, text::CaptionProblem);
        SetText(Field::E_CzasOp, "10");
    }
}

// Igniter percentage and dethermaliser: 0 switches the function off, below 10 is raised to 10.
void SettingsForm::TimerExitRule(Field field) {
    const auto value = ParseInteger(Text(field));
    if (!value) return;
    if (*value == 0) {
        SetText(field, "");
    } else if (*value >= 1 && *value <= 9) {
        Show(text::TooSmall, text::CaptionProblem);
        SetText(field, "10");
    }
}

void SettingsForm::StagingExitRule() {
    if (Empty(Field::E_Staging_Timer)) return;
    const auto tenths = ParseTenths(Text(Field::E_Staging_Timer));
    if (!tenths || *tenths == 0) {
        SetText(Field::E_Staging_Timer, "");
    } else if (*tenths < 5) {
        Show(text::TooSmall, text::CaptionProblem);
        SetText(Field::E_Staging_Timer, FormatTenths(5, decimalSeparator));
    } else {
        SetText(Field::E_Staging_Timer, FormatTenths(*tenths, decimalSeparator));
    }
}

void SettingsForm::Q2BTimeExitRule() {
    const Field field = Field::E_Wyzwalanie_Zapalnika_Q2B;
    if (Empty(field)) {
        Show(text::FieldEmpty, text::CaptionIgniterTime);
        return;
    }
    const auto value = ParseInteger(Text(field));
    if (!value) return;
    const auto asUnsigned = static_cast<uint32_t>(*value);
    if (asUnsigned < 30) {
        Show(text::TooSmall, text::CaptionIgniterTime);
        SetText(field, "30");
    } else if (asUnsigned > 400) {
        Show(text::TooLarge, text::CaptionIgniterTime);
        SetText(field, "400");
    }
}

void SettingsForm::LevelOrEmptyRule(Field levelField) {
    if (!Empty(levelField) && !Empty(Field::E_Poziom))
        LevelRule(levelField);
    else
        Show(text::FieldEmpty, text::CaptionProblem);
}

// The igniter may not fire below the trigger level; an equal level is accepted.
void SettingsForm::LevelRule(Field levelField) {
    const auto level = ParseInteger(Text(levelField));
    const auto trigger = ParseInteger(Text(Field::E_Poziom));
    if (!level || !trigger) return;
    if (*level < *trigger) {
        Show(text::IgniterLevel, text::CaptionProblem);
        SetText(levelField, Text(Field::E_Poziom));
    }
}

} // namespace alt::config
