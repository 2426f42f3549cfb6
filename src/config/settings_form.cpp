/*
 * Holds the form's texts and list selections and passes each text change to the listener and the
 * field's change rule. Rules write back through SetText, so one call can nest further ones.
 */
#include "config/settings_form.h"

#include "core/language.h"

namespace alt::config {

namespace {

void KeepSelection(ListView& list, int selected) {
    list.selected = selected >= 0 && selected < static_cast<int>(list.items.size()) ? selected : -1;
}

} // namespace

SettingsForm::SettingsForm(const DeviceIdentity& device, Notifier& notifier, const Language& languageIndex)
    : device_(device), notifier_(notifier), language_(languageIndex) {}

void SettingsForm::SetText(Field field, std::string text) {
    std::string& slot = texts_[Index(field)];
    // Ends the nesting: a rule that writes the text already there triggers nothing more.
    if (slot == text) return;
    slot = std::move(text);
    // Told before the rule runs, so for "700" in E_CzasOp the listener hears 700 and then the 600
    // put in its place.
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
    for (const ModelSetting& setting : device_.Model().settings)
        if (setting.required) anyEmpty = anyEmpty || Empty(setting.field);
    if (anyEmpty) Show(text::FieldEmpty, text::CaptionProblem);
    return anyEmpty;
}

void SettingsForm::Activate() {
    // Saved before the refill and restored by index; an index beyond a shorter new list becomes
    // -1.
    const int sampling = ComboBox_ImPomiarow.selected;
    const int zeroing = ComboB_Zer.selected;
    FillSamplingList(ComboBox_ImPomiarow, ComboB_Zer, device_.SerialNumber, device_.Model(), language_);
    KeepSelection(ComboBox_ImPomiarow, sampling);
    KeepSelection(ComboB_Zer, zeroing);
}

} // namespace alt::config
