#include "contest/table_csv.h"

#include "core/format.h"

namespace alt::contest {

namespace {

constexpr const char* kLineEnd = "\r\n";

void AppendLine(std::string& out, const std::vector<std::string>& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i) out += ',';
        out += CsvField(fields[i]);
    }
    out += kLineEnd;
}

} // namespace

std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

std::string HeightText(const std::optional<double>& metres) {
    return metres ? FormatOneDecimal(*metres) : std::string();
}

std::string RowsCsv(const std::vector<Row>& rows) {
    std::string out;
    AppendLine(out, {"round", "competitor", "serial", "raw_max_m", "apex_m", "confidence", "read_at", "file",
                     "void", "void_reason"});
    for (const Row& r : rows) {
        if (!r.IsFlight()) continue;
        AppendLine(out, {std::to_string(r.round), std::to_string(r.competitor), std::to_string(r.serial),
                         HeightText(r.rawMaxM), HeightText(r.apexM), std::to_string(r.confidence), r.readAt,
                         r.file, r.voided ? "true" : "false", r.voidReason});
    }
    return out;
}

std::string RoundRankingCsv(const std::vector<Row>& rows, int round, const std::vector<RoundPlace>& places) {
    std::string out;
    AppendLine(out, {"round", "place", "competitor", "serial", "score_m", "read_at", "file"});
    for (const RoundPlace& p : places) {
        const Row& r = rows.at(p.row);
        AppendLine(out, {std::to_string(round), std::to_string(p.place), std::to_string(p.competitor),
                         std::to_string(r.serial), HeightText(p.score), r.readAt, r.file});
    }
    return out;
}

std::string OverallRankingCsv(const std::vector<OverallPlace>& places, const std::vector<int>& rounds) {
    std::string out;
    std::vector<std::string> header{"place",      "competitor", "best_m",
                                    "best_round", "second_m",   "second_round"};
    for (const int round : rounds)
        header.push_back("round_" + std::to_string(round) + "_m");
    AppendLine(out, header);
    for (const OverallPlace& p : places) {
        std::vector<std::string> fields{
            std::to_string(p.place), std::to_string(p.competitor),
            HeightText(p.best),      std::to_string(p.bestRound),
            HeightText(p.second),    p.secondRound ? std::to_string(*p.secondRound) : std::string()};
        for (const int round : rounds) {
            const auto found = p.rounds.find(round);
            fields.push_back(found == p.rounds.end() ? std::string() : HeightText(found->second));
        }
        AppendLine(out, fields);
    }
    return out;
}

} // namespace alt::contest
