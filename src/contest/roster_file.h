#pragma once
// The roster in the contest folder: read as the table is made, replaced whole by an import.
#include <string>
#include <vector>

#include "contest/roster.h"

namespace alt::contest {

struct RosterReading {
    Roster roster;                     // empty when the folder has none
    std::vector<std::string> problems; // each "roster.csv, line N: ..."; the good lines still count
};

// The folder's roster.csv; a folder without one has an empty roster and no problem.
RosterReading ReadRoster(const std::string& folder, Language language);

struct RosterImport {
    bool written = false;
    std::size_t competitors = 0;
    std::vector<std::string> problems; // why nothing was written
};

// Checks the file `source` whole and only then writes it as the folder's roster.csv (whole or not at
// all); a file with any problem changes nothing.
RosterImport ImportRoster(const std::string& folder, const std::string& source, Language language);

} // namespace alt::contest
