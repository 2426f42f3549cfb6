// altimetr-cli settings: reads the altimeter's settings as the settings dialog shows them, and
// "settings set" puts new values into the dialog's fields under its field rules and writes them.
#include <algorithm>
#include <ostream>
#include <utility>
#include <vector>

#include "app/cli.h"
#include "app/cli_device_options.h"
#include "app/flight_report.h"
#include "config/number_text.h"
#include "config/settings_read.h"
#include "config/settings_write.h"
#include "core/texts.h"

namespace alt::cli {
namespace {

int RunSettings(Args& args, std::ostream& out, std::ostream& err);

const Command kSettings{
    "settings",
    "settings [--json] | settings set NAME=VALUE... [--yes]  [--adapter ...] [--port PATH] [--log FILE] "
    "[--simulator[=PROFILE]]",
    "Reads the altimeter's settings as the settings dialog shows them: every field by its control name,\n"
    "the two lists by their selected item, the model and the dialog's title.\n\n"
    "\"settings set\" reads them, puts each VALUE into field NAME as if typed and left (the dialog's field\n"
    "rules apply), then writes the settings and zeroes the altimeter as the dialog's Save button does.\n"
    "When a rule rejects or replaces a value nothing is written (exit status 1). Fields: E_Poziom,\n"
    "E_NrZaw, E_CzasOp, E_Wyzwalanie_Zapalnika, E_Dether_Timer, E_Staging_Timer,\n"
    "E_Wyzwalanie_Zapalnika_Q2B, E_Poziom_Zapalnika_Q2B, E_Wyzwalanie_Zapalnika_HX, E_Poziom_Zapalnika_HX;\n"
    "lists: ComboBox_ImPomiarow=INDEX or item text (\"20 mes/sek\"), ComboB_Zer=0|1|No|Yes|Nie|Tak.\n"
    "The write is confirmed on the terminal unless --yes is given.\n\n"
    "  --json         print one JSON object\n"
    "  --yes          do not ask before writing\n" ALTIMETR_DEVICE_OPTIONS_HELP,
    RunSettings};
const Registrar kRegisterSettings(kSettings);

const char* ModelName(uint8_t modelCode) {
    switch (modelCode) {
    case model::HX:
        return "HX";
    case model::Q2B:
        return "Q2B";
    case model::Brakkor:
        return "Brakkor";
    default:
        return "Tellim";
    }
}

std::string Selected(const ListView& list) {
    return list.HasSelection() ? list.items[list.selected] : std::string();
}

void PrintSettings(const config::SettingsForm& form, uint8_t modelCode, bool json, std::ostream& out) {
    std::vector<std::pair<std::string, std::string>> rows;
    rows.emplace_back("model", ModelName(modelCode));
    rows.emplace_back("title", form.title);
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
    out << "{";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        out << (i == 0 ? "\n  " : ",\n  ");
        WriteJsonString(out, rows[i].first);
        out << ": ";
        WriteJsonString(out, rows[i].second);
    }
    out << "\n}\n";
}

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string()
                                      : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// An index, or an item's text without its leading blanks.
std::optional<int> ListIndex(const ListView& list, const std::string& value) {
    if (const auto index = config::ParseInteger(value)) {
        if (*index >= 0 && *index < static_cast<int>(list.items.size())) return *index;
        return std::nullopt;
    }
    for (std::size_t i = 0; i < list.items.size(); ++i)
        if (Trim(list.items[i]) == Trim(value)) return static_cast<int>(i);
    return std::nullopt;
}

struct Assignment {
    std::string name;
    std::string value;
};

bool IsListName(const std::string& name) {
    return name == "ComboBox_ImPomiarow" || name == "ComboB_Zer";
}

std::optional<std::string> CheckAssignment(const Assignment& a) {
    if (IsListName(a.name)) return std::nullopt;
    const auto field = config::FieldByName(a.name);
    if (!field) return "unknown field " + a.name;
    if (*field == config::Field::E_Kal_Temp || *field == config::Field::E_NrSer ||
        *field == config::Field::Edit_Wersja)
        return a.name + " is read-only";
    return std::nullopt;
}

int RunSet(Args& args, const std::vector<Assignment>& assignments, bool json, std::ostream& out,
           std::ostream& err) {
    const bool yes = args.Flag("--yes") || args.Flag("-y");
    DeviceOptions options;
    if (auto problem = TakeDeviceOptions(args, options)) return UsageError(kSettings, *problem, err);
    if (auto problem = args.UsageProblem()) return UsageError(kSettings, *problem, err);

    auto session = DeviceSession::Open(options, args.LanguageIndex(), yes, err);
    if (!session) return kExitFailure;
    const DeviceIdentity& device = session->Device();
    const int lang = session->LanguageIndex();
    config::SettingsForm form(device, session->Observer(), lang);
    if (!config::PrepareSettingsDialog(session->Adapter(), form)) return kExitFailure;
    form.Activate();

    const int boxesBefore = session->Prompts().MessagesShown();
    for (const Assignment& a : assignments) {
        ListView* list = a.name == "ComboBox_ImPomiarow" ? &form.ComboBox_ImPomiarow
                         : a.name == "ComboB_Zer"        ? &form.ComboB_Zer
                                                         : nullptr;
        if (list != nullptr) {
            std::string value = a.value;
            for (const auto& [word, index] : {std::pair{"No", "0"}, {"Yes", "1"}})
                if (list == &form.ComboB_Zer && value == word) value = index;
            const auto index = ListIndex(*list, value);
            if (!index) {
                err << a.name << ": no item " << a.value << "\n";
                return kExitUsage;
            }
            list->selected = *index;
            continue;
        }
        const config::Field field = *config::FieldByName(a.name);
        form.SetText(field, a.value);
        form.Exit(field);
    }
    if (session->Prompts().MessagesShown() != boxesBefore) {
        err << "nothing written: the field rules did not accept the values as given\n";
        PrintSettings(form, device.ModelCode(), json, out);
        return kExitFailure;
    }

    PrintSettings(form, device.ModelCode(), json, out);
    if (session->Prompts().Message(Tr(text::WriteSettingsAsk, lang), Tr(text::CaptionSetup, lang),
                                   Buttons::OkCancel) != Answer::Ok) {
        err << "not confirmed; nothing sent\n";
        return kExitFailure;
    }
    const config::WriteOutcome outcome = config::WriteDeviceSettings(session->Adapter(), form, session->Observer());
    if (outcome != config::WriteOutcome::Done) return kExitFailure;
    err << "settings written, altimeter reset\n";
    return kExitOk;
}

int RunSettings(Args& args, std::ostream& out, std::ostream& err) {
    const bool json = args.Flag("--json");
    std::vector<std::string> rest = args.Rest();
    // "set" and its assignments are taken out before the device options are.
    const bool set = !rest.empty() && rest.front() == "set";
    std::vector<Assignment> assignments;
    if (set) {
        std::vector<std::string> words = args.Rest();
        std::vector<std::string> remaining;
        for (std::size_t i = 1; i < words.size(); ++i) {
            const auto eq = words[i].find('=');
            if (words[i].rfind("--", 0) != 0 && eq != std::string::npos && eq > 0)
                assignments.push_back({words[i].substr(0, eq), words[i].substr(eq + 1)});
            else
                remaining.push_back(words[i]);
        }
        if (assignments.empty()) return UsageError(kSettings, "settings set needs NAME=VALUE", err);
        for (const Assignment& a : assignments)
            if (auto problem = CheckAssignment(a)) return UsageError(kSettings, *problem, err);
        Args left(remaining, args.LanguageIndex());
        return RunSet(left, assignments, json, out, err);
    }

    DeviceOptions options;
    if (auto problem = TakeDeviceOptions(args, options)) return UsageError(kSettings, *problem, err);
    if (auto problem = args.UsageProblem()) return UsageError(kSettings, *problem, err);
    if (!args.Rest().empty()) return UsageError(kSettings, "unexpected " + args.Rest().front(), err);

    auto session = DeviceSession::Open(options, args.LanguageIndex(), true, err);
    if (!session) return kExitFailure;
    const int lang = session->LanguageIndex();
    config::SettingsForm form(session->Device(), session->Observer(), lang);
    if (!config::PrepareSettingsDialog(session->Adapter(), form)) return kExitFailure;
    form.Activate();
    PrintSettings(form, session->Device().ModelCode(), json, out);
    return kExitOk;
}

} // namespace
} // namespace alt::cli
