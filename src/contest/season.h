#pragma once
// A season of contests (a league): SEASON.json lists the contest folders, how a competitor is known to
// be the same person across them (the roster's licence, else name and club), the points each place
// earns (a table, or the score itself) and how many contests count. Competitors it cannot match with
// certainty are named, never merged silently.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "contest/class_ranking.h"
#include "core/language.h"

namespace alt::contest {

inline constexpr std::size_t kMostSeasonContests = 100;

struct SeasonSpec {
    std::string name;
    std::vector<std::string> contests; // the folders as SEASON.json names them
    bool byLicence = true;             // "match": "licence" (the default) or "name_club"
    std::vector<double> points;        // points of places 1, 2, ...; empty with `scorePoints`
    bool scorePoints = false;          // "points": "score": a place earns the class score itself
    std::optional<int> best;           // the best N contests count; all when absent
};

struct SeasonReading {
    SeasonSpec spec;
    std::vector<std::string> problems; // "SEASON.json: ..."; the season is not ranked with any
};

// `file`: the name the problems begin with.
SeasonReading ParseSeason(std::string_view text, const std::string& file, Language language);

// One contest of the season as ranked.
struct SeasonContest {
    std::string dir; // as SEASON.json names it
    std::vector<ClassRanking> classes;
    std::map<uint32_t, std::string> licences; // the roster's licence of each competitor who has one
};

struct SeasonResult {
    std::optional<int> place; // nothing: not placed there
    double points = 0.0;
};

struct SeasonStanding {
    int place = 0;
    std::string name, club, licence;
    double points = 0.0;
    std::map<std::string, SeasonResult> contests; // dir -> place and points there
};

// A competitor not merged with anyone although they may be the same person as another, or one who could
// not be matched at all (no licence).
struct SeasonUnmatched {
    std::string name, club, licence, contest;
    std::string why; // in the language asked for
};

struct SeasonClass {
    std::string id;
    std::vector<SeasonStanding> standings;
    std::vector<SeasonUnmatched> unmatched;
};

std::vector<SeasonClass> RankSeason(const SeasonSpec& spec, const std::vector<SeasonContest>& contests,
                                    Language language);

} // namespace alt::contest
