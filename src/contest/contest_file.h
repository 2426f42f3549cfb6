#pragma once
// contest.json is shared: the contest's name, its class rules and the round being read live in it side by
// side. Every writer changes only its own keys and keeps all others (a newer program's too), under the
// folder's lock, so that two laptops on one shared folder never undo each other's change.
#include <functional>
#include <optional>
#include <string>

#include "core/enum_names.h"
#include "core/json.h"

namespace alt::contest {

// contest.json is a few lines; a large one is not ours.
inline constexpr std::size_t kContestFileLimit = 256 * 1024;

enum class ContestFileOutcome {
    Done,
    NotOurs,     // a contest.json of another kind is there: it is left as it is
    CannotWrite, // the folder or the file refused (the old file stays whole)
};

// Why contest.json as a whole could not be read.
enum class ContestFileProblem { None, NotRegular, TooLarge, CannotRead, NotJson, NotObject };

constexpr std::string_view NameOf(ContestFileProblem problem) {
    switch (problem) {
    case ContestFileProblem::None:
        return "none";
    case ContestFileProblem::NotRegular:
        return "not_regular";
    case ContestFileProblem::TooLarge:
        return "too_large";
    case ContestFileProblem::CannotRead:
        return "cannot_read";
    case ContestFileProblem::NotJson:
        return "not_json";
    case ContestFileProblem::NotObject:
        return "not_object";
    }
    return {};
}

// contest.json read once for all that a command needs of it: its JSON object, or why there is none.
struct ContestFileReading {
    bool present = false; // the folder has something named contest.json
    ContestFileProblem problem = ContestFileProblem::None;
    JsonProblem json = JsonProblem::None; // for NotJson
    std::optional<Json> value;            // the object, this program's or not
};
ContestFileReading ReadContestFileOnce(const std::string& folder);

// The folder's contest.json as JSON; nothing when there is none or it is not this program's.
std::optional<Json> ReadContestFile(const std::string& folder);
std::optional<Json> OurContestFile(const ContestFileReading& reading);

// Reads contest.json (an empty contest when there is none), lets `change` edit it and writes it back
// whole. With `replaceForeign` a contest.json that is not ours is replaced instead of refused.
ContestFileOutcome UpdateContestFile(const std::string& folder, const std::function<void(Json&)>& change,
                                     bool replaceForeign = false);

// The round the judge reads, kept with the contest so that it survives a restart; nothing when none was
// chosen yet.
std::optional<int> SavedRound(const Json& contestFile);
ContestFileOutcome SaveRound(const std::string& folder, int round);

} // namespace alt::contest
