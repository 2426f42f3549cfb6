// The rules every settings field follows while it is typed in and when the focus leaves it. A rejected
// value is reported once and replaced at once by the empty text or the nearest limit.
#include "config/number_text.h"
#include "config/settings_changes.h"
#include "config/settings_form.h"

namespace alt::config {

void SettingsForm::Replace(Field field, const TextPair& message, const TextPair& caption,
                           std::string replacement) {
    Notice notice = Notice::Message(message, caption);
    // A value the user did not type (a read, a loaded file) is named with its field and range.
    if (fieldsNamedInProblems)
        notice.detail = "\n" + DescribeReplacement(field, Text(field), replacement, LanguageIndex());
    notifier_.Notify(notice);
    SetText(field, std::move(replacement));
}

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
        Replace(field, text::DigitsOnly, text::CaptionProblem, "");
        return;
    }
    // Compared as unsigned, so a negative number counts as above every limit.
    if (limit && static_cast<uint32_t>(*value) > *limit) {
        Replace(field, text::TooLarge, text::CaptionProblem, std::to_string(*limit));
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
        Replace(Field::E_Staging_Timer, text::DigitsOnly, text::CaptionProblem, "");
        return;
    }
    if (*tenths > 100) {
        Replace(Field::E_Staging_Timer, text::TooLarge, text::CaptionProblem, "10");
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
        Replace(Field::E_CzasOp, text::DigitsOnly, text::CaptionProblem, "");
        return;
    }
    if (*value > 600) {
        Replace(Field::E_CzasOp, text::TooLarge, text::CaptionProblem, "600");
    } else if (*value < 10) {
        Replace(Field::E_CzasOp, text::TooSmall, text::CaptionProblem, "10");
    }
}

// Igniter percentage and dethermaliser: 0 switches the function off, below 10 is raised to 10.
void SettingsForm::TimerExitRule(Field field) {
    const auto value = ParseInteger(Text(field));
    if (!value) return;
    if (*value == 0) {
        SetText(field, "");
    } else if (*value >= 1 && *value <= 9) {
        Replace(field, text::TooSmall, text::CaptionProblem, "10");
    }
}

void SettingsForm::StagingExitRule() {
    if (Empty(Field::E_Staging_Timer)) return;
    const auto tenths = ParseTenths(Text(Field::E_Staging_Timer));
    if (!tenths || *tenths == 0) {
        SetText(Field::E_Staging_Timer, "");
    } else if (*tenths < 5) {
        Replace(Field::E_Staging_Timer, text::TooSmall, text::CaptionProblem,
                FormatTenths(5, decimalSeparator));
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
        Replace(field, text::TooSmall, text::CaptionIgniterTime, "30");
    } else if (asUnsigned > 400) {
        Replace(field, text::TooLarge, text::CaptionIgniterTime, "400");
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
        Replace(levelField, text::IgniterLevel, text::CaptionProblem, Text(Field::E_Poziom));
    }
}

} // namespace alt::config
