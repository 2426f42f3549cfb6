#include "contest/table_text.h"

#include <algorithm>

#include "contest/table_csv.h"

namespace alt::contest {

namespace {

// Columns padded to their widest cell; the last one is not padded.
std::string Aligned(const std::vector<std::vector<std::string>>& lines,
                    const std::vector<bool>& rightAligned) {
    std::vector<std::size_t> widths;
    for (const auto& cells : lines) {
        widths.resize(std::max(widths.size(), cells.size()), 0);
        for (std::size_t c = 0; c < cells.size(); ++c)
            widths[c] = std::max(widths[c], cells[c].size());
    }
    std::string out;
    for (const auto& cells : lines) {
        std::string line;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            if (c) line += "  ";
            const std::size_t pad = widths[c] - cells[c].size();
            const bool right = c < rightAligned.size() && rightAligned[c];
            if (right) line.append(pad, ' ');
            line += cells[c];
            if (!right && c + 1 < cells.size()) line.append(pad, ' ');
        }
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        out += line + "\n";
    }
    return out;
}

} // namespace

std::string RowsText(const std::vector<Row>& rows) {
    std::vector<std::vector<std::string>> lines{
        {"Round", "Competitor", "Serial", "Raw max", "Apex", "Conf", "Read at", "File", "Void"}};
    for (const Row& r : rows) {
        if (!r.IsFlight()) continue;
        lines.push_back({std::to_string(r.round), std::to_string(r.competitor), std::to_string(r.serial),
                         HeightText(r.rawMaxM), HeightText(r.apexM), std::to_string(r.confidence), r.readAt,
                         r.file, r.voided ? (r.voidReason.empty() ? "void" : "void: " + r.voidReason) : ""});
    }
    return Aligned(lines, {true, true, true, true, true, true, false, false, false});
}

std::string RoundRankingText(const std::vector<Row>& rows, int round, const std::vector<RoundPlace>& places) {
    std::vector<std::vector<std::string>> lines{{"Place", "Competitor", "Serial", "Score", "File"}};
    for (const RoundPlace& p : places)
        lines.push_back({std::to_string(p.place), std::to_string(p.competitor),
                         std::to_string(rows.at(p.row).serial), HeightText(p.score), rows.at(p.row).file});
    return "Round " + std::to_string(round) + "\n" + Aligned(lines, {true, true, true, true, false});
}

std::string OverallRankingText(const std::vector<OverallPlace>& places, const std::vector<int>& rounds) {
    std::vector<std::string> header{"Place", "Competitor", "Best", "Second"};
    for (const int round : rounds)
        header.push_back("R" + std::to_string(round));
    std::vector<std::vector<std::string>> lines{header};
    for (const OverallPlace& p : places) {
        std::vector<std::string> cells{std::to_string(p.place), std::to_string(p.competitor),
                                       HeightText(p.best), HeightText(p.second)};
        for (const int round : rounds) {
            const auto found = p.rounds.find(round);
            cells.push_back(found == p.rounds.end() ? "-" : HeightText(found->second));
        }
        lines.push_back(cells);
    }
    return "Overall\n" + Aligned(lines, std::vector<bool>(header.size(), true));
}

} // namespace alt::contest
