/*
 * Ranks flights by the rules of their class, for one round or the whole contest, and words the
 * penalties for the sheets. RankClasses gathers values, penalties and judged changes per
 * competitor, settles the order of the classes, then has RankClass score each class and fills in
 * names, distances and best rounds around the standings. RankClassRound places target classes
 * itself by distance and leaves other rules to RankRound. Both expect rows that already hold one
 * counted value per competitor and round. No state is kept between calls.
 */
#include "contest/class_ranking.h"

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

namespace alt::contest {

namespace {

// Best first by the class rule: highest value, or for targets the smallest distance.
std::vector<std::pair<double, int>> OrderedResults(const ClassRule& rule, const Standing& standing) {
    // Each pair is the result first and its round second. The stable sort leaves equal results in
    // the order the standing lists them: target distances 5, 2, 5 in rounds 1, 2, 3 become rounds
    // 2, 1, 3.
    std::vector<std::pair<double, int>> results;
    for (const auto& [round, result] : standing.results)
        results.emplace_back(result, round);
    const bool lower = rule.rule == ScoringRule::Target;
    std::stable_sort(results.begin(), results.end(), [lower](const auto& a, const auto& b) {
        return lower ? a.first < b.first : a.first > b.first;
    });
    return results;
}

} // namespace

// Marks an unfinished series, such as "2/3" for two flown of three counted. A complete series, one
// with no counted rounds or a place without a score gets an empty text.
std::string SeriesMark(const OverallPlace& place) {
    if (place.complete || place.counted == 0 || !place.score) return {};
    return std::to_string(place.flown) + "/" + std::to_string(place.counted);
}

namespace {

// Default stream formatting drops trailing zeros and keeps six significant digits: 10.0 becomes
// "10", 2.5 stays "2.5".
std::string Amount(double amount) {
    std::ostringstream text;
    text << amount; // the C locale's point: the same on every sheet
    return text.str();
}

// A "zero" penalty has no amount worth showing, so its kind stands alone.
std::string MarkWords(const PenaltyMark& mark) {
    return mark.kind == "zero" ? mark.kind : mark.kind + " " + Amount(mark.amount);
}

} // namespace

// Without a round it picks the marks that have no round either, since two empty optionals compare
// equal. The reasons are left to PenaltyList.
std::string PenaltyNote(const std::vector<PenaltyMark>& marks, std::optional<int> round) {
    std::string note;
    for (const PenaltyMark& mark : marks)
        if (mark.round == round) note += (note.empty() ? "" : ", ") + MarkWords(mark);
    return note;
}

// A mark of round 2 starts with "R2 "; one without a round has no prefix.
std::string PenaltyList(const std::vector<PenaltyMark>& marks) {
    std::string list;
    for (const PenaltyMark& mark : marks)
        list += (list.empty() ? "" : "; ") +
                (mark.round ? "R" + std::to_string(*mark.round) + " " : std::string()) + MarkWords(mark) +
                " (" + mark.reason + ")";
    return list;
}

// Keeps the order of the rows, and a round listed twice does not double them. An empty list of
// rounds keeps nothing.
std::vector<Row> RowsOfRounds(const std::vector<Row>& rows, const std::vector<int>& rounds) {
    std::vector<Row> kept;
    for (const Row& row : rows)
        if (std::find(rounds.begin(), rounds.end(), row.round) != rounds.end()) kept.push_back(row);
    return kept;
}

std::string DistanceUnit(const ClassRule& rule) {
    return rule.measure == TargetMeasure::Percent ? "%" : "m";
}

// `round` selects the rows, and those without a value are left out of the places altogether,
// unlike those without a target, which are listed last and unplaced.
std::vector<RoundPlace> RankClassRound(const std::vector<Row>& rows, int round, const ClassRule& rule) {
    if (rule.rule != ScoringRule::Target) return RankRound(rows, round);
    // The counted flight of each competitor: ApplyContestSetup left one value per competitor and round.
    std::map<uint32_t, RoundPlace> byCompetitor;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        if (row.round != round || !row.value) continue;
        RoundPlace place;
        place.competitor = row.competitor;
        place.score = *row.value;
        // An index into the `rows` passed in, so it must be used with that same list and not with
        // one filtered by RowsOfRounds.
        place.row = i;
        place.distance = TargetDistance(rule, round, *row.value);
        place.distanceUnit = DistanceUnit(rule);
        byCompetitor[row.competitor] = place;
    }
    // Taken from the map in ascending competitor number, the order that ties keep in the sort
    // below.
    std::vector<RoundPlace> places;
    for (auto& [competitor, place] : byCompetitor)
        places.push_back(std::move(place));
    // Nearest first; without a target last; equal distances keep the competitors' order.
    auto before = [](const RoundPlace& a, const RoundPlace& b) {
        if (a.distance.has_value() != b.distance.has_value()) return a.distance.has_value();
        return a.distance && *a.distance < *b.distance;
    };
    std::stable_sort(places.begin(), places.end(), before);
    // Equal distances share a place and the next one skips: 3, 3, 5 gives places 1, 1, 3. After
    // sorting, a neighbour that is not before the next must be equal to it.
    for (std::size_t i = 0; i < places.size(); ++i) {
        if (!places[i].distance) continue;
        places[i].place =
            i > 0 && !before(places[i - 1], places[i]) ? places[i - 1].place : static_cast<int>(i) + 1;
    }
    return places;
}

bool RanksByClass(const ContestSetup& setup) {
    // The judge's penalties are scored by the class rules (the usual one without classes).
    return !setup.roster.entries.empty() || !setup.rules.classes.empty() || !setup.penalties.entries.empty();
}

// Competitors come from the roster and from the flights, so one with no flight and one missing
// from the roster both reach the ranking.
std::vector<ClassRanking> RankClasses(const std::vector<Row>& rows, const ContestSetup& setup) {
    // Each competitor's class and counted values.
    std::map<uint32_t, std::string> classOf;
    std::map<uint32_t, CompetitorRounds> rounds;
    std::map<uint32_t, std::vector<PenaltyMark>> penaltiesOf;
    std::map<uint32_t, JudgedChanges> judged;
    // Must run before the rows: `emplace` below does not replace an existing class, so the
    // roster's class wins over the one in a row. Without a roster entry the first flight row
    // decides.
    for (const auto& entry : setup.roster.entries) {
        classOf[entry.competitor] = entry.className;
        rounds[entry.competitor].competitor = entry.competitor;
    }
    for (const Row& row : rows) {
        if (!row.IsFlight()) continue;
        classOf.emplace(row.competitor, row.className);
        CompetitorRounds& competitor = rounds[row.competitor];
        competitor.competitor = row.competitor;
        // A flight without a value adds nothing to the rounds or penalties, yet its competitor is
        // already registered above.
        if (row.value) {
            competitor.rounds[row.round] = *row.value;
            if (row.distanceAdded != 0.0) judged[row.competitor].added[row.round] = row.distanceAdded;
            penaltiesOf[row.competitor].insert(penaltiesOf[row.competitor].end(), row.penalties.begin(),
                                               row.penalties.end());
        }
    }
    // Classes of the setup come first in their own order, then other names found, sorted, and the
    // unnamed class last. With A and B in the setup and members in D, C and "", the order is A, B,
    // C, D, "".
    std::vector<std::string> order = setup.rules.ClassIds();
    std::set<std::string> others;
    for (const auto& [competitor, name] : classOf)
        if (std::find(order.begin(), order.end(), name) == order.end() && !name.empty()) others.insert(name);
    order.insert(order.end(), others.begin(), others.end());
    if (std::any_of(classOf.begin(), classOf.end(), [](const auto& item) { return item.second.empty(); }) &&
        std::find(order.begin(), order.end(), "") == order.end())
        order.emplace_back();

    // Each class's members, gathered in one pass (in competitor order, as classOf holds them).
    std::map<std::string, std::vector<uint32_t>, std::less<>> membersOf;
    for (const auto& [competitor, name] : classOf)
        membersOf[name].push_back(competitor);
    const RosterLookup roster(setup.roster);

    std::vector<ClassRanking> rankings;
    for (const std::string& id : order) {
        ClassRanking ranking;
        ranking.rule = RuleOfClass(setup, id);
        // Set after the lookup so that the ranking carries the id being ranked, whatever id the
        // returned rule had.
        ranking.rule.id = id;
        std::vector<CompetitorRounds> members;
        std::set<int> roundsSeen;
        // A class of the setup without members still yields a ranking, with no rounds.
        for (const uint32_t competitor : membersOf[id]) {
            members.push_back(rounds[competitor]);
            // Depends on the class rule, so it can be worked out only here, and it has to be in
            // `judged` before RankClass reads it.
            if (const double adjustment = TotalAdjustment(setup, ranking.rule, competitor); adjustment != 0.0)
                judged[competitor].adjustment = adjustment;
            for (const auto& [round, value] : rounds[competitor].rounds)
                roundsSeen.insert(round);
        }
        ranking.rounds.assign(roundsSeen.begin(), roundsSeen.end());
        const std::vector<Standing> standings = RankClass(ranking.rule, members, judged);
        for (const Standing& standing : standings) {
            OverallPlace place;
            place.place = standing.place;
            place.competitor = standing.competitor;
            place.className = id;
            if (const RosterEntry* entry = roster.Find(standing.competitor)) {
                place.name = entry->name;
                place.club = entry->club;
                place.nation = entry->nation;
                place.team = entry->team;
            }
            place.rounds = rounds[standing.competitor].rounds;
            place.score = standing.score;
            place.flyoff = standing.flyoff;
            place.penalties = penaltiesOf[standing.competitor];
            // The competitor's own penalties follow those of the flights, in the order PenaltyList
            // will show them.
            for (PenaltyMark& own : CompetitorPenalties(setup, standing.competitor))
                place.penalties.push_back(std::move(own));
            // Other rules leave these fields at their defaults.
            if (ranking.rule.rule == ScoringRule::Target) {
                place.distances = standing.results;
                place.complete = standing.complete;
                place.flown = standing.flown;
                place.counted = standing.counted;
                place.noTarget = standing.noTarget;
            }
            const auto ordered = OrderedResults(ranking.rule, standing);
            place.scored = !ordered.empty();
            // best_m and second_m are altitudes in every class: a target class's best rounds are those
            // nearest their targets, and their distances are in `distances`.
            const bool target = ranking.rule.rule == ScoringRule::Target;
            // In a target class `first` is a distance, so the altitude is looked up by round: a
            // nearest distance of 2 in round 3, flown to 98, gives best 98 and bestRound 3. It
            // reads `place.rounds`, which must be filled before and not yet moved away.
            auto metres = [&](const std::pair<double, int>& result) {
                return target ? place.rounds[result.second] : result.first;
            };
            if (!ordered.empty()) {
                place.best = metres(ordered[0]);
                place.bestRound = ordered[0].second;
            }
            if (ordered.size() > 1) {
                place.second = metres(ordered[1]);
                place.secondRound = ordered[1].second;
            }
            ranking.places.push_back(std::move(place));
        }
        // Teams are ranked within the class from the same standings. A competitor missing from the
        // roster is passed with an empty team name.
        if (setup.rules.teamSize)
            ranking.teams =
                RankTeams(ranking.rule, *setup.rules.teamSize, standings, [&](uint32_t competitor) {
                    const RosterEntry* entry = roster.Find(competitor);
                    return entry ? entry->team : std::string();
                });
        rankings.push_back(std::move(ranking));
    }
    return rankings;
}

} // namespace alt::contest
