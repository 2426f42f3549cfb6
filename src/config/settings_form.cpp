#include "config/settings_form.h"

namespace alt::config {

namespace {
constexpr std::array<const char*, kFieldCount> kFieldNames = {
    "E_Poziom",
    "E_Kal_Temp",
    "E_NrZaw",
    "E_CzasOp",
    "E_NrSer",
    "Edit_Wersja",
    "E_Wyzwalanie_Zapalnika",
    "E_Dether_Timer",
    "E_Staging_Timer",
    "E_Wyzwalanie_Zapalnika_Q2B",
    "E_Poziom_Zapalnika_Q2B",
    "E_Wyzwalanie_Zapalnika_HX",
    "E_Poziom_Zapalnika_HX",
};

void KeepSelection(ListView& list, int selected) {
    list.selected = selected >= 0 && selected < static_cast<int>(list.items.size()) ? selected : -1;
}
} // namespace

const char* FieldName(Field field) {
    return kFieldNames[static_cast<std::size_t>(field)];
}

std::optional<Field> FieldByName(std::string_view name) {
    for (std::size_t i = 0; i < kFieldNames.size(); ++i)
        if (name == kFieldNames[i]) return static_cast<Field>(i);
    return std::nullopt;
}

const char* DialogTitle(uint8_t modelCode) {
    switch (modelCode & 0x70) {
    case model::Brakkor:
        return "Setup Orvek Brakkor";
    case model::HX:
        return "Setup ALt. with Igniter";
    case model::Q2B:
        return "Setup Altimeter Q2B";
    default:
        return "Setup Orvek Tellim";
    }
}

SettingsForm::SettingsForm(const DeviceIdentity& device, Notifier& notifier, const int& languageIndex)
    : device_(device), notifier_(notifier), language_(languageIndex) {}

void SettingsForm::SetText(Field field, std::string text) {
    std::string& slot = texts_[Index(field)];
    if (slot == text) return;
    slot = std::move(text);
    if (listener_) listener_(field, slot);
    ChangeRule(field);
}

FormValues SettingsForm::Values() const {
    return {texts_, ComboBox_ImPomiarow.selected, ComboB_Zer.selected};
}

void SettingsForm::AssignUnchecked(Field field, std::string text) {
    texts_[Index(field)] = std::move(text);
    if (listener_) listener_(field, texts_[Index(field)]);
}

void SettingsForm::Show(const TextPair& message, const TextPair& caption) {
    notifier_.Notify(Notice::Message(message, caption));
}

bool SettingsForm::CheckEmptyFields() {
    bool anyEmpty = Empty(Field::E_Poziom) || Empty(Field::E_CzasOp) || Empty(Field::E_NrZaw);
    const uint8_t modelCode = device_.ModelCode();
    if (modelCode == model::HX)
        anyEmpty = anyEmpty || Empty(Field::E_Poziom_Zapalnika_HX) || Empty(Field::E_Wyzwalanie_Zapalnika_HX);
    if (modelCode == model::Q2B)
        anyEmpty =
            anyEmpty || Empty(Field::E_Poziom_Zapalnika_Q2B) || Empty(Field::E_Wyzwalanie_Zapalnika_Q2B);
    if (anyEmpty) Show(text::FieldEmpty, text::CaptionProblem);
    return anyEmpty;
}

void SettingsForm::Activate() {
    const int sampling = ComboBox_ImPomiarow.selected;
    const int zeroing = ComboB_Zer.selected;
    FillSamplingList(ComboBox_ImPomiarow, ComboB_Zer, device_.SerialNumber, device_.ModelCode(), language_);
    KeepSelection(ComboBox_ImPomiarow, sampling);
    KeepSelection(ComboB_Zer, zeroing);
}

} // namespace alt::config
