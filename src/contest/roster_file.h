#pragma once
// The roster in the contest folder: read as the table is made, replaced whole by an import.
#include <string>
#include <vector>

#include "contest/roster.h"

namespace alt::contest {

struct RosterReading {
    Roster roster;                       // empty when the folder has none
    std::vector<RosterProblem> problems; // each naming roster.csv and its line; the good lines still count
    std::vector<RosterProblem> warnings; // read as Windows-1250, an altimeter handed out twice, ...
    bool present = false;                // the folder has a roster.csv (readable or not)
    std::string text;                    // the file's bytes as read, to tell a later change by
};

// The folder's roster.csv; a folder without one has an empty roster and no problem.
RosterReading ReadRoster(const std::string& folder);

struct RosterImport {
    bool written = false;
    // Nothing was written because the folder has a roster already and replacing it was not asked for.
    bool rosterExists = false;
    std::size_t competitors = 0;
    std::vector<RosterProblem> problems; // why nothing was written
    std::vector<RosterProblem> warnings; // what the judge should know of a roster written (or to write)
};

enum class ExistingRoster { Keep, Replace };

// Checks the file `source` whole and only then writes it as the folder's roster.csv (whole or not at
// all, in UTF-8); a file with any problem changes nothing, nor does one that would replace the
// folder's roster unless `existing` says Replace.
RosterImport ImportRoster(const std::string& folder, const std::string& source,
                          ExistingRoster existing = ExistingRoster::Keep);

enum class RosterSave { Done, ChangedMeanwhile, CannotWrite };

// Writes `roster` as the folder's roster.csv, when the file still holds `readText` (what it held when
// the roster was read; empty for none): a change made meanwhile elsewhere is not written over.
RosterSave SaveRoster(const std::string& folder, const Roster& roster, const std::string& readText);

} // namespace alt::contest
