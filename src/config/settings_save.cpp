/*
 * Runs the save as a chain in which each step can end it with its own outcome. Nothing is sent
 * until the form passes ReadyToWrite and both confirmations are answered Ok. After a write that
 * ended Done, the settings are read back and compared, and only a match moves the form's baseline
 * (asRead, readReplacements) and tells success.
 */
#include "config/settings_save.h"

#include "config/settings_changes.h"
#include "config/settings_verify.h"
#include "core/language.h"

namespace alt::config {

namespace {
// The altimeter stores and zeroes before it answers again; a short pause before reading back.
constexpr int kBeforeReadBackMs = 150;
} // namespace

// The first answer other than Ok ends the loop, so later replacements are not asked about and the
// save stops.
bool ConfirmReplacements(SettingsForm& form) {
    const Language lang = form.LanguageIndex();
    for (const FieldReplacement& r : OutstandingReplacements(form)) {
        // The value's line goes between the text and the ask, so both follow it in the detail.
        Notice question = Notice::YesNoQuestion(text::ReadValueReplaced, text::CaptionSetup);
        question.detail = "\n" + DescribeChange(FieldCaption(r.field, lang), r.received, r.kept, lang) +
                          "\n" + text::ReadValueReplacedAsk.Pick(lang);
        if (form.Notices().Notify(question) != Answer::Ok) return false;
    }
    return true;
}

bool ConfirmChanges(SettingsForm& form) {
    const Language lang = form.LanguageIndex();
    const std::vector<SettingChange> changes = ChangesSinceRead(form);
    // An empty change list still asks, because the write sends its frames and zeroes the altimeter
    // even when no value differs.
    Notice question = Notice::YesNoQuestion(changes.empty() ? text::SettingsUnchanged : text::SettingsChanges,
                                            text::CaptionSetup);
    for (const SettingChange& c : changes)
        question.detail += "\n" + DescribeChange(c.caption, c.before, c.after, lang);
    question.detail += std::string("\n") + text::SettingsWillZero.Pick(lang);
    return form.Notices().Notify(question) == Answer::Ok;
}

bool VerifyWrittenSettings(link::Adapter& adapter, SettingsForm& form, link::ExchangeObserver& observer) {
    const Language lang = form.LanguageIndex();
    observer.Wait(kBeforeReadBackMs);
    const std::optional<SettingsAnswers> answers = ReadSettingsAnswers(adapter);
    Notice failure = Notice::Message(text::VerifyFailed, text::CaptionProblem);
    if (!answers) {
        failure.detail = text::VerifyReadFailed.Pick(lang);
        form.Notices().Notify(failure);
        return false;
    }
    // The comparison uses the device identity from the earlier settings read, since the read-back
    // fills only the answers.
    const std::vector<std::string> differing = DifferingFields(form, adapter.Device(), *answers);
    if (differing.empty()) return true;
    for (const std::string& name : differing) {
        std::string caption;
        // The two lists are not looked up as fields, so they need their own branches. Any other
        // name must be one FieldByName knows, because its result is dereferenced unchecked.
        if (name == kSamplingListName)
            caption = caption::Sampling.Pick(lang);
        else if (name == kZeroingListName)
            caption = text::DlgManualReset.Pick(lang);
        else
            caption = FieldCaption(*FieldByName(name), lang);
        failure.detail += (failure.detail.empty() ? "" : ", ") + caption;
    }
    form.Notices().Notify(failure);
    return false;
}

WriteOutcome SaveDeviceSettings(link::Adapter& adapter, SettingsForm& form,
                                link::ExchangeObserver& observer) {
    if (!ReadyToWrite(adapter, form)) return WriteOutcome::Refused;
    if (!ConfirmReplacements(form) || !ConfirmChanges(form)) return WriteOutcome::NotConfirmed;
    // The false holds back the write's own success notice until the read-back has matched.
    const WriteOutcome written = WriteDeviceSettings(adapter, form, observer, false);
    if (written != WriteOutcome::Done) return written;
    if (!VerifyWrittenSettings(adapter, form, observer)) return WriteOutcome::VerifyFailed;
    // The altimeter holds what the form holds now.
    form.asRead = form.Values();
    // Values now stored on purpose must not be asked about again at the next save.
    form.readReplacements.clear();
    form.Show(text::SetupResetOk, text::CaptionSetup);
    return WriteOutcome::Done;
}

} // namespace alt::config
