#pragma once
// The window's season without a toolkit: SEASON.json picked or typed in the dialog's fields, ranked as
// `altimetr-cli season` ranks it (commands::RankSeasonText), shown as a page and saved as SEASON.json, or
// as the standing's HTML, CSV or JSON.
#include <optional>
#include <string>

#include "commands/season_standing.h"
#include "core/texts.h"
#include "ui/logic/window_model.h"

namespace alt::ui {

namespace season_text {
extern const TextPair MenuSeason, SeasonTitle, SeasonFile, SeasonName, SeasonContests, SeasonMatch,
    SeasonByLicence, SeasonByNameClub, SeasonPoints, SeasonBest, SeasonAllCount, SeasonOpen, SeasonRank,
    SeasonSaveSpec, SeasonSaveHtml, SeasonSaveCsv, SeasonSaveJson, SeasonClose;
extern const TextPair SeasonNotRanked; // above the problems of SEASON.json
extern const TextPair SeasonNoFile;    // a season saved or ranked before it has a file
} // namespace season_text

// The dialog's fields: the contests one folder a line (relative to SEASON.json's folder), the points as
// "25, 20, 16" or "score", best 0 for all contests.
struct SeasonForm {
    std::string file; // SEASON.json: where it is read from and saved to
    std::string name;
    std::string contests;
    bool byLicence = true;
    std::string points;
    int best = 0;
};

SeasonForm FormOfSeason(const contest::SeasonSpec& spec, const std::string& file);
// The fields as SEASON.json's text: what cannot be read as points goes in as typed, so that the reader
// names it as it names a hand-written file's.
std::string SeasonFormText(const SeasonForm& form);

// The fields ranked (the folders relative to the form's file).
commands::SeasonStanding RankSeasonForm(const SeasonForm& form, Language language);
// What the dialog shows: the problems that keep the season from being ranked, else the standing's page
// with the contests' own problems after it.
std::string SeasonShownHtml(const commands::SeasonStanding& season, Language language);

// "Otwórz…": a SEASON.json read into the fields; nothing when cancelled or unreadable (the judge is told).
std::optional<SeasonForm> OpenSeasonFile(MainWindowModel& model);

enum class SeasonOutput { Spec, Html, Csv, Json };
// Asks for the name (SEASON.json beside the form's file, or the season's name with the output's
// extension), asks before replacing, writes the whole file; the name written, nothing when not. The standing
// is ranked from the fields first, and a season that cannot be ranked is not saved (the problems are told).
std::optional<std::string> SaveSeason(MainWindowModel& model, const SeasonForm& form, SeasonOutput output);

} // namespace alt::ui
