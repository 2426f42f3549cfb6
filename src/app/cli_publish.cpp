// altimetr-cli publish: the contest's standings as one web page for phones and notice boards.
#include <cstdint>
#include <optional>
#include <ostream>
#include <span>

#include "app/cli.h"
#include "app/cli_standings.h"
#include "app/terminal_text.h"
#include "commands/contest_standings.h"
#include "contest/contest_folder.h"
#include "contest/journal.h"
#include "core/log.h"
#include "core/texts.h"
#include "files/checked_file.h"
#include "platform/file_writes.h"
#include "platform/folder_lock.h"

namespace alt::cli {
namespace {

int RunPublish(Args& args, std::ostream& out, std::ostream& err);

const Command kPublish{
    "publish", "publish DIR [-o FILE]",
    "Writes the standings of the contest folder DIR as one self-contained web page (UTF-8, no outside\n"
    "resources, no script): the contest's name and the time it was made, class by class the ranking\n"
    "with names, club and nation, each round's value or its void mark and the score, the teams, and the\n"
    "void flights with their reasons. It reads well on a phone and on a large screen and refreshes\n"
    "itself every 30 s, so a shared folder or any web server pointed at it shows the standings.\n\n"
    "  -o FILE   the page's file (default DIR/results.html; - for standard output). It is replaced\n"
    "            whole or not at all.",
    RunPublish};
const Registrar kRegisterPublish(kPublish);

int RunPublish(Args& args, std::ostream& out, std::ostream& err) {
    const auto output = args.Option("-o");
    if (auto problem = args.UsageProblem()) return UsageError(kPublish, *problem, err);
    if (args.Rest().size() != 1) return UsageError(kPublish, "one contest folder expected", err);
    if (output && output->empty()) return UsageError(kPublish, "-o needs a file", err);
    const std::string& folder = args.Rest().front();
    const Language language = args.LanguageIndex();

    const auto read = ReadStandingsOrSay(folder, language, err);
    if (!read) return kExitFailure;
    const commands::ContestStandings& standings = *read;
    std::string html = commands::StandingsPageHtml(standings, language);

    if (output && *output == "-") {
        out << html;
        return kExitOk;
    }
    // A page written carries the journal's head, and the journal records it: the page can be matched to
    // the folder it came from. A read-only folder's page (-o elsewhere) carries the head only.
    std::optional<platform::FolderLock> lock;
    if (!output || contest::FolderIsWritable(folder)) {
        lock.emplace(folder, contest::kLockFileName);
        if (!lock->Held()) {
            err << Tr(text::ContestLockBroken, language)
                << TerminalSafe(contest::PathInFolder(folder, contest::kLockFileName)) << "\n";
            return kExitFailure;
        }
    }
    const std::string head = contest::JournalHead(folder);
    html = contest::WithJournalHead(html, head);
    if (lock &&
        contest::AppendJournalEntry(
            folder, {"published", {{"file", output ? *output : "results.html"}, {"head", head}}, {}}) !=
            contest::JournalOutcome::Written) {
        err << contest::JournalCannotWriteText(language) << "\n";
        return kExitFailure;
    }
    const std::string target = output ? *output : contest::PathInFolder(folder, "results.html");
    const std::span bytes(reinterpret_cast<const uint8_t*>(html.data()), html.size());
    // In the folder the page is the program's own file: a link planted under its name is replaced, never
    // written through. A file named with -o is the user's choice, links and all.
    const files::FileOutcome written =
        output ? files::ReplaceFile(target, bytes) : platform::ReplaceOwnFile(target, bytes);
    if (written != files::FileOutcome::Done) {
        ALT_LOG(Contest, Error) << "results page not written: " << target;
        err << Tr(files::WriteProblem(written), language) << TerminalSafe(target) << "\n";
        return kExitFailure;
    }
    ALT_LOG(Contest, Info) << "results page written: " << target;
    return kExitOk;
}

} // namespace
} // namespace alt::cli
