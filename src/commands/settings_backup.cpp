/*
 * Carries the settings form to a file and back. Saving takes every field, both list selections and
 * the values still standing in for what the device sent. Loading first checks the model, then sets
 * the texts, runs the exit rules and last picks the list items, telling the user through the
 * form's notices whatever it could not take over.
 */
#include "commands/settings_backup.h"

#include <algorithm>

#include "config/settings_changes.h"
#include "core/language.h"
#include "core/notice.h"
#include "core/sampling_list.h"
#include "core/trimmed.h"

namespace alt::commands {

using config::Field;

namespace {

// The text is trimmed as ItemFor trims it when comparing, and it is stored beside the index so
// that the item can be found again if its position changes. No selection gives -1 and an empty
// text.
files::SettingsFileList ListOf(const ListView& list) {
    return {list.HasSelection() ? list.selected : -1,
            list.HasSelection() ? Trimmed(list.items[static_cast<std::size_t>(list.selected)], " ")
                                : std::string()};
}

// The item the file meant: by its text in either language first (the list's form and language may differ
// from the file's), then by its index when the text is unknown; -1 when neither fits.
int ItemFor(const files::SettingsFileList& chosen, const ListView& list, const ListView& polish,
            const ListView& english) {
    const std::string wanted = Trimmed(chosen.text, " ");
    // A position in the Polish or English list is returned as a position in the form's list, so
    // all three must hold the same items in the same order. An empty text matches nothing and
    // leaves the choice to the index.
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        for (const ListView* names : {&polish, &english})
            if (i < names->items.size() && !wanted.empty() && Trimmed(names->items[i], " ") == wanted)
                return static_cast<int>(i);
    }
    // For index 3 with a text found at position 5, the loop above has already returned 5. With an
    // unknown text the result is 3, provided the list has at least four items.
    return chosen.index >= 0 && chosen.index < static_cast<int>(list.items.size()) ? chosen.index : -1;
}

} // namespace

files::SettingsFile SettingsFileOf(const config::SettingsForm& form) {
    files::SettingsFile file;
    const DeviceIdentity& device = form.Device();
    file.model = device.Model().name;
    file.serial = static_cast<int>(device.SerialNumber);
    file.firmware = form.Text(Field::Edit_Wersja);
    file.date = files::CurrentDate();
    // Saves all fields, whether or not this model uses them; ApplySettingsFile picks out those the
    // model writes.
    for (int i = 0; i < config::kFieldCount; ++i) {
        const auto field = static_cast<Field>(i);
        file.fields.emplace_back(config::FieldName(field), form.Text(field));
    }
    file.sampling = ListOf(form.ComboBox_ImPomiarow);
    file.zeroing = ListOf(form.ComboB_Zer);
    // The received text is stored beside the field, so that a load can tell a value put in its
    // place from one that was really set.
    for (const config::FieldReplacement& r : config::OutstandingReplacements(form))
        file.replaced.emplace_back(config::FieldName(r.field), r.received);
    return file;
}

bool SaveSettingsFile(const std::string& path, config::SettingsForm& form) {
    if (files::WriteSettingsFile(path, SettingsFileOf(form))) return true;
    Notice notice = Notice::Message(text::CannotWriteFile, text::CaptionProblem);
    notice.detail = path;
    form.Notices().Notify(notice);
    return false;
}

SettingsFileLoad ApplySettingsFile(const files::SettingsFile& file, config::SettingsForm& form,
                                   const std::vector<std::string>& givenAgain) {
    const DeviceIdentity& device = form.Device();
    // Checked before the form is touched, so a file of another model leaves every field and list
    // as it was.
    if (file.model != device.Model().name) {
        Notice notice = Notice::Message(text::SettingsFileOtherModel, text::CaptionProblem);
        notice.detail = file.model.substr(0, 40); // an edited file's name for a model, cut to a sane length
        form.Notices().Notify(notice);
        return SettingsFileLoad::OtherModel;
    }
    // Typed first, then left: an exit rule that looks at another field sees that field's new text.
    const config::FieldsNamedInProblems named(form);
    const Language lang = form.LanguageIndex();
    std::vector<Field> given;
    Notice madeUp = Notice::Message(text::SettingsFileReplacedValues, text::CaptionProblem);
    // Goes by the model's written fields, not by the file's entries: an entry for another field is
    // ignored, and a field the file lacks keeps its present text.
    for (const Field field : config::WrittenFields(device.Model())) {
        const std::string name = config::FieldName(field);
        const auto it = std::find_if(file.fields.begin(), file.fields.end(),
                                     [&](const auto& entry) { return entry.first == name; });
        // A field the caller gives a value of its own is left to it.
        if (it == file.fields.end() ||
            std::find(givenAgain.begin(), givenAgain.end(), name) != givenAgain.end())
            continue;
        const auto replaced = std::find_if(file.replaced.begin(), file.replaced.end(),
                                           [&](const auto& entry) { return entry.first == name; });
        // A value that only stood in for a received one is not put into the form. It is described
        // with both texts and gathered into a single notice, and the field keeps what it holds.
        if (replaced != file.replaced.end()) {
            madeUp.detail += "\n" + config::DescribeChange(config::FieldCaption(field, lang),
                                                           replaced->second, it->second, lang);
            continue;
        }
        form.SetText(field, it->second);
        given.push_back(field);
    }
    // Only fields set from the file are left; running the exit rules of the others could raise
    // notices about values this load did not bring.
    for (const Field field : given)
        form.Exit(field);
    if (!madeUp.detail.empty()) form.Notices().Notify(madeUp);

    // The form's lists hold one language, while the file may have been saved in the other, so both
    // are built for this device to compare texts with.
    ListView polish, english, zeroingPolish, zeroingEnglish;
    FillSamplingList(polish, zeroingPolish, device.SerialNumber, device.Model(), Language::Polish);
    FillSamplingList(english, zeroingEnglish, device.SerialNumber, device.Model(), Language::English);
    // The members are references, so setting l.list.selected below changes the form's own list,
    // although the table itself is const.
    const struct {
        const files::SettingsFileList& chosen;
        ListView& list;
        const ListView& polish;
        const ListView& english;
        const char* name;
        const TextPair& caption;
    } lists[] = {{file.sampling, form.ComboBox_ImPomiarow, polish, english, config::kSamplingListName,
                  caption::Sampling},
                 {file.zeroing, form.ComboB_Zer, zeroingPolish, zeroingEnglish, config::kZeroingListName,
                  text::DlgManualReset}};
    for (const auto& l : lists) {
        if (std::find(givenAgain.begin(), givenAgain.end(), l.name) != givenAgain.end()) continue;
        const int item = ItemFor(l.chosen, l.list, l.polish, l.english);
        if (item >= 0) {
            l.list.selected = item;
        } else if (l.chosen.index >= 0 || !l.chosen.text.empty()) {
            // An item the list does not have is refused by name, not passed over.
            Notice notice = Notice::Message(text::SettingsFileNoItem, text::CaptionProblem);
            notice.detail = std::string("\n") + l.caption.Pick(lang) + ": " + std::to_string(l.chosen.index) +
                            " \"" + l.chosen.text.substr(0, 40) + "\"";
            form.Notices().Notify(notice);
        }
    }
    // Also returned when an item was refused or a value held back: that list or field keeps its
    // earlier state, and the rest of the file stays applied.
    return SettingsFileLoad::Loaded;
}

// A file that cannot be used is told with its path before the form is changed; the model check and
// its own notice are left to ApplySettingsFile.
SettingsFileLoad LoadSettingsFile(const std::string& path, config::SettingsForm& form) {
    const std::optional<files::SettingsFile> file = files::ReadSettingsFile(path);
    if (!file) {
        Notice notice = Notice::Message(text::SettingsFileInvalid, text::CaptionProblem);
        notice.detail = path;
        form.Notices().Notify(notice);
        return SettingsFileLoad::Unreadable;
    }
    return ApplySettingsFile(*file, form);
}

} // namespace alt::commands
