#include "contest/table_json.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "contest/ranking_columns.h"
#include "contest/row_columns.h"
#include "core/utf8.h"

namespace alt::contest {

namespace {

// Keys stay in the order of the columns.
using Json = nlohmann::ordered_json;

// Every bit of the double, so that the filter's value reads back exactly.
Json Number(double value) {
    if (!std::isfinite(value)) return nullptr;
    return value;
}

template <class... F> struct Overloaded : F... { using F::operator()...; };
template <class... F> Overloaded(F...) -> Overloaded<F...>;

Json CellJson(const CellValue& value) {
    return std::visit(Overloaded{
                          [](std::monostate) { return Json(nullptr); },
                          [](long long whole) { return Json(whole); },
                          [](const Height& h) { return h.metres ? Number(*h.metres) : Json(nullptr); },
                          [](const std::string& text) { return Json(text); },
                          [](bool yes) { return Json(yes); },
                          [](const Codes& codes) { return Json(codes.list); },
                      },
                      value);
}

template <typename Entry> Json Object(std::span<const Column<Entry>> columns, const Entry& entry) {
    Json object = Json::object();
    for (const Column<Entry>& column : columns)
        if (column.In(kInData)) object[std::string(column.key)] = CellJson(column.value(entry));
    return object;
}

// Compact, as the library writes it, but for fractional numbers: those get the shortest text that
// reads back as the same double (the library's may be a digit or two longer), as every other JSON of
// the program writes them. A name that is not valid UTF-8 gets U+FFFD for each stray byte rather than
// breaking the output.
void Write(const Json& value, std::string& out) {
    switch (value.type()) {
    case Json::value_t::object: {
        out += '{';
        bool first = true;
        for (const auto& [key, member] : value.items()) {
            if (!first) out += ',';
            first = false;
            Write(Json(key), out);
            out += ':';
            Write(member, out);
        }
        out += '}';
        return;
    }
    case Json::value_t::array: {
        out += '[';
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (i) out += ',';
            Write(value[i], out);
        }
        out += ']';
        return;
    }
    case Json::value_t::number_float: {
        char buffer[32];
        const auto written = std::to_chars(buffer, buffer + sizeof buffer, value.get<double>());
        out.append(buffer, written.ptr);
        return;
    }
    case Json::value_t::string:
        out += Json(ValidUtf8(value.get_ref<const std::string&>()))
                   .dump(-1, ' ', false, Json::error_handler_t::replace);
        return;
    default:
        out += value.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
}

std::string Text(const Json& value) {
    std::string out;
    Write(value, out);
    return out;
}

// An array with one element a line, as scripts and people read it alike.
std::string Lines(const std::vector<Json>& elements) {
    if (elements.empty()) return "[]\n";
    std::string out = "[";
    for (std::size_t i = 0; i < elements.size(); ++i)
        out += (i ? ",\n" : "\n") + Text(elements[i]);
    return out + "\n]\n";
}

} // namespace

namespace {

// The judge's penalties as a list of {"kind", "amount", "reason", "round"} (round null: on the total).
Json PenaltiesJson(const std::vector<PenaltyMark>& marks) {
    Json list = Json::array();
    for (const PenaltyMark& mark : marks)
        list.push_back({{"kind", mark.kind},
                        {"amount", Number(mark.amount)},
                        {"reason", mark.reason},
                        {"round", mark.round ? Json(*mark.round) : Json(nullptr)}});
    return list;
}

Json RowObject(const Row& row) {
    Json object = Object(RowColumns(), row);
    object["penalties"] = PenaltiesJson(row.penalties);
    return object;
}

} // namespace

std::string RowJson(const Row& row) {
    return Text(RowObject(row));
}

std::string RowsJson(const std::vector<Row>& rows) {
    std::vector<Json> elements;
    for (const Row& r : rows)
        if (r.IsFlight()) elements.push_back(RowObject(r));
    return Lines(elements);
}

std::string RoundRankingJson(const std::vector<Row>& rows, int round, const std::vector<RoundPlace>& places) {
    std::vector<Json> elements;
    for (const RoundPlace& p : places) {
        Json object = Object(RoundRankingColumns(), RoundEntry{round, &p, &rows.at(p.row)});
        if (!p.distanceUnit.empty()) {
            object["distance"] = p.distance ? Number(*p.distance) : Json(nullptr);
            object["distance_unit"] = p.distanceUnit;
        }
        elements.push_back(std::move(object));
    }
    return Lines(elements);
}

namespace {

Json OverallObject(const OverallPlace& p) {
    Json object = Object(OverallRankingColumns(), p);
    object["penalties"] = PenaltiesJson(p.penalties);
    Json& scores = object[std::string(kRoundsJsonKey)] = Json::object(); // the last key, as scripts expect
    for (const auto& [round, score] : p.rounds)
        scores[std::to_string(round)] = Number(score);
    return object;
}

} // namespace

std::string OverallRankingJson(const std::vector<OverallPlace>& places) {
    std::vector<Json> elements;
    for (const OverallPlace& p : places)
        elements.push_back(OverallObject(p));
    return Lines(elements);
}

std::string ClassRankingJson(const std::vector<ClassRanking>& rankings) {
    std::vector<Json> elements;
    for (const ClassRanking& ranking : rankings)
        for (const OverallPlace& p : ranking.places) {
            Json object = OverallObject(p);
            if (ranking.rule.rule == ScoringRule::Target) {
                // What the class counted: each round's distance to its target, and whether the series is
                // whole. `rounds` and best_m stay altitudes.
                Json& distances = object["distances"] = Json::object();
                for (const auto& [round, distance] : p.distances)
                    distances[std::to_string(round)] = Number(distance);
                object["distance_unit"] = DistanceUnit(ranking.rule);
                object["complete"] = p.complete;
                object["flown"] = p.flown;
                object["counted"] = p.counted;
                object["no_target"] = p.noTarget;
            }
            if (!ranking.rule.flyoff.empty()) {
                // What the fly-off rounds gave those who flew them; they break a tie and count in no score.
                Json& flyoff = object["flyoff"] = Json::object();
                for (const auto& [round, value] : p.flyoff)
                    flyoff[std::to_string(round)] = Number(value);
            }
            elements.push_back(std::move(object));
        }
    return Lines(elements);
}

std::string TeamRankingJson(const std::vector<ClassRanking>& rankings) {
    std::vector<Json> elements;
    for (const ClassRanking& ranking : rankings)
        for (const TeamStanding& team : ranking.teams) {
            Json object = Json::object();
            object["class"] = ranking.rule.id;
            object["place"] = team.place ? Json(team.place) : Json(nullptr);
            object["team"] = team.team;
            object["score"] = team.score ? Number(*team.score) : Json(nullptr);
            object["members"] = team.members;
            elements.push_back(std::move(object));
        }
    return Lines(elements);
}

} // namespace alt::contest
