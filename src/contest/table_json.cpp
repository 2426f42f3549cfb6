#include "contest/table_json.h"

#include "contest/json_text.h"

namespace alt::contest {

namespace {

void AppendOptional(std::string& out, const std::optional<double>& value) {
    if (value) {
        json::AppendNumber(out, *value);
    } else {
        out += "null";
    }
}

template <typename Item, typename Write> std::string Array(const std::vector<Item>& items, Write write) {
    std::string out = "[";
    bool first = true;
    for (const Item& item : items) {
        std::string element;
        if (!write(item, element)) continue;
        out += first ? "\n" : ",\n";
        first = false;
        out += element;
    }
    out += first ? "]\n" : "\n]\n";
    return out;
}

} // namespace

std::string RowJson(const Row& r) {
    std::string out = "{\"round\":" + std::to_string(r.round) +
                      ",\"competitor\":" + std::to_string(r.competitor) +
                      ",\"serial\":" + std::to_string(r.serial) + ",\"raw_max_m\":";
    AppendOptional(out, r.rawMaxM);
    out += ",\"apex_m\":";
    AppendOptional(out, r.apexM);
    out += ",\"confidence\":" + std::to_string(r.confidence) + ",\"read_at\":";
    json::AppendString(out, r.readAt);
    out += ",\"file\":";
    json::AppendString(out, r.file);
    out += ",\"void\":";
    out += r.voided ? "true" : "false";
    out += ",\"void_reason\":";
    json::AppendString(out, r.voidReason);
    out += "}";
    return out;
}

std::string RowsJson(const std::vector<Row>& rows) {
    return Array(rows, [](const Row& r, std::string& out) {
        if (!r.IsFlight()) return false;
        out = RowJson(r);
        return true;
    });
}

std::string RoundRankingJson(const std::vector<Row>& rows, int round, const std::vector<RoundPlace>& places) {
    return Array(places, [&](const RoundPlace& p, std::string& out) {
        const Row& r = rows.at(p.row);
        out = "{\"round\":" + std::to_string(round) + ",\"place\":" + std::to_string(p.place) +
              ",\"competitor\":" + std::to_string(p.competitor) + ",\"serial\":" + std::to_string(r.serial) +
              ",\"score_m\":";
        json::AppendNumber(out, p.score);
        out += ",\"read_at\":";
        json::AppendString(out, r.readAt);
        out += ",\"file\":";
        json::AppendString(out, r.file);
        out += "}";
        return true;
    });
}

std::string OverallRankingJson(const std::vector<OverallPlace>& places) {
    return Array(places, [](const OverallPlace& p, std::string& out) {
        out = "{\"place\":" + std::to_string(p.place) + ",\"competitor\":" + std::to_string(p.competitor) +
              ",\"best_m\":";
        json::AppendNumber(out, p.best);
        out += ",\"best_round\":" + std::to_string(p.bestRound) + ",\"second_m\":";
        AppendOptional(out, p.second);
        out += ",\"second_round\":";
        out += p.secondRound ? std::to_string(*p.secondRound) : std::string("null");
        out += ",\"rounds\":{";
        bool first = true;
        for (const auto& [round, score] : p.rounds) {
            if (!first) out += ",";
            first = false;
            out += "\"" + std::to_string(round) + "\":";
            json::AppendNumber(out, score);
        }
        out += "}}";
        return true;
    });
}

} // namespace alt::contest
