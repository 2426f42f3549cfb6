#pragma once
// Official results: the jury's sign-off, kept in the journal with the names, the time, the protest time
// and the journal's head. Standings are provisional until then, and again after any change made since.
#include <optional>
#include <string>
#include <vector>

#include "core/json.h"
#include "core/language.h"

namespace alt::contest {

struct SignOff {
    std::string jury;                        // the names as given ("Nowak, Kowalska")
    std::string local;                       // when, local time "YYYY-MM-DDTHH:MM:SS"
    std::optional<std::string> protestUntil; // "HH:MM" local, when a protest time was given
    std::string head;                        // the journal's head the jury signed
};

// What the results are now: the last sign-off, and the changes made after it (none: official).
struct ResultsStanding {
    std::optional<SignOff> signOff;
    std::vector<Json> changesSince;
    bool Official() const { return signOff && changesSince.empty(); }
};

ResultsStanding ReadResultsStanding(const std::string& folder);

// True for an entry that changes the contest (not a publication, sign-off or the journal's own records).
bool IsContestChange(const std::string& kind);

enum class SignOffOutcome { Done, NoJury, BadMinutes, ReadOnly, LockBroken, CannotWrite };

// Signs off the standings as they are now; protests may be made for `protestMinutes` (0: none).
SignOffOutcome SignOffResults(const std::string& folder, const std::string& jury, int protestMinutes);

// The largest protest time, minutes.
inline constexpr int kLongestProtestMinutes = 24 * 60;

// "Wyniki nieoficjalne (2027-01-04 18:20)" / "Official results (...), jury: ..., head 1a2b..., protests
// until 19:00", for pages and sheets.
std::string ResultsStandingText(const ResultsStanding& standing, const std::string& madeAt,
                                Language language);

} // namespace alt::contest
