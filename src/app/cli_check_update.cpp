// altimetr-cli check-update: what the new-version dialog would offer, without a window.
#include <atomic>
#include <ostream>
#include <string>

#include "app/cli.h"
#include "app/terminal_text.h"
#include "core/json.h"
#include "core/texts.h"
#include "files/settings_store.h"
#include "update/version_check.h"

namespace alt::cli {
namespace {

bool IsWebAddress(const std::string& site) {
    return site.rfind("http://", 0) == 0 || site.rfind("https://", 0) == 0;
}

// Declared ahead because the two refer to each other: kCheckUpdate holds this function's address
// and the function hands kCheckUpdate to UsageError().
int RunCheckUpdate(Args& args, std::ostream& out, std::ostream& err);

const Command kCheckUpdate{
    "check-update",
    "check-update [--site URL] [--json]",
    "Asks the maker's web site whether a newer version of the program is offered and prints what the\n"
    "new-version window would offer: the version, its package file and the change description.\n"
    "  --site URL  base address of the site (default: the \"UpdateSite\" setting, else https://orvek.pl)\n"
    "  --json      print {\"version\", \"file\", \"changelog\", \"skipped\"}; empty texts when nothing "
    "newer\n"
    "The whole check takes at most 30 seconds. Control characters of the change description are\n"
    "printed as escapes (\\x1b); --json escapes them as JSON does.\n"
    "Exit status: 0 whether or not a newer version is offered, 1 when the download page cannot be had.",
    RunCheckUpdate,
};

int RunCheckUpdate(Args& args, std::ostream& out, std::ostream& err) {
    const bool json = args.Flag("--json");
    const std::optional<std::string> siteOption = args.Option("--site");
    // Asked only after both options are taken, or --json and --site themselves would count as
    // unknown. A word like -5 gets past it and is caught by the Rest() test below.
    if (auto problem = args.UsageProblem()) return UsageError(kCheckUpdate, *problem, err);
    if (!args.Rest().empty())
        return UsageError(kCheckUpdate, "unexpected argument " + args.Rest().front(), err);

    const files::SettingsStore settings;
    std::string site = siteOption ? *siteOption : settings.UpdateSite();
    while (!site.empty() && site.back() == '/')
        site.pop_back();
    if (!IsWebAddress(site))
        return UsageError(kCheckUpdate, "--site takes an http:// or https:// address", err);

    const Language language = args.LanguageIndex();
    // Nothing sets this flag, so the check runs until it ends by itself.
    const std::atomic<bool> cancel{false};
    const update::VersionCheckResult result = update::RunVersionCheck(
        site, [language] { return language; }, cancel);
    // A page that cannot be had is a failure, whereas a page offering nothing newer is a normal
    // answer and ends with kExitOk.
    if (!result.PageLoaded) {
        err << Tr(text::UpdPageUnavailable, language) << update::DownloadPageUrl(site) << "\n";
        return kExitFailure;
    }
    // True only when a version is offered and the dialog would stay shut for it; the version is
    // still printed, with this as a mark. The empty test keeps "nothing newer" from counting as
    // skipped.
    const bool skipped =
        !result.NewVersion.empty() && !update::ShouldShowDialog(result, settings.ReadSkippedVersion());

    // Placed before the empty-version test so that the same four keys come out even when nothing
    // is newer.
    if (json) {
        Json object = Json::object();
        object["version"] = result.NewVersion;
        object["file"] = result.NewFileName;
        object["changelog"] = result.ChangeLog;
        object["skipped"] = skipped;
        out << DumpJson(object) << "\n";
        return kExitOk;
    }
    if (result.NewVersion.empty()) {
        out << Tr(text::UpdNothingNewer, language) << kProgramVersion << "\n";
        return kExitOk;
    }
    // What the server sent goes to a terminal: none of its bytes may act on it.
    out << Tr(text::UpdNewVersion, language) << TerminalSafe(result.NewVersion);
    if (skipped) out << " " << Tr(text::UpdSkipped, language);
    out << "\n" << Tr(text::UpdYourVersion, language) << TerminalSafe(result.NewFileName) << "\n\n";
    out << (result.ChangeLog.empty() ? Tr(text::UpdNoChangeLog, language) : TerminalSafe(result.ChangeLog))
        << "\n";
    return kExitOk;
}

// A static object: its constructor adds a copy of kCheckUpdate to the registry when this code is
// loaded, with no call from elsewhere.
const Registrar kRegistrar(kCheckUpdate);

} // namespace
} // namespace alt::cli
