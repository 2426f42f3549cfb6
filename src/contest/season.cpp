/*
 * Reads a season's JSON description into a SeasonSpec and turns the class rankings of its contests
 * into one season table per class. ParseSeason gathers problems as it goes, so its spec is fit for
 * RankSeason only when that list is empty. RankSeason works class by class: it gives every ranked
 * competitor a key, collects the results sharing a key into one standing, then sums the best
 * results, sorts and gives out places. Names are folded only for comparing; standings show them as
 * the contest that first brought the competitor wrote them.
 */
#include "contest/season.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

#include "core/json.h"
#include "core/texts.h"

namespace alt::contest {

namespace {

// Counted in bytes, so letters outside ASCII use up more than one each.
constexpr std::size_t kLongestName = 200;
constexpr std::size_t kMostPlacesWithPoints = 1000;
constexpr double kMostPoints = 100000;
// The points of a league's usual table, place by place.
const std::vector<double> kUsualPoints = {25, 20, 16, 13, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1};

const TextPair kNotObject{TextId::SeasonNotObject};
const TextPair kBadName{TextId::SeasonBadName};
const TextPair kBadContests{TextId::SeasonBadContests};
const TextPair kContestTwice{TextId::SeasonContestTwice};
const TextPair kBadMatch{TextId::SeasonBadMatch};
const TextPair kBadPoints{TextId::SeasonBadPoints};
const TextPair kBadBest{TextId::SeasonBadBest};
const TextPair kNoLicence{TextId::SeasonNoLicence};
// These two texts enclose the other competitor's name and club in the reason RankSeason gives.
const TextPair kMaybeSame{TextId::SeasonMaybeSame};
const TextPair kNotMerged{TextId::SeasonNotMerged};

// A name or club as compared: ASCII letters in lower case, runs of blanks as one, none at the ends.
std::string Folded(const std::string& text) {
    std::string folded;
    for (const char c : text) {
        const bool blank = c == ' ' || c == '\t';
        if (blank) {
            // A space is written only after a non-blank, which drops leading blanks and shortens
            // runs: " Jan \t Kowalski " becomes "jan kowalski" once the last space is removed
            // below.
            if (!folded.empty() && folded.back() != ' ') folded += ' ';
            continue;
        }
        // Bytes outside A to Z pass unchanged, so UTF-8 text stays intact, but accented capitals
        // and small letters still differ.
        folded += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    // One removal is enough, since runs have already shrunk to a single space.
    if (!folded.empty() && folded.back() == ' ') folded.pop_back();
    return folded;
}

// The words of a folded name in order: "jan kowalski" and "kowalski jan" have the same.
std::string SortedWords(const std::string& folded) {
    std::istringstream in(folded);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    std::sort(words.begin(), words.end());
    std::string out;
    for (const std::string& word : words)
        out += word + " ";
    return out;
}

} // namespace

// Only text that is not a JSON object ends the reading early; after other problems it goes on, so
// one call can report several. A key left out is no problem, except "contests".
SeasonReading ParseSeason(std::string_view text, const std::string& file, Language language) {
    SeasonReading reading;
    auto problem = [&](const std::string& what) { reading.problems.push_back(file + ": " + what); };
    const auto json = ParseJson(text);
    if (!json || !json->is_object()) {
        problem(Tr(kNotObject, language));
        return reading;
    }
    SeasonSpec& spec = reading.spec;
    if (const Json* name = Member(*json, "name")) {
        // The type is tested first because get_ref throws on a value of another type.
        if (!name->is_string() || name->get_ref<const std::string&>().size() > kLongestName)
            problem(Tr(kBadName, language));
        else
            spec.name = name->get<std::string>();
    }
    const Json* contests = Member(*json, "contests");
    if (!contests || !contests->is_array() || contests->empty() || contests->size() > kMostSeasonContests) {
        problem(Tr(kBadContests, language));
    } else {
        for (const auto& dir : *contests) {
            if (!dir.is_string() || dir.get_ref<const std::string&>().empty()) {
                problem(Tr(kBadContests, language));
                // One message covers the list, however many entries are bad.
                break;
            }
            const std::string& name = dir.get_ref<const std::string&>();
            // Folders are compared exactly as written. RankSeason stores results by folder, so a
            // repeated one would replace its own result, not count twice.
            if (std::find(spec.contests.begin(), spec.contests.end(), name) != spec.contests.end())
                problem(Tr(kContestTwice, language) + name);
            spec.contests.push_back(name);
        }
    }
    if (const Json* match = Member(*json, "match")) {
        if (match->is_string() && match->get_ref<const std::string&>() == "licence")
            spec.byLicence = true;
        else if (match->is_string() && match->get_ref<const std::string&>() == "name_club")
            spec.byLicence = false;
        else
            problem(Tr(kBadMatch, language));
    }
    // The usual table stands when "points" is absent; a given table replaces it whole, so with
    // [10, 5] the third place earns 0.
    spec.points = kUsualPoints;
    if (const Json* points = Member(*json, "points")) {
        spec.points.clear();
        if (points->is_string() && points->get_ref<const std::string&>() == "score") {
            spec.scorePoints = true;
        } else if (!points->is_array() || points->empty() || points->size() > kMostPlacesWithPoints) {
            problem(Tr(kBadPoints, language));
        } else {
            for (const auto& value : *points) {
                // Zero and fractions are allowed, and the table need not fall from place to place.
                if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < 0 ||
                    value.get<double>() > kMostPoints) {
                    problem(Tr(kBadPoints, language));
                    break;
                }
                spec.points.push_back(value.get<double>());
            }
        }
    }
    if (const Json* best = Member(*json, "best")) {
        // A number above the contests actually listed is accepted here; RankSeason then counts all
        // there are.
        const auto number = WholeNumber(*best, 1, static_cast<int64_t>(kMostSeasonContests));
        if (!number)
            problem(Tr(kBadBest, language));
        else
            spec.best = static_cast<int>(*number);
    }
    return reading;
}

std::vector<SeasonClass> RankSeason(const SeasonSpec& spec, const std::vector<SeasonContest>& contests,
                                    Language language) {
    // Class ids in the order the contests first name them.
    std::vector<std::string> ids;
    for (const SeasonContest& contest : contests)
        for (const ClassRanking& ranking : contest.classes)
            if (std::find(ids.begin(), ids.end(), ranking.rule.id) == ids.end())
                ids.push_back(ranking.rule.id);

    std::vector<SeasonClass> classes;
    for (const std::string& id : ids) {
        SeasonClass season;
        season.id = id;
        // Holds indexes, not pointers, because the standings may move in memory as they grow. The
        // indexes hold only until the sort below.
        std::map<std::string, std::size_t> byKey; // a competitor's key -> its standing
        std::vector<std::string> keys;            // of each standing
        for (const SeasonContest& contest : contests) {
            for (const ClassRanking& ranking : contest.classes) {
                if (ranking.rule.id != id) continue;
                for (const OverallPlace& place : ranking.places) {
                    const auto licence = contest.licences.find(place.competitor);
                    const std::string licenceText = licence == contest.licences.end() ? "" : licence->second;
                    std::string key;
                    if (!spec.byLicence) {
                        key = "n:" + Folded(place.name) + "|" + Folded(place.club);
                    } else if (!licenceText.empty()) {
                        // Unlike names, licences are not folded: they match only when identical.
                        key = "l:" + licenceText;
                    } else {
                        // Without a licence no one is the same person for certain: listed on their own.
                        key = "u:" + contest.dir + "|" + std::to_string(place.competitor);
                        season.unmatched.push_back(
                            {place.name, place.club, "", contest.dir, Tr(kNoLicence, language)});
                    }
                    // The size before the insertion is the index the new standing gets, so it must
                    // be appended at once; for a known key emplace changes nothing.
                    auto [at, added] = byKey.emplace(key, season.standings.size());
                    if (added) {
                        SeasonStanding standing;
                        standing.name = place.name;
                        standing.club = place.club;
                        standing.licence = licenceText;
                        season.standings.push_back(std::move(standing));
                        keys.push_back(key);
                    }
                    SeasonResult result;
                    // One not placed still gets a result, without a place and with 0 points. The
                    // test also keeps the subtraction below from wrapping round to a huge index.
                    if (place.place > 0) {
                        result.place = place.place;
                        const auto index = static_cast<std::size_t>(place.place - 1);
                        // The table starts at index 0: with the usual points place 2 reads index 1
                        // and earns 20, and place 16 lies past the end and earns 0.
                        result.points = spec.scorePoints             ? place.score.value_or(0.0)
                                        : index < spec.points.size() ? spec.points[index]
                                                                     : 0.0;
                    }
                    season.standings[at->second].contests[contest.dir] = result;
                }
            }
        }
        // The same words in another order, or the same name under another club: perhaps one person,
        // named rather than merged.
        if (!spec.byLicence) {
            for (std::size_t i = 0; i < season.standings.size(); ++i)
                for (std::size_t j = i + 1; j < season.standings.size(); ++j) {
                    // These references stay valid because the loop adds to the unmatched list
                    // only, never to the standings.
                    const SeasonStanding& a = season.standings[i];
                    const SeasonStanding& b = season.standings[j];
                    const bool sameWords = SortedWords(Folded(a.name)) == SortedWords(Folded(b.name));
                    if (!sameWords) continue;
                    // Both of a pair are listed, each naming the other, so three namesakes make
                    // three pairs and six entries.
                    for (const SeasonStanding* one : {&a, &b}) {
                        const SeasonStanding* other = one == &a ? &b : &a;
                        // Every standing has a result from the moment it is made, so begin()
                        // exists; it is the first folder in alphabetical order, not in season
                        // order.
                        season.unmatched.push_back(
                            {one->name, one->club, one->licence, one->contests.begin()->first,
                             Tr(kMaybeSame, language) + other->name +
                                 (other->club.empty() ? "" : " (" + other->club + ")") +
                                 Tr(kNotMerged, language)});
                    }
                }
        }
        // The best N contests of each.
        for (SeasonStanding& standing : season.standings) {
            std::vector<double> earned;
            for (const auto& [dir, result] : standing.contests)
                earned.push_back(result.points);
            // Largest first, so the leading entries are the best: with best 3, results of 16, 25,
            // 0 and 20 give 25 + 20 + 16 = 61.
            std::sort(earned.begin(), earned.end(), std::greater<>());
            const std::size_t counted =
                spec.best ? std::min(earned.size(), static_cast<std::size_t>(*spec.best)) : earned.size();
            double sum = 0;
            for (std::size_t i = 0; i < counted; ++i)
                sum += earned[i];
            // Places are shared on exact equality, so rounding removes the tiny differences that
            // adding fractions in binary leaves, as between 0.1 + 0.2 and 0.3.
            standing.points = RoundToDecimals(sum, 3);
        }
        // Equal totals keep the order in which the contests first brought the competitors.
        std::stable_sort(
            season.standings.begin(), season.standings.end(),
            [](const SeasonStanding& a, const SeasonStanding& b) { return a.points > b.points; });
        // Runs forward because a tie copies the place just given: totals of 50, 41, 41 and 30 get
        // places 1, 2, 2 and 4.
        for (std::size_t i = 0; i < season.standings.size(); ++i)
            season.standings[i].place = i > 0 && season.standings[i - 1].points == season.standings[i].points
                                            ? season.standings[i - 1].place
                                            : static_cast<int>(i) + 1;
        classes.push_back(std::move(season));
    }
    return classes;
}

} // namespace alt::contest
