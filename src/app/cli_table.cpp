// altimetr-cli table: the results table of a contest folder (or of any flight files), or its ranking.
#include <algorithm>
#include <optional>
#include <ostream>

#include "app/cli.h"
#include "app/terminal_text.h"
#include "commands/contest_commands.h"
#include "commands/contest_standings.h"
#include "commands/setup_problem_texts.h"
#include "contest/class_ranking.h"
#include "contest/contest_folder.h"
#include "contest/contest_setup.h"
#include "contest/flight_name.h"
#include "contest/ranking.h"
#include "contest/read_time.h"
#include "contest/sign_off.h"
#include "contest/table_csv.h"
#include "contest/table_json.h"
#include "contest/table_text.h"
#include "core/flight_context.h"
#include "core/texts.h"
#include "platform/file_system.h"

namespace alt::cli {
namespace {

// Declared ahead because `kTable` takes its address, while the body needs `kTable` for its usage
// errors.
int RunTable(Args& args, std::ostream& out, std::ostream& err);

// Name, usage line, long help and handler. The option words are spelled out here and again in
// RunTable, so an option added in one place has to be added in the other.
const Command kTable{
    "table", "table DIR|FILE... [--round N] [--day D] [--class ID] [--csv|--json] [--ranking|--teams]",
    "Reads a contest folder (every *.alt file in DIR with its sidecar) or the given measurement files\n"
    "and prints one row per flight: round, competitor, serial, raw maximum, estimated apex and its\n"
    "confidence (as `info` and `filter` print them), time of reading, file name and the judge's void\n"
    "mark with its reason, and last the robust apex with its band (\"150.3 ± 0.4\", a \"?\" after it when\n"
    "it names a doubt: look at the chart before posting); a folder's text says first whether the\n"
    "results are provisional or signed off (signoff). The files are decoded and filtered side by side\n"
    "on the processor's cores; the results are kept for the next time in the user's cache folder\n"
    "(~/.cache/Orvek/Altimetr, or\n"
    "ALTIMETR_CACHE_DIR), never in DIR, whose .altimetr-cache.json is ignored (an entry is used only\n"
    "when it fits the flight file, else the flight is decoded again; a cache over 12 MB is ignored with a\n"
    "message and written anew).\n\n"
    "  --round N   only the flights of round N (0: files whose name carries no round)\n"
    "  --ranking   the ranking instead of the rows: overall (best valid round per competitor, ties\n"
    "              broken by the second best, a column per round), or with --round N that round's\n"
    "              (valid flights by the estimated apex, else the raw maximum, to one decimal)\n"
    "              A folder with a roster (roster.csv) or classes (contest.json) is ranked class by\n"
    "              class under each class's rule, with names; of several reads of a competitor in a\n"
    "              round the last counts, and files without a round are not ranked. A target class\n"
    "              shows each round's distance beside its altitude and \"2/3\" beside a series short\n"
    "              of rounds (contest.json \"missing\": \"last\" ranks it after the complete ones,\n"
    "              \"penalty\" adds \"missing_penalty\" per missing round); its --json standing has\n"
    "              distances, distance_unit, complete, flown, counted and no_target, its CSV the\n"
    "              columns complete, series, distance_unit, no_target, round_N_distance. Nothing\n"
    "              counted yet: no place\n"
    "              A \"drop\" class adds every round but its worst \"drop\" (a round not flown\n"
    "              is 0); a class's \"flyoff\" rounds count in no score: they rank anew those still\n"
    "              sharing one of the first \"flyoff_places\" places (its --json standing has\n"
    "              flyoff: round -> value)\n"
    "  --day D     only the rounds of day D (contest.json: \"days\": {\"1\": [1, 2, 3], ...}): that\n"
    "              day's rows, or with --ranking or --teams that day's standings\n"
    "  --teams     the team ranking of each class (contest.json: \"teams\": {\"size\": K})\n"
    "  --class ID  only the class ID; with --ranking --round N its round under the class rule (a\n"
    "              target class by each flight's distance to the round's target, lower first)\n"
    "  --csv       CSV: UTF-8, a header line, a decimal point, RFC 4180 quoting, CR LF; a text field\n"
    "              that begins with =, +, -, @, a tab or a carriage return is written with a leading '\n"
    "              so that a spreadsheet does not take it for a formula (numbers are left as they are); a\n"
    "              folder's --ranking or --teams ends, after an empty line, with one field saying\n"
    "              \"Provisional results (time)\" or \"Official results (time), jury: ..., head ...\"\n"
    "              (with \"protests until HH:MM\" during a protest time), as the results page does\n"
    "  --json      one JSON array; a row has the keys round, competitor, serial, raw_max_m, apex_m,\n"
    "              confidence, read_at, file, void, void_reason, name, club, nation, class, team,\n"
    "              status (valid, void, no_data, old, manual), status_reason, flags (not_on_roster,\n"
    "              altimeter_mismatch, replaced, corrected, no_round, altered, no_target: a target\n"
    "              class's round without a target, sidecar_unreadable, duplicate), duplicate_of (the\n"
    "              earlier file holding the same bytes), value (what the round counts, null when\n"
    "              it does not), robust_apex_m and robust_band_m (the robust apex and its 95 % band,\n"
    "              as `filter` prints them) and robust_doubts (its doubt codes, listed in\n"
    "              `filter --help`; in CSV separated by blanks); only valid and manual rows count,\n"
    "              files without a round are never ranked (see `flight` and `result add`)\n\n"
    "A class of contest.json scores its rounds by \"value\": \"apex\" (the filter's estimate, the default),\n"
    "\"raw\" (the raw maximum) or \"robust\" (the robust apex; the filter's estimate when none was made).\n\n"
    "A file that is no flight (unreadable, empty, too short, not a flight's data) is not a row: it is\n"
    "listed on stderr as \"FILE: problem\". The exit status is 1 only when files were given or found and\n"
    "not one of them is a flight. File names, void reasons and the contest's name print with control\n"
    "characters, line feeds, direction marks and stray bytes as escapes (\\x1b, \\u202e); --json escapes\n"
    "them as JSON does. The text table's headings follow --lang (pl: Polish).",
    RunTable};
// Stands below `kTable` because the objects of one file are initialized in the order they are
// written: the registrar gets a finished command.
const Registrar kRegisterTable(kTable);

// One value is enough, since RunTable refuses --csv together with --json; Text is what remains
// without either.
enum class Format { Text, Csv, Json };

const TextPair kContestHeading{TextId::CliTableContestHeading};
const TextPair kNoTeams{TextId::CliTableNoTeams};

// A path whose status cannot be had counts as no folder, so RunTable passes it on to the reading
// of single files.
bool IsDirectory(const std::string& path) {
    const auto status = platform::StatusOf(path);
    return status && status->kind == platform::FileKind::Folder;
}

void PrintRows(const std::vector<contest::Row>& rows, Format format, Language language, std::ostream& out) {
    if (format == Format::Csv) out << contest::RowsCsv(rows);
    if (format == Format::Json) out << contest::RowsJson(rows);
    if (format == Format::Text) out << contest::RowsText(rows, language);
}

// `rule`: the class asked for, whose rule ranks the round (a target class by the distance to its target).
void PrintRanking(const std::vector<contest::Row>& rows, std::optional<int> round,
                  const contest::ClassRule* rule, Format format, Language language, std::ostream& out) {
    // Asks whether a round was given, not whether it is nonzero: `--round 0` comes here too.
    if (round) {
        // `rule` is null without --class, and also when the class is named only by rows and has no
        // rule in the setup; the round is then ranked by RankRound.
        const auto places =
            rule ? contest::RankClassRound(rows, *round, *rule) : contest::RankRound(rows, *round);
        if (format == Format::Csv) out << contest::RoundRankingCsv(rows, *round, places);
        if (format == Format::Json) out << contest::RoundRankingJson(rows, *round, places);
        if (format == Format::Text) out << contest::RoundRankingText(rows, *round, places, language);
        return;
    }
    const auto places = contest::RankOverall(rows);
    const auto rounds = contest::RankedRounds(rows);
    if (format == Format::Csv) out << contest::OverallRankingCsv(places, rounds);
    if (format == Format::Json) out << contest::OverallRankingJson(places);
    if (format == Format::Text) out << contest::OverallRankingText(places, rounds, language);
}

// The order of the steps matters: options are checked, files read and their problems said on
// `err`, the setup applied, the rows narrowed by day, then classes ranked, rows narrowed by class
// and round, and only then is text escaped and printed. Results go to `out`, everything about
// problems to `err`, so a redirected CSV or JSON holds nothing else.
int RunTable(Args& args, std::ostream& out, std::ostream& err) {
    // Options are all asked for before UnknownOption and Rest are called; a new one belongs in
    // this block, above them.
    const bool csv = args.Flag("--csv");
    const bool json = args.Flag("--json");
    const bool ranking = args.Flag("--ranking");
    const bool teams = args.Flag("--teams");
    const auto roundText = args.Option("--round");
    const auto classId = args.Option("--class");
    const auto dayText = args.Option("--day");
    if (auto unknown = args.UnknownOption()) return UsageError(kTable, "unknown option " + *unknown, err);
    if (csv && json) return UsageError(kTable, "--csv and --json exclude each other", err);
    if (ranking && teams) return UsageError(kTable, "--ranking and --teams exclude each other", err);
    // --day has no such check: it goes with plain rows, --ranking and --teams alike, because it
    // only narrows the rows they start from.
    if (teams && roundText)
        return UsageError(kTable, "--teams ranks whole classes; --round goes without it", err);
    const std::vector<std::string>& paths = args.Rest();
    if (paths.empty()) return UsageError(kTable, "a contest folder or measurement files expected", err);
    std::optional<int> round;
    if (roundText) {
        int64_t value = 0;
        // The range is tested on the 64-bit value, before the cast to int: 4294967297 is refused
        // here instead of possibly turning into round 1.
        if (!ParseInteger(*roundText, value) || value < 0 || value > contest::kLargestRound)
            return UsageError(kTable, "--round takes a whole number from 0 to 9999", err);
        round = static_cast<int>(value);
    }
    const Language language = args.LanguageIndex();
    const Format format = csv ? Format::Csv : json ? Format::Json : Format::Text;

    std::vector<contest::Row> rows;
    std::string contestName;
    std::optional<std::string> folder;
    // With single files this keeps its default state, and the later steps still run on it.
    contest::ContestSetup setup;
    // Only a folder given alone is read as a contest; a folder among several paths is a usage
    // error in the other branch, found before any file is read.
    if (paths.size() == 1 && IsDirectory(paths[0])) {
        folder = paths[0];
        // Fills `setup` through the pointer beside returning the table, so nothing may consult the
        // rules before this call.
        contest::ContestTable table = commands::ReadContestFolder(paths[0], {}, &setup);
        if (table.problem != contest::FolderProblem::None) {
            const TextPair& message = table.problem == contest::FolderProblem::NotAFolder
                                          ? text::ContestNotAFolder
                                          : text::ContestCannotList;
            err << message.Pick(language) << paths[0] << "\n";
            return kExitFailure;
        }
        if (table.cacheTooLarge)
            err << text::ContestCacheTooLarge.Pick(language)
                << TerminalSafeField(contest::PathInFolder(paths[0], contest::kCacheFileName)) << "\n";
        rows = std::move(table.rows);
        contestName = table.folder.name;
        // Problems of the setup are listed without ending the run; the results are made from what
        // could be read.
        for (const auto& problem : commands::SetupProblemTexts(setup, language))
            err << TerminalSafe(problem) << "\n";
    } else {
        for (const auto& path : paths)
            if (IsDirectory(path)) return UsageError(kTable, "a folder goes alone: " + path, err);
        rows = commands::ReadContestFiles(paths);
    }

    // Both flags are taken from everything that was read, before day, class or round narrow the
    // rows. A broken file is therefore named whatever part of the contest was asked for, and the
    // exit status does not depend on that choice.
    bool anyFlight = false, anyProblem = false;
    for (const auto& row : rows) {
        anyFlight = anyFlight || row.IsFlight();
        if (!row.IsFlight()) {
            anyProblem = true;
            err << TerminalSafeField(row.file) << ": " << contest::ProblemText(row.problem).Pick(language)
                << "\n";
        }
    }
    // Needs the complete rows: it runs before any narrowing, and before `className` is compared
    // with the class asked for.
    contest::ApplyContestSetup(rows, setup);
    if (dayText) {
        int64_t day = 0;
        // The conditions are tested from left to right, so the cast to int happens only for a
        // parsed day within range. A word that is no number, a day out of range and a day the
        // rules do not list all end as null and share one message.
        const std::vector<int>* rounds = ParseInteger(*dayText, day) && day >= 1 && day <= contest::kLastRound
                                             ? contest::RoundsOfDay(setup.rules, static_cast<int>(day))
                                             : nullptr;
        if (rounds == nullptr)
            return UsageError(kTable, "no day " + TerminalSafe(*dayText) + " in this contest's \"days\"",
                              err);
        // A day's standings are those of its rounds alone: the other rows are not ranked.
        rows = contest::RowsOfRounds(rows, *rounds);
    }
    if (classId) {
        // A class is known by its rule or by a row that carries it. One with a rule but no flights
        // is accepted and gives an empty result; one without a rule needs a row among those left,
        // which after --day are the rows of that day.
        const bool known = setup.rules.Find(*classId) != nullptr ||
                           std::any_of(rows.begin(), rows.end(),
                                       [&](const contest::Row& row) { return row.className == *classId; });
        if (!known) return UsageError(kTable, "no class " + TerminalSafe(*classId) + " in this contest", err);
    }
    // The command line is well formed here and the contest lacks the setting, so this is a failure
    // and not a usage error.
    if (teams && !setup.rules.teamSize) {
        err << Tr(kNoTeams, language) << "\n";
        return kExitFailure;
    }
    std::vector<contest::ClassRanking> classes;
    // --teams needs the class rankings in every format. With --round they stay empty even for a
    // contest ranked by class, and PrintRanking does the round further down.
    if (teams || (ranking && !round && contest::RanksByClass(setup))) {
        // All classes are ranked from the rows of all classes; the ones not asked for are dropped
        // afterwards, before the rows themselves are narrowed.
        classes = contest::RankClasses(rows, setup);
        if (classId) std::erase_if(classes, [&](const auto& ranking) { return ranking.rule.id != *classId; });
    }
    if (classId) std::erase_if(rows, [&](const contest::Row& row) { return row.className != *classId; });
    // Round 0 keeps the rows whose file name carries no round.
    if (round) std::erase_if(rows, [&](const contest::Row& row) { return row.round != *round; });
    // Names and reasons from the folder reach a terminal only escaped; JSON escapes them itself.
    if (format != Format::Json) {
        // Comes after the class filters so that ids are compared as they were read, not in escaped
        // form. `classes` was built earlier and holds text of its own, hence the second pass over
        // it. CSV is escaped as well as text.
        rows = TerminalSafeRows(std::move(rows));
        for (auto& ranking : classes)
            ranking = TerminalSafeRanking(std::move(ranking));
    }
    if (format == Format::Text && !contestName.empty())
        out << Tr(kContestHeading, language) << TerminalSafeField(contestName) << "\n";
    // A contest's standings say whether the jury signed them off.
    if (format == Format::Text && folder) {
        // The date YYYY-MM-DD fills positions 0 to 9, so position 10 is the separator between date
        // and time; a blank takes its place for reading. This relies on IsoText giving more than
        // ten characters.
        std::string madeAt = contest::IsoText(contest::ReadTimeNow());
        madeAt[10] = ' ';
        out << TerminalSafe(
                   contest::ResultsStandingText(contest::ReadResultsStanding(*folder), madeAt, language))
            << "\n";
    }
    // Without a class or round the rows are still those of the whole contest, or of the day asked
    // for. RankingJson takes them with the setup, so `classes` is not used in this branch. It has
    // to be tested before the class branch below, which would otherwise take a contest ranked by
    // class.
    if (ranking && !round && !classId && format == Format::Json) {
        out << commands::RankingJson(rows, setup); // what `serve` hands out as /results.json
    } else if (teams) {
        if (format == Format::Csv) out << contest::TeamRankingCsv(classes);
        if (format == Format::Json) out << contest::TeamRankingJson(classes);
        if (format == Format::Text) out << contest::TeamRankingText(classes, language);
    } else if (ranking && !classes.empty()) {
        if (format == Format::Csv) out << contest::ClassRankingCsv(classes);
        if (format == Format::Json) out << contest::ClassRankingJson(classes);
        if (format == Format::Text) out << contest::ClassRankingText(classes, language);
    } else if (ranking) {
        // Reached with --round, for a contest not ranked by class, and when no class ranking is
        // left, as for a class that only rows name. The rule matters only with a round; the
        // overall ranking does not look at it.
        PrintRanking(rows, round, classId ? setup.rules.Find(*classId) : nullptr, format, language, out);
    } else {
        PrintRows(rows, format, language, out);
    }
    // A contest's standings in CSV end, as the window's do, with whether the jury signed them off.
    if (format == Format::Csv && folder && (ranking || teams))
        out << commands::ResultsStandingCsv(*folder, language);
    // Decided after printing, so the output is written even when the command fails. One flight
    // among three files gives success with two problems on `err`; three files without a flight
    // give failure. An empty folder sets neither flag and succeeds.
    if (anyProblem && !anyFlight) {
        err << text::ContestNothingRead.Pick(language) << "\n";
        return kExitFailure;
    }
    return kExitOk;
}

} // namespace
} // namespace alt::cli
