/*
 * Builds the CSV sheets of flights, rounds, overall places, classes and teams as strings. Most
 * columns come from shared column tables, which HeaderFields and Fields filter alike so that names
 * and values line up. The rankings then append columns of their own, and each must add its header
 * names and its cells under the same condition and in the same order. AppendLine does the quoting
 * last, so the functions above it work with raw text.
 */
#include "contest/table_csv.h"

#include <algorithm>
#include <set>

#include "contest/formula_guard.h"
#include "contest/ranking_columns.h"
#include "contest/row_columns.h"
#include "core/utf8.h"

namespace alt::contest {

namespace {

constexpr const char* kLineEnd = "\r\n";

// Takes unquoted fields: a field that went through CsvField already would have its quotes doubled
// again.
void AppendLine(std::string& out, const std::vector<std::string>& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i) out += ',';
        out += CsvField(fields[i]);
    }
    out += kLineEnd;
}

// Must keep the same filter as Fields, or the names would stand over the wrong values.
template <typename Entry> std::vector<std::string> HeaderFields(std::span<const Column<Entry>> columns) {
    std::vector<std::string> fields;
    for (const Column<Entry>& column : columns)
        if (column.In(kInData)) fields.emplace_back(column.key);
    return fields;
}

template <typename Entry>
std::vector<std::string> Fields(std::span<const Column<Entry>> columns, const Entry& entry) {
    std::vector<std::string> fields;
    for (const Column<Entry>& column : columns)
        if (column.In(kInData)) {
            const CellValue value = column.value(entry);
            // Text from a roster or a judge may look like a formula to a spreadsheet; numbers never do.
            fields.push_back(std::holds_alternative<std::string>(value) ? FormulaSafe(CellText(value))
                                                                        : CellText(value));
        }
    return fields;
}

} // namespace

std::string CsvField(const std::string& raw) {
    // A stray byte (a file name that is no UTF-8) must not make the whole sheet unreadable.
    const std::string text = ValidUtf8(raw);
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (const char c : text) {
        // A quote is written twice inside the outer pair: 5" tube becomes "5"" tube".
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

// Uses the same CellText as the table's height cells, so a team's score is written like every
// other height.
std::string HeightText(const std::optional<double>& metres) {
    return CellText(Height{metres});
}

// The header is written even when no row is a flight, so a reader still finds the column names.
std::string RowsCsv(const std::vector<Row>& rows) {
    std::string out;
    AppendLine(out, HeaderFields(RowColumns()));
    for (const Row& r : rows)
        if (r.IsFlight()) AppendLine(out, Fields(RowColumns(), r));
    return out;
}

std::string RoundRankingCsv(const std::vector<Row>& rows, int round, const std::vector<RoundPlace>& places) {
    // A target class's round: its distance to the target besides.
    const bool target = std::any_of(places.begin(), places.end(),
                                    [](const RoundPlace& p) { return !p.distanceUnit.empty(); });
    std::string out;
    std::vector<std::string> header = HeaderFields(RoundRankingColumns());
    // One place with a unit widens the whole sheet; the cells for these two names are added below
    // under the same flag.
    if (target) header.insert(header.end(), {"distance", "distance_unit"});
    AppendLine(out, header);
    for (const RoundPlace& p : places) {
        // The entry only points at the place and its row. p.row is an index into `rows`, so the
        // caller must pass the list the places were made from; at() throws for an index beyond its
        // end.
        std::vector<std::string> fields =
            Fields(RoundRankingColumns(), RoundEntry{round, &p, &rows.at(p.row)});
        if (target) fields.insert(fields.end(), {CellText(Height{p.distance}), p.distanceUnit});
        AppendLine(out, fields);
    }
    return out;
}

// The round columns follow the order of `rounds` as given, and the same list drives the header and
// every line.
std::string OverallRankingCsv(const std::vector<OverallPlace>& places, const std::vector<int>& rounds) {
    std::string out;
    std::vector<std::string> header = HeaderFields(OverallRankingColumns());
    for (const int round : rounds)
        header.push_back(RoundCsvName(round));
    AppendLine(out, header);
    for (const OverallPlace& p : places) {
        std::vector<std::string> fields = Fields(OverallRankingColumns(), p);
        for (const int round : rounds)
            fields.push_back(CellText(Height{RoundScore(p, round)}));
        AppendLine(out, fields);
    }
    return out;
}

std::string ClassRankingCsv(const std::vector<ClassRanking>& rankings) {
    // A set, so that a round counted by several classes gets one column, in ascending order:
    // classes with rounds {1, 3} and {2, 3} give 1, 2, 3.
    std::set<int> rounds;
    bool anyTarget = false;
    for (const ClassRanking& ranking : rankings) {
        rounds.insert(ranking.rounds.begin(), ranking.rounds.end());
        // One target class is enough to add the target columns for all classes, since they share a
        // header.
        anyTarget = anyTarget || ranking.rule.rule == ScoringRule::Target;
    }
    std::string out;
    std::vector<std::string> header = HeaderFields(OverallRankingColumns());
    for (const int round : rounds)
        header.push_back(RoundCsvName(round));
    // A target class's series and distances, in columns of their own: round_N_m stays an altitude.
    if (anyTarget) {
        for (const char* name : {"complete", "series", "distance_unit", "no_target"})
            header.emplace_back(name);
        for (const int round : rounds)
            header.push_back(RoundDistanceCsvName(round));
    }
    // The judge's penalties, in a column of their own when there are any.
    bool anyPenalty = false;
    // Looks through all places beforehand, because the header is written before the first line is
    // known.
    for (const ClassRanking& ranking : rankings)
        for (const OverallPlace& p : ranking.places)
            anyPenalty = anyPenalty || !p.penalties.empty();
    if (anyPenalty) header.emplace_back("penalties");
    AppendLine(out, header);
    for (const ClassRanking& ranking : rankings) {
        const bool target = ranking.rule.rule == ScoringRule::Target;
        for (const OverallPlace& p : ranking.places) {
            std::vector<std::string> fields = Fields(OverallRankingColumns(), p);
            // Goes through the rounds of all classes, not just this one's, to keep the later cells
            // under their headers.
            for (const int round : rounds)
                fields.push_back(CellText(Height{RoundScore(p, round)}));
            if (anyTarget) {
                // Round numbers separated by blanks: rounds 2 and 5 give "2 5".
                std::string noTarget;
                for (const int round : p.noTarget)
                    noTarget += (noTarget.empty() ? "" : " ") + std::to_string(round);
                // The order here is that of the header: complete, series, distance_unit,
                // no_target, then the distances. Other classes get empty cells for the first three
                // rather than none, or their line would be shifted.
                fields.push_back(target ? CellText(p.complete) : std::string());
                // Rounds flown out of rounds counted, such as "3/5".
                fields.push_back(target ? std::to_string(p.flown) + "/" + std::to_string(p.counted) : "");
                fields.push_back(target ? DistanceUnit(ranking.rule) : std::string());
                fields.push_back(noTarget);
                for (const int round : rounds) {
                    // A round without a distance still takes its cell, left empty.
                    const auto found = p.distances.find(round);
                    fields.push_back(found == p.distances.end() ? std::string()
                                                                : CellText(Height{found->second}));
                }
            }
            // Added outside Fields, so it needs its own FormulaSafe. It stays last, as in the
            // header.
            if (anyPenalty) fields.push_back(FormulaSafe(PenaltyList(p.penalties)));
            AppendLine(out, fields);
        }
    }
    return out;
}

// A class without teams adds no line.
std::string TeamRankingCsv(const std::vector<ClassRanking>& rankings) {
    std::string out;
    AppendLine(out, {"class", "place", "team", "score_m", "members"});
    for (const ClassRanking& ranking : rankings)
        for (const TeamStanding& team : ranking.teams) {
            std::string members;
            for (uint32_t member : team.members)
                members += (members.empty() ? "" : " ") + std::to_string(member);
            // These cells do not come from a column table, so the class id and team name are
            // guarded here by hand. Place 0 means no place and is left empty.
            AppendLine(out, {FormulaSafe(ranking.rule.id), team.place ? std::to_string(team.place) : "",
                             FormulaSafe(team.team), HeightText(team.score), members});
        }
    return out;
}

} // namespace alt::contest
