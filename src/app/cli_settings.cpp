// altimetr-cli settings: reads the altimeter's settings as the settings dialog shows them, and
// "settings set" puts new values into the dialog's fields under its field rules and writes them.
#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/cli.h"
#include "app/cli_device_options.h"
#include "app/flight_report.h"
#include "commands/device_exchanges.h"
#include "commands/settings_backup.h"
#include "config/number_text.h"
#include "config/settings_changes.h"
#include "config/settings_read.h"
#include "config/settings_save.h"
#include "core/json.h"
#include "core/model_table.h"
#include "core/settings_fields.h"
#include "core/texts.h"

namespace alt::cli {
namespace {

// Prints the altimeter's settings, optionally saving them to a file, or changes them with
// "settings set". RunSettings splits the two: a plain read opens a session, fills a SettingsForm
// and prints it, while "set" turns the NAME=VALUE words into Assignments under control names and
// hands them to RunSet. There the form is filled from the altimeter, then changed by the file and
// the assignments, and saved only if no step objected. Checks that need no altimeter come before
// the session is opened, and the form's own rules come after the read.
int RunSettings(Args& args, std::ostream& out, std::ostream& err);

constexpr const char* kSettingsAbout =
    "Reads the altimeter's settings as the settings dialog shows them: every field by its control name,\n"
    "the two lists by their selected item, the model and the dialog's title. --save FILE also writes them\n"
    "to FILE as JSON (model, serial number, firmware, every field, the lists' index and text, the date,\n"
    "and the values the read had to replace, marked).\n\n"
    "\"settings set\" reads them, puts the values of --from FILE (a file written by --save or the dialog's\n"
    "\"Save settings to file\"; it must be of the same model) and then each VALUE into field NAME as if\n"
    "typed and left (the dialog's field rules apply), shows what will change, writes the settings and\n"
    "zeroes the altimeter as the dialog's Save button does, and reads them back to check that the\n"
    "altimeter stored them. Nothing is written (exit status 1) when a value is outside the field's range,\n"
    "a rule rejects or replaces a value, or the settings read had to replace a value the altimeter gave\n"
    "(give that field a value), or --from FILE marks a value as replaced at its read (give that field\n"
    "again as NAME=VALUE) or names a list item the list does not have. Exit status 1 too when the\n"
    "settings read back differ.\n"
    "NAME is a field's control name or its English name:\n";

constexpr const char* kSettingsOptions =
    "The write is confirmed on the terminal unless --yes is given.\n\n"
    "  --json         print one JSON object\n"
    "  --save FILE    also save the settings read to FILE (replaced atomically)\n"
    "  --from FILE    (set) the values of a settings file, before the NAME=VALUE ones\n"
    "  --yes          do not ask before writing\n" ALTIMETR_DEVICE_OPTIONS_HELP;

// The help, with the settable fields of the field table by both their names.
const char* SettingsHelp() {
    // Built once, at the first call. Being static, the string outlives the call, so the pointer
    // returned stays valid for the command that holds it.
    static const std::string help = [] {
        std::string text = kSettingsAbout;
        for (const SettingsFieldNames& names : SettingsFieldTable())
            if (!names.readOnly) text += std::string("  ") + names.control + " or " + names.english + ",\n";
        // The two lists are not part of the field table's loop and are added here, with the words
        // their values may take.
        text += std::string("lists: ") + kSamplingList.control + " or " + kSamplingList.english +
                "=INDEX or item text (\"20 mes/sek\"),\n  " + kZeroingList.control + " or " +
                kZeroingList.english + "=0|1|No|Yes|Nie|Tak.\n";
        return text + kSettingsOptions;
    }();
    return help.c_str();
}

const Command kSettings{
    "settings",
    "settings [--json] [--save FILE] | settings set [NAME=VALUE...] [--from FILE] [--yes]  [--adapter ...] "
    "[--port PATH] [--log FILE] [--simulator[=PROFILE]]",
    SettingsHelp(), RunSettings};
const Registrar kRegisterSettings(kSettings);

// The index is used only when something is selected; no selection prints as an empty value.
std::string Selected(const ListView& list) {
    return list.HasSelection() ? list.items[list.selected] : std::string();
}

// Both forms print the same rows, so they cannot differ in content. In JSON every value is
// therefore a string, just as the field shows it, numbers included.
void PrintSettings(const config::SettingsForm& form, uint8_t modelCode, bool json, std::ostream& out) {
    std::vector<std::pair<std::string, std::string>> rows;
    rows.emplace_back("model", ModelOf(modelCode).name);
    rows.emplace_back("title", form.title);
    // The cast relies on the Field values running from 0 to kFieldCount - 1 without a gap.
    for (int i = 0; i < config::kFieldCount; ++i) {
        const auto field = static_cast<config::Field>(i);
        rows.emplace_back(config::FieldName(field), form.Text(field));
    }
    rows.emplace_back("ComboBox_ImPomiarow", Selected(form.ComboBox_ImPomiarow));
    rows.emplace_back("ComboB_Zer", Selected(form.ComboB_Zer));
    if (!json) {
        for (const auto& [name, value] : rows)
            out << name << ": " << value << "\n";
        return;
    }
    Json object = Json::object();
    for (const auto& [name, value] : rows)
        object[name] = value;
    out << DumpJson(object, 2) << "\n";
}

// Takes off blanks only, not tabs. With two blanks before "20 mes/sek" and one after, the first
// kept position is 2 and the last 11, so 11 - 2 + 1 = 10 characters remain. Text of blanks alone
// gives an empty string.
std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string()
                                      : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// An index, or an item's text without its leading blanks.
std::optional<int> ListIndex(const ListView& list, const std::string& value) {
    // A number is taken as an index and nothing else: in a list of two items 1 is the second item,
    // and 2 is refused without being compared with the items' texts.
    if (const auto index = config::ParseInteger(value)) {
        if (*index >= 0 && *index < static_cast<int>(list.items.size())) return *index;
        return std::nullopt;
    }
    // Blanks at both ends are ignored on both sides, but the letters must match exactly, in case
    // too. The first match wins.
    for (std::size_t i = 0; i < list.items.size(); ++i)
        if (Trim(list.items[i]) == Trim(value)) return static_cast<int>(i);
    return std::nullopt;
}

// One NAME=VALUE of the command line. Lookups go by name and messages by typed, so users read back
// the word they wrote.
struct Assignment {
    std::string name; // the control name
    std::string value;
    std::string typed; // the name as given, for messages
};

// A field's or list's English name as its control name; other names as they are.
std::string ControlName(const std::string& name) {
    // Lists are tried first, since they are looked up apart from the fields. An unknown name comes
    // back unchanged, and CheckAssignment refuses it later.
    for (const SettingsListNames& list : {kSamplingList, kZeroingList})
        if (name == list.english) return list.control;
    if (const auto field = FieldByAnyName(name)) return FieldName(*field);
    return name;
}

// Knows the control names only, so a name has to go through ControlName first.
bool IsListName(const std::string& name) {
    return name == kSamplingList.control || name == kZeroingList.control;
}

// Returns what is wrong, or nothing when the name can be set. A list passes without a look at its
// value, because its items are at hand only in the form that RunSet fills.
std::optional<std::string> CheckAssignment(const Assignment& a) {
    if (IsListName(a.name)) return std::nullopt;
    const auto field = config::FieldByName(a.name);
    if (!field) return "unknown field " + a.typed;
    if (NamesOf(*field).readOnly) return a.typed + " is read-only";
    return std::nullopt;
}

// A NAME=VALUE outside its field's range is refused before anything is read or written, with the range
// in words (the rules themselves would only say "too large" and put in the limit).
bool RefuseOutsideRange(const std::vector<Assignment>& assignments, Language lang, std::ostream& err) {
    bool refused = false;
    // Goes through all assignments before it answers, so every value out of range is named in one
    // run. Lists have no Field and are skipped.
    for (const Assignment& a : assignments) {
        const auto field = config::FieldByName(a.name);
        std::string range;
        if (!field || !config::OutsideAllowedRange(*field, a.value, range)) continue;
        err << Tr(text::OutsideRange, lang) << a.typed << "=" << a.value << " (" << range << ")\n";
        refused = true;
    }
    return refused;
}

// After the read: values the altimeter gave that the rules replaced are not written unless the user
// gave those fields values of their own.
bool RefuseReplacedValues(const config::SettingsForm& form, const std::vector<std::string>& given,
                          Language lang, std::ostream& err) {
    // Doubles as the answer: if it is still empty at the end, there is nothing to refuse.
    std::string fields;
    for (const config::FieldReplacement& r : form.readReplacements) {
        const std::string name = config::FieldName(r.field);
        // Both sides are control names here; an English name in given would not match, and the
        // field would be refused although it has a new value.
        if (std::find(given.begin(), given.end(), name) != given.end()) continue;
        fields += (fields.empty() ? "" : ", ") + name + " (" +
                  config::DescribeChange(config::FieldCaption(r.field, lang), r.received, r.kept, lang) + ")";
    }
    if (fields.empty()) return false;
    err << Tr(text::ReadValuesRefused, lang) << fields << "\n";
    return true;
}

// The order of the steps carries the guarantees: arguments, ranges and the file are checked before
// the altimeter is contacted, replaced values before the form is changed, and the form's rules
// before the save.
int RunSet(Args& args, const std::vector<Assignment>& assignments, bool json, std::ostream& out,
           std::ostream& err) {
    const bool yes = args.Flag("--yes") || args.Flag("-y");
    const std::optional<std::string> from = args.Option("--from");
    DeviceOptions options;
    if (auto problem = TakeDeviceOptions(args, options)) return UsageError(kSettings, *problem, err);
    if (auto problem = args.UsageProblem()) return UsageError(kSettings, *problem, err);
    if (from && from->empty()) return UsageError(kSettings, "--from needs a file name", err);
    if (assignments.empty() && !from)
        return UsageError(kSettings, "settings set needs NAME=VALUE or --from FILE", err);
    if (RefuseOutsideRange(assignments, args.LanguageIndex(), err)) return kExitFailure;

    // The file is read before the altimeter is asked anything.
    std::optional<files::SettingsFile> file;
    if (from) {
        file = files::ReadSettingsFile(*from);
        if (!file) {
            err << Tr(text::SettingsFileInvalid, args.LanguageIndex()) << *from << "\n";
            return kExitFailure;
        }
    }

    auto session = DeviceSession::Open(options, args.LanguageIndex(), yes, err);
    if (!session) return kExitFailure;
    const DeviceIdentity& device = session->Device();
    const Language lang = session->LanguageIndex();
    // The form starts out empty of the altimeter's values: OpenSettings fills it and Activate
    // follows, and only then may anything be put into it. RunSettings keeps the same order.
    config::SettingsForm form(device, session->Observer(), lang);
    if (!commands::OpenSettings(session->Adapter(), form, session->Observer()).Ok()) return kExitFailure;
    form.Activate();

    std::vector<std::string> given;
    for (const Assignment& a : assignments)
        given.push_back(a.name);
    // Naming a field in the file counts as giving it a value, as the command line does, and so
    // lifts the refusal below for it.
    if (file) {
        for (const auto& [name, text] : file->fields)
            given.push_back(name);
    }
    if (RefuseReplacedValues(form, given, lang, err)) return kExitFailure;

    // The count is taken after the read, so messages shown during the read do not matter; one more
    // shown while values go in stops the write.
    const int boxesBefore = session->Prompts().MessagesShown();
    // A value the backup marks as made up at its read goes in only when given again here.
    std::vector<std::string> givenAgain;
    for (const Assignment& a : assignments)
        givenAgain.push_back(a.name);
    // The file goes in before the assignments, so where both name a field the command line has the
    // last word.
    if (file && commands::ApplySettingsFile(*file, form, givenAgain) != commands::SettingsFileLoad::Loaded)
        return kExitFailure;
    for (const Assignment& a : assignments) {
        // Picks the list the name stands for; a null pointer means an ordinary field, handled
        // below the block.
        ListView* list = a.name == kSamplingList.control  ? &form.ComboBox_ImPomiarow
                         : a.name == kZeroingList.control ? &form.ComboB_Zer
                                                          : nullptr;
        if (list != nullptr) {
            std::string value = a.value;
            // Yes and No become 1 and 0 for the zeroing list alone, whatever language its items
            // are in. Any other word, such as Tak, goes on unchanged and is compared with the item
            // texts.
            for (const auto& [word, index] : {std::pair{"No", "0"}, {"Yes", "1"}})
                if (list == &form.ComboB_Zer && value == word) value = index;
            const auto index = ListIndex(*list, value);
            // Leaving here is possible although earlier assignments are already in the form: they
            // have changed only the form, and the save comes later.
            if (!index) {
                err << a.typed << ": no item " << a.value << "\n";
                return kExitUsage;
            }
            list->selected = *index;
            continue;
        }
        // The optional can be dereferenced because CheckAssignment has refused unknown names and
        // the lists were handled above.
        const config::Field field = *config::FieldByName(a.name);
        form.SetText(field, a.value);
        // Setting the text is only the typing; Exit stands for leaving the field and runs its
        // rules, which may show a message and so raise the count compared below.
        form.Exit(field);
    }
    // Prints the form as the rules left it, so that the user can see which value was not taken as
    // given.
    if (session->Prompts().MessagesShown() != boxesBefore) {
        err << "nothing written: the field rules did not accept the values as given\n";
        PrintSettings(form, device.ModelCode(), json, out);
        return kExitFailure;
    }

    // Printed before the save, because the save is where the user is asked to confirm and needs to
    // see what would be written.
    PrintSettings(form, device.ModelCode(), json, out);
    // Lists each outcome without a default, so a compiler that warns about unhandled enumerators
    // will point here when one is added. The return after the switch covers a value outside the
    // enumeration.
    switch (config::SaveDeviceSettings(session->Adapter(), form, session->Observer())) {
    case config::WriteOutcome::Done:
        err << "settings written, altimeter reset, read back the same\n";
        return kExitOk;
    case config::WriteOutcome::NotConfirmed:
        err << "not confirmed; nothing sent\n";
        return kExitFailure;
    case config::WriteOutcome::Refused:
    case config::WriteOutcome::Stopped:
    case config::WriteOutcome::WriteFailed:
    case config::WriteOutcome::ResetFailed:
    case config::WriteOutcome::VerifyFailed:
        return kExitFailure; // told by the save
    }
    return kExitFailure;
}

int RunSettings(Args& args, std::ostream& out, std::ostream& err) {
    // Taken before the two forms part, since both accept it; RunSet gets it as an argument.
    const bool json = args.Flag("--json");
    std::vector<std::string> rest = args.Rest();
    // "set" and its assignments are taken out before the device options are.
    const bool set = !rest.empty() && rest.front() == "set";
    std::vector<Assignment> assignments;
    if (set) {
        std::vector<std::string> words = args.Rest();
        std::vector<std::string> remaining;
        // Starts at 1 to leave out the word "set" itself.
        for (std::size_t i = 1; i < words.size(); ++i) {
            const auto eq = words[i].find('=');
            // A word is an assignment when it has a name before its first equals sign and does not
            // begin with two dashes, so --from=FILE stays an option and =5 is left over. Only the
            // first sign splits: A=1=2 sets A to "1=2".
            if (words[i].rfind("--", 0) != 0 && eq != std::string::npos && eq > 0) {
                const std::string typed = words[i].substr(0, eq);
                assignments.push_back({ControlName(typed), words[i].substr(eq + 1), typed});
            } else {
                remaining.push_back(words[i]);
            }
        }
        // One bad name ends the command before RunSet starts, so no altimeter is opened for it.
        for (const Assignment& a : assignments)
            if (auto problem = CheckAssignment(a)) return UsageError(kSettings, *problem, err);
        // A fresh Args without the assignments, so the option checks in RunSet do not take them
        // for stray words.
        Args left(remaining, args.LanguageIndex());
        return RunSet(left, assignments, json, out, err);
    }

    const std::optional<std::string> saveTo = args.Option("--save");
    DeviceOptions options;
    if (auto problem = TakeDeviceOptions(args, options)) return UsageError(kSettings, *problem, err);
    if (auto problem = args.UsageProblem()) return UsageError(kSettings, *problem, err);
    if (!args.Rest().empty()) return UsageError(kSettings, "unexpected " + args.Rest().front(), err);
    if (saveTo && saveTo->empty()) return UsageError(kSettings, "--save needs a file name", err);

    // Passes true where RunSet passes the user's --yes: a plain read writes nothing to the
    // altimeter, so there is nothing to confirm.
    auto session = DeviceSession::Open(options, args.LanguageIndex(), true, err);
    if (!session) return kExitFailure;
    const Language lang = session->LanguageIndex();
    config::SettingsForm form(session->Device(), session->Observer(), lang);
    if (!commands::OpenSettings(session->Adapter(), form, session->Observer()).Ok()) return kExitFailure;
    form.Activate();
    PrintSettings(form, session->Device().ModelCode(), json, out);
    // Saving comes after the printing, so the settings read are on out even when the file cannot
    // be written. The message about the file goes to err to keep the JSON whole.
    if (saveTo) {
        if (!commands::SaveSettingsFile(*saveTo, form)) return kExitFailure; // told
        err << Tr(text::SettingsFileSaved, lang) << *saveTo << "\n";
    }
    return kExitOk;
}

} // namespace
} // namespace alt::cli
