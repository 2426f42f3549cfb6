#pragma once
// What the settings dialog shows, without a toolkit: the edit fields' texts by control name, the two
// lists, the title. Every change of a field's text runs that
// field's change rule; Exit(field) runs the rule for leaving the field. The window mirrors the texts
// through the change listener and hands typed text and focus changes back here.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/device_rules.h"
#include "core/model_table.h"
#include "core/notice.h"
#include "core/sampling_list.h"
#include "core/settings_fields.h"
#include "core/texts.h"

namespace alt::config {

// The edit fields by their control names; names and model membership are in core's tables.
using Field = SettingsField;
inline constexpr int kFieldCount = kSettingsFieldCount;
using alt::FieldByName;
using alt::FieldName;

// The field texts and list selections at one moment.
struct FormValues {
    std::array<std::string, kFieldCount> texts;
    int sampling = -1; // selected index of ComboBox_ImPomiarow, -1 none
    int zeroing = -1;  // selected index of ComboB_Zer
    bool operator==(const FormValues&) const = default;
};

// A value the settings read put into a field that the field rules (or the read's own limits) replaced.
struct FieldReplacement {
    Field field;
    std::string received; // what the altimeter's answer gave
    std::string kept;     // what the field held once the read was done
};

class SettingsForm {
  public:
    // `device` is the identity of the altimeter whose settings the form holds; `notifier` hears the
    // rules' complaints; the lists are filled in the language `languageIndex` holds at that moment.
    SettingsForm(const DeviceIdentity& device, Notifier& notifier, const Language& languageIndex);

    const std::string& Text(Field field) const { return texts_[Index(field)]; }
    // Sets a field's text as typing or the program would: when the text differs, the listener hears of
    // it and the field's change rule runs (rules may replace the text again, which runs the rule again).
    void SetText(Field field, std::string text);
    // The rule for the focus leaving the field.
    void Exit(Field field);
    // Puts a text in without its change rule, as a field could hold it after input that no rule saw;
    // the write still guards against such texts.
    void AssignUnchecked(Field field, std::string text);

    // Shows "field can not be empty" once and returns true when a field the model needs is empty.
    bool CheckEmptyFields();

    // Activation of the dialog (without its language captions and its layout): refills both lists for
    // the current serial number and model keeping their selections.
    void Activate();

    using ChangeListener = std::function<void(Field field, const std::string& text)>;
    void SetChangeListener(ChangeListener listener) { listener_ = std::move(listener); }

    ListView ComboBox_ImPomiarow; // sampling rate
    ListView ComboB_Zer;          // manual zeroing
    std::string title;
    char decimalSeparator = '.'; // the user's locale; set by the application

    // The texts and selections now.
    FormValues Values() const;
    // What the last settings read left in the form, and what of it the rules had to replace; the save
    // shows its changes against the first and asks before it writes any of the second.
    std::optional<FormValues> asRead;
    std::vector<FieldReplacement> readReplacements;
    // The identity answer of the last settings read said a flight was recorded that was not read yet.
    bool newMeasurementAtRead = false;

    const DeviceIdentity& Device() const { return device_; }
    Notifier& Notices() { return notifier_; }
    Language LanguageIndex() const { return language_; }

    // One message with one OK button.
    void Show(const TextPair& message, const TextPair& caption);

    // Set while values the user did not type go in (a settings read, a loaded file): a rule's message
    // then names the field, its range and the replacement, since no field has the focus.
    bool fieldsNamedInProblems = false;

  private:
    static std::size_t Index(Field field) { return static_cast<std::size_t>(field); }
    bool Empty(Field field) const { return Text(field).empty(); }

    // A rule's message, then the field's text replaced.
    void Replace(Field field, const TextPair& message, const TextPair& caption, std::string replacement);
    void ChangeRule(Field field);
    // Not a whole number: "digits only" and emptied; above `limit` taken as unsigned: "too large" and
    // the limit written in. No limit for fields that only need digits.
    void WholeNumberRule(Field field, std::optional<uint32_t> limit);
    void StagingChangeRule();
    void OnlyOneTimer(Field kept);

    void DelayExitRule();
    void TimerExitRule(Field field);
    void StagingExitRule();
    void Q2BTimeExitRule();
    void LevelOrEmptyRule(Field levelField);
    void LevelRule(Field levelField);

    const DeviceIdentity& device_;
    Notifier& notifier_;
    const Language& language_;
    std::array<std::string, kFieldCount> texts_;
    ChangeListener listener_;
};

// fieldsNamedInProblems for as long as it lives.
class FieldsNamedInProblems {
  public:
    explicit FieldsNamedInProblems(SettingsForm& form) : form_(form), was_(form.fieldsNamedInProblems) {
        form_.fieldsNamedInProblems = true;
    }
    ~FieldsNamedInProblems() { form_.fieldsNamedInProblems = was_; }
    FieldsNamedInProblems(const FieldsNamedInProblems&) = delete;
    FieldsNamedInProblems& operator=(const FieldsNamedInProblems&) = delete;

  private:
    SettingsForm& form_;
    bool was_;
};

} // namespace alt::config
