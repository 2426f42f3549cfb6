/*
 * Describes both rankings as constant tables of columns, one over RoundEntry and one over
 * OverallPlace, in which captureless lambdas take a value out of one entry and, where plain output
 * would not do, its shown text. The order of an array is the order of its columns, and the places
 * flags say which of text, data and window a column belongs to. The accessors hand out spans over
 * these tables, so nothing is built per call. The number of rounds varies and cannot stand in a
 * constant table, so the functions at the end give the score, names and heading of a round from
 * its number.
 */
#include "contest/ranking_columns.h"

#include <array>

#include "contest/row_columns.h"
#include "core/language.h"

namespace alt::contest {

namespace {

// The flags are joined by OR, so a column meant for fewer outputs names its own subset, as serial
// does with text and data.
constexpr unsigned kEverywhere = kInText | kInData | kInWindow;

// Shared by both tables, so that the place column has the same heading in a round's ranking and in
// the overall one.
constexpr TextPair kPlace{TextId::RankingColumnsPlace};

// Takes long long so that round, place and competitor numbers become a CellValue by the same
// conversion, whatever integer type the field has. A lambda with no number to give returns
// CellValue() instead: place 3 becomes 3, place 0 an empty cell.
CellValue Whole(long long value) {
    return value;
}

// The lambdas follow e.place and e.row without a check, so both pointers must be set and their
// objects alive while a column is read. The size is written out: a new column needs it raised, and
// after a removal it must be lowered, or a default-made column stays at the end.
constexpr std::array<Column<RoundEntry>, 8> kRoundColumns{{
    {.key = "round", .places = kInData, .value = [](const RoundEntry& e) { return Whole(e.round); }},
    {.key = "place",
     .heading = kPlace,
     .textHeader = "Place",
     .places = kEverywhere,
     .align = Align::Right,
     .value = [](const RoundEntry& e) { return e.place->place ? Whole(e.place->place) : CellValue(); },
     .shown = [](const RoundEntry& e,
                 Language) { return e.place->place ? std::to_string(e.place->place) : std::string("—"); }},
    {.key = "competitor",
     .heading = kCompetitorHeading,
     .textHeader = "Competitor",
     .places = kEverywhere,
     .align = Align::Right,
     .value = [](const RoundEntry& e) { return Whole(e.place->competitor); }},
    {.key = "serial",
     .heading = kSerialHeading,
     .textHeader = "Serial",
     .places = kInText | kInData,
     .align = Align::Right,
     .value = [](const RoundEntry& e) { return Whole(e.row->serial); }},
    {.key = "score_m",
     .heading = {TextId::RankingColumnsHeadingScoreM},
     .textHeader = "Score",
     .places = kEverywhere,
     .align = Align::Right,
     .value = [](const RoundEntry& e) { return CellValue(Height{e.place->score}); }},
    // On the window's results beside the score, so that a judge reviews the round with both estimates;
    // the data keeps its specified columns (the rows' table has the robust figures).
    {.key = "robust_apex",
     .heading = {TextId::RankingColumnsHeadingRobustApexM},
     .places = kInWindow,
     .align = Align::Right,
     .value = [](const RoundEntry& e) { return CellValue(Height{e.row->robustApexM}); },
     .shown = [](const RoundEntry& e, Language) { return RobustApexShown(*e.row); }},
    {.key = "read_at",
     .heading = kReadAtHeading,
     .places = kInData,
     .sortBy = SortBy::Text,
     .value = [](const RoundEntry& e) { return CellValue(e.row->readAt); }},
    {.key = "file",
     .heading = kFileHeading,
     .textHeader = "File",
     .places = kEverywhere,
     .sortBy = SortBy::Text,
     .value = [](const RoundEntry& e) { return CellValue(e.row->file); }},
}};

// Followed by a column per ranked round.
constexpr std::array<Column<OverallPlace>, 12> kOverallColumns{{
    {.key = "place",
     .heading = kPlace,
     .textHeader = "Place",
     .places = kEverywhere,
     .align = Align::Right,
     // Place 0: nothing counts yet, so no place (a class ranking lists such a competitor last).
     .value = [](const OverallPlace& p) { return p.place ? Whole(p.place) : CellValue(); },
     .shown = [](const OverallPlace& p,
                 Language) { return p.place ? std::to_string(p.place) : std::string("—"); }},
    {.key = "competitor",
     .heading = kCompetitorHeading,
     .textHeader = "Competitor",
     .places = kEverywhere,
     .align = Align::Right,
     .value = [](const OverallPlace& p) { return Whole(p.competitor); }},
    {.key = "best_m",
     .heading = {TextId::RankingColumnsHeadingBestM},
     .textHeader = "Best",
     .places = kEverywhere,
     .align = Align::Right,
     .value =
         [](const OverallPlace& p) { return p.scored ? CellValue(Height{p.best}) : CellValue(Height{}); }},
    {.key = "best_round",
     .places = kInData,
     .align = Align::Right,
     .value = [](const OverallPlace& p) { return p.scored ? Whole(p.bestRound) : CellValue(); }},
    {.key = "second_m",
     .heading = {TextId::RankingColumnsHeadingSecondM},
     .textHeader = "Second",
     .places = kEverywhere,
     .align = Align::Right,
     .value = [](const OverallPlace& p) { return CellValue(Height{p.second}); }},
    {.key = "second_round",
     .places = kInData,
     .align = Align::Right,
     .value = [](const OverallPlace& p) { return p.secondRound ? Whole(*p.secondRound) : CellValue(); }},
    // A ranking by class: the roster's words and the class rule's score.
    {.key = "class",
     .places = kInData,
     .value = [](const OverallPlace& p) { return CellValue(p.className); }},
    {.key = "name",
     .heading = {TextId::RankingColumnsHeadingName},
     .places = kInData,
     .sortBy = SortBy::Text,
     .value = [](const OverallPlace& p) { return CellValue(p.name); }},
    {.key = "club", .places = kInData, .value = [](const OverallPlace& p) { return CellValue(p.club); }},
    {.key = "nation", .places = kInData, .value = [](const OverallPlace& p) { return CellValue(p.nation); }},
    {.key = "team", .places = kInData, .value = [](const OverallPlace& p) { return CellValue(p.team); }},
    {.key = "score",
     .places = kInData,
     .value = [](const OverallPlace& p) { return CellValue(Height{p.score}); }},
}};

} // namespace

// The table has static storage, so the span stays valid for the whole run.
std::span<const Column<RoundEntry>> RoundRankingColumns() {
    return kRoundColumns;
}

// Covers the fixed columns only; the value of a round comes from RoundScore, called with the same
// place and the round's number.
std::span<const Column<OverallPlace>> OverallRankingColumns() {
    return kOverallColumns;
}

// Keeps a round without a score apart from a score of zero: a round missing from the map gives
// nullopt, a stored 0 comes back as 0.
std::optional<double> RoundScore(const OverallPlace& place, int round) {
    const auto found = place.rounds.find(round);
    if (found == place.rounds.end()) return std::nullopt;
    return found->second;
}

std::string RoundTextHeader(int round) {
    return "R" + std::to_string(round);
}

// Language plays no part in this name, so a reader of the data finds the same column whatever
// language the window has.
std::string RoundCsvName(int round) {
    return "round_" + std::to_string(round) + "_m";
}

// The suffix differs from RoundCsvName's, so that round_2_m and round_2_distance can stand in one
// table.
std::string RoundDistanceCsvName(int round) {
    return "round_" + std::to_string(round) + "_distance";
}

// The round label that follows the language. Pick's text is made a std::string first, because the
// joining with + needs one on its left.
std::string RoundHeading(int round, Language language) {
    return std::string(text::ContestRound.Pick(language)) + " " + std::to_string(round);
}

} // namespace alt::contest
