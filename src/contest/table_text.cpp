/*
 * Lays out flights and rankings as plain-text tables with aligned columns, in the language asked
 * for. Each function fills a Lines with a header and one line per entry, and Aligned then measures
 * and pads it in one go. Round and distance columns are appended to a finished Lines, so a new
 * column needs a header, an alignment flag and a cell for each entry, with entry i at line i + 1.
 * Class and team rankings give one titled table per class, with a blank line between them.
 */
#include "contest/table_text.h"

#include <algorithm>

#include "contest/class_ranking.h"
#include "contest/ranking_columns.h"
#include "contest/row_columns.h"
#include "core/utf8.h"

namespace alt::contest {

namespace {

// Lines of cells with each column's alignment.
struct Lines {
    // The first line is the header; the appending code relies on it being there.
    std::vector<std::vector<std::string>> cells;
    // One flag per column, counted from the left; a column beyond the end is aligned left.
    std::vector<bool> rightAligned;
};

// Counts by Utf8Width instead of bytes: "ł" has two bytes, and padding by size() would push the
// columns after it out of line.
std::size_t Width(const std::string& text) {
    return Utf8Width(text);
}

// Columns padded to their widest cell; the last one is not padded.
std::string Aligned(const Lines& lines) {
    // Widths have to be known for all lines, header included, before the first one can be written.
    std::vector<std::size_t> widths;
    for (const auto& cells : lines.cells) {
        // Only ever grows, so a short line after a long one does not lose the widths already
        // found.
        widths.resize(std::max(widths.size(), cells.size()), 0);
        for (std::size_t c = 0; c < cells.size(); ++c)
            widths[c] = std::max(widths[c], Width(cells[c]));
    }
    std::string out;
    for (const auto& cells : lines.cells) {
        std::string line;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            if (c) line += "  ";
            // Cannot fall below zero, as the width is the largest of the same cells. In a column 5
            // wide, "abc" gets 2 blanks, in front if aligned right and behind if left.
            const std::size_t pad = widths[c] - Width(cells[c]);
            const bool right = c < lines.rightAligned.size() && lines.rightAligned[c];
            if (right) line.append(pad, ' ');
            line += cells[c];
            if (!right && c + 1 < cells.size()) line.append(pad, ' ');
        }
        // Empty cells at the end of a line would otherwise leave separators and padding behind.
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        out += line + "\n";
    }
    return out;
}

// Texts set directly before a value, such as kRound and kClass, must carry their own blank at the
// end: the code joins them without one.
const TextPair kRound{TextId::TableTextRound};
const TextPair kOverall{TextId::TableTextOverall};
const TextPair kClass{TextId::TableTextClass};
const TextPair kNoClass{TextId::TableTextNoClass};
const TextPair kPlace{TextId::TableTextPlace};
const TextPair kCompetitor{TextId::TableTextCompetitor};
const TextPair kName{TextId::TableTextName};
const TextPair kScore{TextId::TableTextScore};
const TextPair kTeam{TextId::TableTextTeam};
const TextPair kMembers{TextId::TableTextMembers};
const TextPair kDistance{TextId::TableTextDistance};
const TextPair kNoTarget{TextId::TableTextNoTarget};
const TextPair kDistanceToTarget{TextId::TableTextDistanceToTarget};
const TextPair kLowerIsBetter{TextId::TableTextLowerIsBetter};
const TextPair kMissingAdds{TextId::TableTextMissingAdds};
const TextPair kMissingRanksAfter{TextId::TableTextMissingRanksAfter};

// A column's terminal header: the short English one, or in another language the window's heading.
template <typename Entry> std::string TextHeader(const Column<Entry>& column, Language language) {
    // A column that has no heading keeps its short header in every language.
    const std::string heading = column.heading.Pick(language);
    return language != Language::English && !heading.empty() ? heading : std::string(column.textHeader);
}

// The header and one line per entry of the columns shown in the terminal's table.
template <typename Entry>
Lines TextLines(std::span<const Column<Entry>> columns, const std::vector<Entry>& entries,
                Language language) {
    Lines lines;
    std::vector<std::string> header;
    for (const Column<Entry>& column : columns) {
        // The header, the flags and the cells below all use the kInText filter, which keeps them
        // equal in number.
        if (!column.In(kInText)) continue;
        header.push_back(TextHeader(column, language));
        lines.rightAligned.push_back(column.align == Align::Right);
    }
    lines.cells.push_back(std::move(header));
    for (const Entry& entry : entries) {
        std::vector<std::string> cells;
        for (const Column<Entry>& column : columns)
            if (column.In(kInText)) cells.push_back(ShownText(column, entry, language));
        lines.cells.push_back(std::move(cells));
    }
    return lines;
}

} // namespace

std::string RowsText(const std::vector<Row>& rows, Language language) {
    // Filtered first, because TextLines shows every entry it is given.
    std::vector<Row> flights;
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(flights),
                 [](const Row& r) { return r.IsFlight(); });
    return Aligned(TextLines(RowColumns(), flights, language));
}

std::string RoundRankingText(const std::vector<Row>& rows, int round, const std::vector<RoundPlace>& places,
                             Language language) {
    // The entries point into `places` and `rows` and are used only within this call. As p.row is
    // an index, `rows` must be the list the places were ranked from; at() throws if it is out of
    // range.
    std::vector<RoundEntry> entries;
    for (const RoundPlace& p : places)
        entries.push_back({round, &p, &rows.at(p.row)});
    Lines lines = TextLines(RoundRankingColumns(), entries, language);
    // A target class's round: ranked by the distance, shown beside the altitude.
    if (std::any_of(places.begin(), places.end(),
                    [](const RoundPlace& p) { return !p.distanceUnit.empty(); })) {
        lines.cells[0].emplace_back(Tr(kDistance, language));
        lines.rightAligned.push_back(true);
        // Entries were made one per place in the same order, so place i is at line i + 1, below
        // the header.
        for (std::size_t i = 0; i < places.size(); ++i)
            lines.cells[i + 1].push_back(places[i].distance ? CellText(Height{places[i].distance}) + " " +
                                                                  places[i].distanceUnit
                                                            : Tr(kNoTarget, language));
    }
    return Tr(kRound, language) + std::to_string(round) + "\n" + Aligned(lines);
}

std::string OverallRankingText(const std::vector<OverallPlace>& places, const std::vector<int>& rounds,
                               Language language) {
    Lines lines = TextLines(OverallRankingColumns(), places, language);
    for (const int round : rounds) {
        lines.cells[0].push_back(RoundTextHeader(round));
        lines.rightAligned.push_back(true);
        for (std::size_t i = 0; i < places.size(); ++i) {
            // A round without a score shows a dash, so that the gap is visible in the terminal.
            const auto score = RoundScore(places[i], round);
            lines.cells[i + 1].push_back(score ? CellText(Height{score}) : "-");
        }
    }
    return Tr(kOverall, language) + "\n" + Aligned(lines);
}

namespace {

std::string RuleName(ScoringRule rule) {
    return std::string(NameOf(rule));
}

// A place, or a dash for a competitor or team that nothing counts for yet.
std::string PlaceText(int place) {
    // Place 0 stands for no place.
    return place ? std::to_string(place) : "—";
}

std::string ClassTitle(const ClassRanking& ranking, Language language) {
    // Without a class id the title is the text alone: neither rule nor target is named.
    if (ranking.rule.id.empty()) return Tr(kNoClass, language);
    std::string title = Tr(kClass, language) + ranking.rule.id + " (" + RuleName(ranking.rule.rule);
    if (ranking.rule.rule == ScoringRule::Target) {
        // The parts are joined as they stand inside the open bracket, so separators and blanks
        // must be in the texts themselves.
        title += Tr(kDistanceToTarget, language) + DistanceUnit(ranking.rule) + Tr(kLowerIsBetter, language);
        // The amount is shown only where a missing round adds a penalty; any other setting is
        // worded as ranking after.
        title += ranking.rule.missing == MissingRound::Penalty
                     ? Tr(kMissingAdds, language) + CellText(Height{ranking.rule.missingPenalty}) + " " +
                           DistanceUnit(ranking.rule)
                     : Tr(kMissingRanksAfter, language);
    }
    return title + ")";
}

} // namespace

std::string ClassRankingText(const std::vector<ClassRanking>& rankings, Language language) {
    std::string out;
    for (const ClassRanking& ranking : rankings) {
        Lines lines;
        lines.cells.push_back(
            {Tr(kPlace, language), Tr(kCompetitor, language), Tr(kName, language), Tr(kScore, language)});
        // Flags for the four fixed columns; each round below adds one more together with its
        // header.
        lines.rightAligned = {true, true, false, true};
        for (const OverallPlace& p : ranking.places) {
            const std::string series = SeriesMark(p);
            // No round given asks for the penalties on the total; those on a single round are
            // shown in that round's cell.
            const std::string own = PenaltyNote(p.penalties, std::nullopt);
            // The score cell may hold up to three parts: the score or a dash, the series mark, and
            // the note in square brackets. An empty part is left out along with its blank.
            lines.cells.push_back({PlaceText(p.place), std::to_string(p.competitor), p.name,
                                   (p.score ? CellText(Height{p.score}) : "-") +
                                       (series.empty() ? "" : " " + series) +
                                       (own.empty() ? "" : " [" + own + "]")});
        }
        const bool target = ranking.rule.rule == ScoringRule::Target;
        // Only the rounds of this class, as each class has a table of its own.
        for (const int round : ranking.rounds) {
            lines.cells[0].push_back(RoundTextHeader(round));
            lines.rightAligned.push_back(true);
            for (std::size_t i = 0; i < ranking.places.size(); ++i) {
                const OverallPlace& p = ranking.places[i];
                const auto value = RoundScore(p, round);
                std::string cell = value ? CellText(Height{value}) : "-";
                // A target class: the round's distance beside its altitude.
                if (target && value) {
                    const auto distance = p.distances.find(round);
                    cell += distance != p.distances.end() ? " (" + CellText(Height{distance->second}) + ")"
                                                          : " (" + Tr(kNoTarget, language) + ")";
                }
                // The judge's penalties on the round's flight, beside the value they changed.
                if (const std::string note = PenaltyNote(p.penalties, round); !note.empty())
                    cell += " [" + note + "]";
                lines.cells[i + 1].push_back(cell);
            }
        }
        // `out` is still empty at the first class, so the blank line comes only between tables.
        out += (out.empty() ? "" : "\n") + ClassTitle(ranking, language) + "\n" + Aligned(lines);
    }
    return out;
}

std::string TeamRankingText(const std::vector<ClassRanking>& rankings, Language language) {
    std::string out;
    for (const ClassRanking& ranking : rankings) {
        // A class without teams gets no title either, so the whole text is empty when no class has
        // teams.
        if (ranking.teams.empty()) continue;
        Lines lines;
        lines.cells.push_back(
            {Tr(kPlace, language), Tr(kTeam, language), Tr(kScore, language), Tr(kMembers, language)});
        lines.rightAligned = {true, false, true, false};
        for (const TeamStanding& team : ranking.teams) {
            // Member numbers separated by blanks, in the order the standing lists them: 4 and 17
            // give "4 17".
            std::string members;
            for (uint32_t member : team.members)
                members += (members.empty() ? "" : " ") + std::to_string(member);
            lines.cells.push_back(
                {PlaceText(team.place), team.team, team.score ? CellText(Height{team.score}) : "-", members});
        }
        out += (out.empty() ? "" : "\n") + ClassTitle(ranking, language) + "\n" + Aligned(lines);
    }
    return out;
}

} // namespace alt::contest
