#pragma once
// What a save is about to change in the altimeter, and what the settings read had to replace, in the
// words of the dialog: its captions, old -> new. No toolkit, so it is tested without a window.
#include <optional>
#include <string>
#include <vector>

#include "config/settings_form.h"
#include "core/language.h"

namespace alt::config {

// The caption the dialog shows beside a field, in the language given.
std::string FieldCaption(Field field, Language languageIndex);
inline constexpr const char* kSamplingListName = kSamplingList.control;
inline constexpr const char* kZeroingListName = kZeroingList.control;

// The fields the write sends for a model (the read-only ones and other models' groups left out).
std::vector<Field> WrittenFields(const ModelInfo& model);

struct SettingChange {
    std::string name;    // control name
    std::string caption; // as the dialog shows it
    std::string before;  // as read from the altimeter ("" when nothing was read)
    std::string after;   // what will be written
};

// The written fields and the two lists whose values differ from what the last read left.
std::vector<SettingChange> ChangesSinceRead(const SettingsForm& form);

// The read's replacements the user has not since typed over.
std::vector<FieldReplacement> OutstandingReplacements(const SettingsForm& form);

// The values a field's rules let through unchanged once the field is left: low…high, and 0 too where
// 0 switches the function off. Nothing for fields whose limit depends on another field or is none.
// The staging timer counts tenths of a second.
struct FieldRange {
    uint32_t low = 0, high = 0;
    bool zeroSwitchesOff = false;
};
std::optional<FieldRange> AllowedRange(Field field);
// True when `text` is a number outside the field's range (texts that are no number are the rules' to
// refuse); `shown` gets the range as "10…600" or "0, 10…100" (staging as seconds).
bool OutsideAllowedRange(Field field, const std::string& text, std::string& shown);

// "caption (range): given → replacement", one line: a value a rule replaced, named (the range only
// where the field has a fixed one).
std::string DescribeReplacement(Field field, const std::string& given, const std::string& replacement,
                                Language languageIndex);

// "caption: before → after" (an empty value shown as such), one line.
std::string DescribeChange(const std::string& caption, const std::string& before, const std::string& after,
                           Language languageIndex);

} // namespace alt::config
