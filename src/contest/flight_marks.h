#pragma once
// The judge's word on a flight file of a contest folder, kept in its sidecar (the file keeps its bytes
// and name): its status with a reason, a corrected competitor number and round, and the acceptance of
// bytes that no longer match the sidecar. Each change holds the folder's lock while it reads the sidecar
// and replaces it whole, so what another program wrote into it meanwhile stays.
#include <cstdint>
#include <string>

#include "contest/flight_row.h"

namespace alt::contest {

enum class MarkOutcome {
    Done,
    NotAFlightFile, // not a *.alt file (missing, a folder, another kind of file)
    ReadOnly,       // the folder cannot be written (text::ContestReadOnly)
    CannotRead,     // the flight file cannot be read
    NotOurs,        // the sidecar's place holds a file this program did not write: left as it is (a
                    // damaged sidecar of ours is moved aside to FILE.json.damaged and replaced)
    Altered,        // the file's bytes no longer match its sidecar: the judge accepts them first
    NotAltered,     // an acceptance asked of a file that matches its sidecar (or has none)
    BadValue,       // a correction's number or round out of range
    CannotWrite,    // the sidecar could not be written; the old sidecar stays
    LockBroken,     // the folder's lock file cannot be used (text::ContestLockBroken); nothing written
    JournalRefused, // the journal's entry could not be written (JournalCannotWriteText); nothing changed
};

// Valid, void, no data or old (manual is no file's status). Valid clears the reason.
MarkOutcome SetFlightStatus(const std::string& flightPath, RowStatus status, const std::string& reason);

// The flight counts for `competitor` in `round` from now on. `originalCompetitor` and `originalRound` are
// what the file's name or header say (the row before any correction); a first correction keeps them
// beside it, a later one keeps the first originals, and one back to the originals removes it.
MarkOutcome CorrectFlight(const std::string& flightPath, uint32_t competitor, int round,
                          const std::string& reason, uint32_t originalCompetitor, int originalRound);

// The file's present bytes become the ones its sidecar stands for, with the judge's reason and the digest
// it stood for before kept beside.
MarkOutcome AcceptFlightChange(const std::string& flightPath, const std::string& reason);

} // namespace alt::contest
