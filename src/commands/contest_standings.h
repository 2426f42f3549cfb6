#pragma once
// The standings of a contest folder as others see them: the web page `publish` writes and `serve`
// hands out, and the ranking JSON of `table --ranking --json` that `serve` hands out too. One place
// makes each, so the page on a phone and the file on the notice board never differ.
#include <optional>
#include <string>
#include <vector>

#include "contest/contest_setup.h"
#include "contest/contest_table.h"
#include "contest/flight_row.h"
#include "core/language.h"

namespace alt::commands {

struct ContestStandings {
    contest::ContestTable table; // its rows with the folder's roster and classes applied
    contest::ContestSetup setup; // as read for the table, its problems with it
    // The folder's fingerprint when the reading was one consistent reading of it (the folder held still
    // throughout); nothing when it kept changing.
    std::optional<std::string> fingerprint;
};

// The folder read as `table` reads it, again while it changes under the reading (a few times at most:
// see `fingerprint`); table.problem tells when it is no contest folder.
ContestStandings ReadContestStandings(const std::string& folder);

// The page of the standings, made now.
std::string StandingsPageHtml(const ContestStandings& standings, Language language);

// The ranking of the whole contest as JSON: class by class when the folder has classes or a roster,
// else the overall ranking.
std::string RankingJson(const std::vector<contest::Row>& rows, const contest::ContestSetup& setup);
// The same ranking as CSV (that of `table --ranking --csv`).
std::string RankingCsv(const std::vector<contest::Row>& rows, const contest::ContestSetup& setup);

// The results as the window saves them: the ranking of RankingCsv with its header, and beside classes the
// class of the competitors in none ("Bez klasy" / "No class"), in the window's language (English keeps the
// keys of `table --ranking --csv`), followed by an empty line and the teams when the contest ranks them.
std::string ResultsCsv(const std::vector<contest::Row>& rows, const contest::ContestSetup& setup,
                       Language language);
// What closes every results CSV, after an empty line where a spreadsheet reader meets it last: one field
// saying provisional or official as the page and the sheets do (ResultsStandingText), made now.
std::string ResultsStandingCsv(const std::string& folder, Language language);
// RankingJson, and when the contest ranks teams {"standings": [...], "teams": [...]} instead.
std::string ResultsJson(const std::vector<contest::Row>& rows, const contest::ContestSetup& setup);

} // namespace alt::commands
