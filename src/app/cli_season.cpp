// altimetr-cli season: the standing of a season of contests (a league) from SEASON.json.
#include <ostream>

#include "app/cli.h"
#include "app/terminal_text.h"
#include "commands/season_standing.h"

namespace alt::cli {
namespace {

// Ranks a season of contests from one SEASON.json and prints the standing as text, JSON, CSV or
// HTML. RunSeason checks the arguments, lets RankSeasonFile do the whole ranking, and then passes
// its one result to the writer of the chosen form. A result with problems ends the command before
// anything reaches out; notes and provisional contests are told on err and the standing still
// follows.
int RunSeason(Args& args, std::ostream& out, std::ostream& err);

// The command names its handler, and the handler names the command in its usage errors, which is
// why RunSeason is declared ahead of both.
const Command kSeason{
    "season", "season SEASON.json [--json|--csv|--html]",
    "Ranks a season of contests. SEASON.json:\n"
    "  {\"name\": \"Liga 2027\", \"contests\": [\"runda1\", \"runda2\", \"runda3\"],\n"
    "   \"match\": \"licence\", \"points\": [25, 20, 16, 13, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1], \"best\": "
    "2}\n"
    "contests: the contest folders (relative to SEASON.json's folder), each once; match: how a competitor\n"
    "is the same person across them, \"licence\" (the roster's licence column, the default) or\n"
    "\"name_club\" (name and club, letters of either case, blanks as one); points: a place's points\n"
    "(the table above by default; beyond it 0) or \"score\" (the class score itself); best: how many\n"
    "contests count (all by default). Each class is ranked by the sum of its competitors' best contests.\n"
    "A competitor it cannot match with certainty is named in \"unmatched\", never merged: with licences\n"
    "one without a licence, by name and club the same words in another order or the same name in\n"
    "another club. A contest folder not signed off is counted as provisional, and said so.\n\n"
    "  --json  one object per class: {\"class\", \"standings\": [{\"place\", \"name\", \"club\",\n"
    "          \"licence\", \"points\", \"contests\": {DIR: {\"place\", \"points\"}}}], \"unmatched\":\n"
    "          [{\"name\", \"club\", \"licence\", \"contest\", \"why\"}], \"provisional\": [DIR, ...]}\n"
    "  --csv   class,place,name,club,licence,points and a place and points column per contest\n"
    "  --html  a page of the season's standings: a table per class (place, competitor, club, points,\n"
    "          each contest's place and points), the provisional contests and the unmatched names\n\n"
    "A SEASON.json that cannot be used (a folder listed twice, a folder that is no contest, an unknown\n"
    "match, points out of range) is refused with the file and the problem named, exit status 1.",
    RunSeason};
// Has to stay below kSeason: objects in one source file are initialised in the order they are
// defined, and this constructor takes kSeason.
const Registrar kRegisterSeason(kSeason);

int RunSeason(Args& args, std::ostream& out, std::ostream& err) {
    const Language language = args.LanguageIndex();
    const bool json = args.Flag("--json");
    const bool csv = args.Flag("--csv");
    const bool html = args.Flag("--html");
    if (auto problem = args.UsageProblem()) return UsageError(kSeason, *problem, err);
    if (auto unknown = args.UnknownOption()) return UsageError(kSeason, "unknown option " + *unknown, err);
    // Counts the forms asked for: --json with --csv makes 2 and is refused, while 0 is allowed and
    // means plain text.
    if (static_cast<int>(json) + static_cast<int>(csv) + static_cast<int>(html) > 1)
        return UsageError(kSeason, "--json, --csv and --html exclude each other", err);
    if (args.Rest().size() != 1) return UsageError(kSeason, "one SEASON.json expected", err);
    // The size check above makes index 0 valid.
    const commands::SeasonStanding season = commands::RankSeasonFile(args.Rest()[0], language);
    // Every problem is listed, not just the first, so that a faulty season file can be corrected
    // in one go.
    if (!season.problems.empty()) {
        for (const std::string& problem : season.problems)
            err << TerminalSafe(problem) << "\n";
        return kExitFailure;
    }
    // Remarks go to err, since a line of them on out would break the JSON or CSV for the program
    // reading it.
    for (const std::string& note : season.notes)
        err << TerminalSafe(note) << "\n";
    for (const std::string& dir : season.provisional)
        err << TerminalSafe(commands::SeasonProvisionalText(dir, language)) << "\n";
    // At most one flag is set here, so the order of the branches decides nothing. JSON and CSV
    // take no language; the page and the text do, and the text also gets TerminalSafeField to pass
    // its fields through.
    if (json)
        out << commands::SeasonJsonText(season);
    else if (csv)
        out << commands::SeasonCsv(season);
    else if (html)
        out << commands::SeasonHtml(season, language);
    else
        out << commands::SeasonText(season, language,
                                    [](const std::string& text) { return TerminalSafeField(text); });
    return kExitOk;
}

} // namespace
} // namespace alt::cli
