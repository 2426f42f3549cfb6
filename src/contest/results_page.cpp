/*
 * Builds a contest's standings as HTML, appended piece by piece to one string, either as a whole
 * web page or as bare sections for print. ResultsPageHtml writes the head and the page's own
 * notes, then calls StandingsSectionsHtml for the whole event and again for each day with that
 * day's rows. StandingsSectionsHtml ranks the rows through RankClasses, writes a table per class
 * and its teams, and ends with the lists of void, uncounted and accepted flights. Names, reasons
 * and notes pass through HtmlEscaped as they are joined in, and no state is kept between calls.
 */
#include "contest/results_page.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <set>

#include "contest/class_ranking.h"
#include "contest/columns.h"
#include "contest/row_columns.h"
#include "core/texts.h"
#include "core/utf8.h"

namespace alt::contest {

namespace {

// Tr picks the words at each use, so one set of ids serves every language. Several texts are
// joined straight to what follows, as kClass is to the class id and kRound to a number, so a blank
// between the two has to be part of the text itself.
const TextPair kTitle{TextId::ResultsPageTitle};
const TextPair kAsOf{TextId::ResultsPageAsOf};
const TextPair kPlace{TextId::ResultsPagePlace};
const TextPair kCompetitor{TextId::ResultsPageCompetitor};
const TextPair kScore{TextId::ResultsPageScore};
const TextPair kClass{TextId::ResultsPageClass};
const TextPair kRanking{TextId::ResultsPageRanking};
const TextPair kNoClass{TextId::ResultsPageNoClass};
const TextPair kTeams{TextId::ResultsPageTeams};
const TextPair kTeam{TextId::ResultsPageTeam};
const TextPair kMembers{TextId::ResultsPageMembers};
const TextPair kVoidFlights{TextId::ResultsPageVoidFlights};
const TextPair kVoid{TextId::ResultsPageVoid};
const TextPair kNotCounted{TextId::ResultsPageNotCounted};
const TextPair kNoData{TextId::ResultsPageNoData};
const TextPair kOld{TextId::ResultsPageOld};
const TextPair kAltered{TextId::ResultsPageAltered};
const TextPair kSidecarUnreadable{TextId::ResultsPageSidecarUnreadable};
const TextPair kDuplicate{TextId::ResultsPageDuplicate};
const TextPair kNoRound{TextId::ResultsPageNoRound};
const TextPair kAcceptedChanges{TextId::ResultsPageAcceptedChanges};
const TextPair kAcceptedChange{TextId::ResultsPageAcceptedChange};
// The short form heads the round columns and labels the phone's line of rounds, where width is
// scarce; kRound is for the lists of flights.
const TextPair kRoundShort{TextId::ResultsPageRoundShort};
const TextPair kRound{TextId::ResultsPageRound};
const TextPair kTargetRule{TextId::ResultsPageTargetRule};
const TextPair kLowerIsBetter{TextId::ResultsPageLowerIsBetter};
const TextPair kMissingLast{TextId::ResultsPageMissingLast};
const TextPair kMissingPenalty{TextId::ResultsPageMissingPenalty};
const TextPair kNoTarget{TextId::ResultsPageNoTarget};
const TextPair kRefresh{TextId::ResultsPageRefresh};
// This text and the legend after it reach only the printed sections, because the web page gathers
// no robust figures.
const TextPair kRobustShort{TextId::ResultsPageRobustShort};
const TextPair kRobustLegend{TextId::ResultsPageRobustLegend};

// Small enough to read on a phone, plain enough for any browser of the last ten years.
constexpr const char* kStyle =
    "body{font-family:system-ui,-apple-system,'Segoe UI',Roboto,'DejaVu Sans',sans-serif;margin:0;"
    "padding:12px;color:#111;background:#fff;line-height:1.35}"
    "h1{font-size:1.5em;margin:0 0 4px}h2{font-size:1.2em;margin:20px 0 6px}"
    "h2.day{font-size:1.35em;margin:28px 0 4px;border-bottom:2px solid #333}"
    ".asof{color:#555;margin:0 0 8px}"
    ".provisional{color:#8a5a00;font-weight:600;margin:0 0 8px}.official{color:#060;font-weight:600;margin:0 "
    "0 8px}"
    "table{border-collapse:collapse;width:100%;max-width:1100px}"
    "th,td{padding:6px 8px;border-bottom:1px solid #ddd;text-align:left;vertical-align:top}"
    "th{background:#f2f2f2}td.n,th.n{text-align:right;white-space:nowrap}"
    "td.s,th.s{text-align:right;font-weight:bold;white-space:nowrap}"
    ".who{font-weight:600}.sub{color:#555;font-size:.9em}"
    ".mark{color:#a00;font-style:italic}.rounds{display:none;color:#333;font-size:.9em}"
    "ul.void li{margin:2px 0}footer{color:#777;font-size:.85em;margin-top:24px}"
    // Teams, clubs and headings break only between words (and after a hyphen), never inside one:
    // "Czechy" stays whole on a phone. Only a competitor's name breaks inside a word, and only one too
    // long for the phone's whole column (a double-barrelled surname, in the ranking or among a team's
    // members), rather than push the score off it.
    "h1,td,li{overflow-wrap:normal;word-break:normal;hyphens:manual}"
    "span.who,td.who+td{overflow-wrap:anywhere}"
    "@media (max-width:600px){body{padding:6px}.r{display:none}.rounds{display:block}"
    "th,td{padding:5px 4px}}";

// Gives a dash for no value, CellText's form for one decimal and a fixed number of digits
// otherwise: 12.25 with three decimals becomes 12.250.
std::string Number(const std::optional<double>& value, int decimals) {
    if (!value) return "–";
    std::string text = CellText(Height{value});
    // The text made by CellText serves twice: as the answer here and as the fallback if to_chars
    // fails below.
    if (decimals == 1) return text;
    // to_chars knows no locale: the window's Polish locale never turns the point into a comma.
    char buffer[48];
    // The clamp bounds what a class rule can ask for: 9 decimals give 6, and a negative count
    // gives 0. The fixed format keeps large and small scores out of exponent form.
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, *value, std::chars_format::fixed,
                                       std::clamp(decimals, 0, 6));
    // to_chars writes no closing zero, so the string is cut at written.ptr. A value too long for
    // the buffer, such as 1e60 with its 61 digits, sets ec and falls back to CellText's form.
    return written.ec == std::errc() ? std::string(buffer, written.ptr) : text;
}

// What a competitor's round shows: the value it counts, or why it counts nothing.
struct RoundCell {
    // This is finished HTML. Notes are escaped before they are joined here and the table adds the
    // text as it stands, so escaping it again would show its tags to the reader.
    std::string text;
    // Sets the whole text in the mark style, as for a void round or a target score that has no
    // distance.
    bool mark = false;
};

} // namespace

// Makes text fit for element content and for quoted attribute values alike, which is why both
// kinds of quote are replaced too. Each text goes through here once, where it is joined in: a
// second call would escape the ampersands written by the first.
std::string HtmlEscaped(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : ValidUtf8(text)) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        // Without the cast, a platform with signed char would see the bytes of multibyte
        // characters as negative, so below 0x20, and turn Polish letters into blanks.
        default:
            // Control characters have no place in a page; a tab or line break reads as a blank.
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
                out += ' ';
            else
                out += c;
        }
    }
    return out;
}

// First builds maps from the rows, keyed by competitor and round, which tell the table cells what
// the ranking itself does not hold. Then it writes a section per class and the lists of flights
// that need explaining. Pointers into rows are kept throughout, so the vector must not change
// during the call.
std::string StandingsSectionsHtml(const std::vector<Row>& rows, const ContestSetup& setup, Language language,
                                  SectionStyle style) {
    auto tr = [language](const TextPair& pair) { return Tr(pair, language); };
    const bool web = style == SectionStyle::Web;
    // A printed table has ruled cells (a text document knows no style sheet); the web page has its own.
    const std::string table = web ? "<table>" : "<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\">";
    // Rounds in which a competitor has only void flights: marked, not left blank.
    std::map<std::pair<uint32_t, int>, bool> voidOnly;
    // A round stays true only while all its flights seen so far are void and none counts. Two void
    // flights leave true; a void one and a counted one give false in either order, since a false
    // entry never turns true again.
    for (const Row& row : rows) {
        // A flight without a round has no cell that could carry the mark.
        if (!row.IsFlight() || row.NoRound()) continue;
        const auto key = std::make_pair(row.competitor, row.round);
        // A row with replaced set is treated like one with a value, so its round is not marked
        // void even if the row has no value of its own.
        const bool counted = row.value.has_value() || row.replaced;
        // emplace leaves an existing entry alone, so the first flight sets the state and later
        // ones go through the test below.
        auto [at, added] = voidOnly.emplace(key, row.voided);
        if (!added) at->second = at->second && !counted && row.voided;
        // Needed for the first flight as well, whose entry was set from voided alone.
        if (counted) at->second = false;
    }

    // For the judge's print: the row each competitor's round counts (the class rules left one value per
    // competitor and round), so that its robust apex stands under the value it checks.
    std::map<std::pair<uint32_t, int>, const Row*> counted;
    // On the web page the map stays empty, so the look-ups below find nothing and neither the
    // robust figures nor their legend appear. If two rows shared a key, the later one would stand.
    if (!web)
        for (const Row& row : rows)
            if (row.value && row.robustApexM) counted[{row.competitor, row.round}] = &row;

    // Teams list their members by number only; this look-up gives the names.
    const RosterLookup roster(setup.roster);
    std::string html;
    // Manual results that could not be read are said before the standings they are missing from.
    if (const std::string manual = ManualResultsProblemText(setup.problems.manual, language); !manual.empty())
        html += "<p class=\"mark\" id=\"manual-problem\">" + HtmlEscaped(manual) + "</p>\n";
    // Ranked afresh from the rows given, so a call with one day's rows yields places for that day
    // alone.
    const std::vector<ClassRanking> rankings = RankClasses(rows, setup);
    for (const ClassRanking& ranking : rankings) {
        // Competitors in no class beside classes are just that; alone they are the contest's ranking.
        const TextPair& classless = rankings.size() > 1 ? kNoClass : kRanking;
        // Used for the scores, distances, missing-round penalty and team scores of this class, so
        // that figures that are compared have the same number of digits.
        const int decimals = ranking.rule.decimals;
        const bool target = ranking.rule.rule == ScoringRule::Target;
        const std::string unit = DistanceUnit(ranking.rule);
        html += "<section>\n<h2>" +
                (ranking.rule.id.empty() ? tr(classless) : tr(kClass) + HtmlEscaped(ranking.rule.id));
        // What the score of a target class is, and what a missing round does to it, said where it is read.
        if (target)
            html += " — " + tr(kTargetRule) + " [" + unit + "], " + tr(kLowerIsBetter) + "; " +
                    (ranking.rule.missing == MissingRound::Penalty
                         ? tr(kMissingPenalty) + Number(ranking.rule.missingPenalty, decimals) + " " + unit
                         : tr(kMissingLast));
        html += "</h2>\n";
        html +=
            table + "\n<thead><tr><th class=\"n\">" + tr(kPlace) + "</th><th>" + tr(kCompetitor) + "</th>";
        for (const int round : ranking.rounds)
            html += "<th class=\"n r\">" + tr(kRoundShort) + std::to_string(round) + "</th>";
        html += "<th class=\"s\">" + tr(kScore) + "</th></tr></thead>\n<tbody>\n";
        // Set when a cell gets a robust figure, so that the legend follows only a table that has
        // something to explain.
        bool robustShown = false;
        for (const OverallPlace& place : ranking.places) {
            // Holds one cell per ranked round, in the order of ranking.rounds. The phone's line
            // and the table columns both rely on that match, so each pass must push exactly one
            // cell; the notes added through back() would otherwise land on the wrong round.
            std::vector<RoundCell> cells;
            for (const int round : ranking.rounds) {
                const auto value = place.rounds.find(round);
                const auto distance = place.distances.find(round);
                // The order of the cases matters. A value comes before the void mark, which is
                // looked up only for a round without one. A target class shows the score with the
                // distance behind it in brackets; a value without a distance gets the no-target
                // text there instead and is marked.
                if (value != place.rounds.end() && target && distance != place.distances.end())
                    cells.push_back({Number(value->second, decimals) + " (" +
                                         Number(distance->second, decimals) + " " + unit + ")",
                                     false});
                else if (value != place.rounds.end() && target)
                    cells.push_back({Number(value->second, decimals) + " (" + tr(kNoTarget) + ")", true});
                else if (value != place.rounds.end())
                    cells.push_back({Number(value->second, ranking.rule.decimals), false});
                else if (const auto found = voidOnly.find({place.competitor, round});
                         found != voidOnly.end() && found->second)
                    cells.push_back({tr(kVoid), true});
                else
                    cells.push_back({"–", false});
                // The judge's penalties on the round's flight, beside the value they changed.
                if (const std::string note = PenaltyNote(place.penalties, round); !note.empty())
                    cells.back().text += " <span class=\"mark\">[" + HtmlEscaped(note) + "]</span>";
                // The second test keeps the figure away from a dash or a void mark: it belongs
                // under a value and would have nothing to check there.
                if (const auto row = counted.find({place.competitor, round});
                    row != counted.end() && value != place.rounds.end()) {
                    cells.back().text += "<br><small>" + tr(kRobustShort) +
                                         HtmlEscaped(RobustApexShown(*row->second)) + "</small>";
                    robustShown = true;
                }
            }
            // Place 0 stands for no place, so it is shown as a dash and not as a rank ahead of 1.
            html += "<tr><td class=\"n\">" + (place.place ? std::to_string(place.place) : "—") +
                    "</td><td><span class=\"who\">";
            // Without a name the number itself fills the span opened above. With one, that span is
            // closed after the name and a second opens for the number. The closing tag in the next
            // statement ends whichever is open, so these parts must change together.
            html += place.name.empty() ? std::to_string(place.competitor)
                                       : HtmlEscaped(place.name) + "</span> <span class=\"sub\">" +
                                             std::to_string(place.competitor);
            html += "</span>";
            // The comma appears only between two parts: club and nation give "club, nation", and
            // either alone stands without it.
            std::string from = place.club;
            if (!place.nation.empty()) from += (from.empty() ? "" : ", ") + place.nation;
            if (!from.empty()) html += "<div class=\"sub\">" + HtmlEscaped(from) + "</div>";
            // On a phone the round columns give way to one line under the name.
            if (web && !ranking.rounds.empty()) {
                // The same cells are written here and again as columns; the style sheet shows one
                // or the other, switching at 600 pixels. Print has no style sheet and would show
                // both, hence the test for the web.
                html += "<div class=\"rounds\">";
                for (std::size_t i = 0; i < ranking.rounds.size(); ++i)
                    html +=
                        (i ? " · " : "") + tr(kRoundShort) + std::to_string(ranking.rounds[i]) + " " +
                        (cells[i].mark ? "<span class=\"mark\">" + cells[i].text + "</span>" : cells[i].text);
                html += "</div>";
            }
            html += "</td>";
            // Follows the order of the round headings, since the cells were pushed in that order.
            for (const RoundCell& cell : cells)
                html += "<td class=\"n r\">" +
                        (cell.mark ? "<span class=\"mark\">" + cell.text + "</span>" : cell.text) + "</td>";
            const std::string series = SeriesMark(place);
            // Asked for without a round, this note stands beside the total, while the notes of
            // single rounds are already in their cells.
            const std::string own = PenaltyNote(place.penalties, std::nullopt);
            html += "<td class=\"s\">" + Number(place.score, decimals) +
                    (series.empty() ? "" : " <span class=\"mark\">" + series + "</span>") +
                    (own.empty() ? "" : " <span class=\"mark\">[" + HtmlEscaped(own) + "]</span>") +
                    "</td></tr>\n";
        }
        html += "</tbody>\n</table>\n";
        if (robustShown) html += "<p><small>" + tr(kRobustLegend) + "</small></p>\n";
        // The team table comes inside the section of its class and shares its number of decimals,
        // so a class without teams leaves no empty heading.
        if (!ranking.teams.empty()) {
            html += "<h2>" + tr(kTeams) +
                    (ranking.rule.id.empty() ? std::string() : " — " + HtmlEscaped(ranking.rule.id)) +
                    "</h2>\n";
            html += table + "\n<thead><tr><th class=\"n\">" + tr(kPlace) + "</th><th>" + tr(kTeam) +
                    "</th><th>" + tr(kMembers) + "</th><th class=\"s\">" + tr(kScore) +
                    "</th></tr></thead>\n<tbody>\n";
            for (const TeamStanding& team : ranking.teams) {
                std::string members;
                // A member who is not in the roster, or is there without a name, is listed by
                // number, so that the team still shows all its members.
                for (uint32_t member : team.members) {
                    const RosterEntry* entry = roster.Find(member);
                    members +=
                        (members.empty() ? "" : ", ") +
                        (entry && !entry->name.empty() ? HtmlEscaped(entry->name) : std::to_string(member));
                }
                html += "<tr><td class=\"n\">" + (team.place ? std::to_string(team.place) : "—") +
                        "</td><td class=\"who\">" + HtmlEscaped(team.team) + "</td><td>" + members +
                        "</td><td class=\"s\">" + Number(team.score, decimals) + "</td></tr>\n";
            }
            html += "</tbody>\n</table>\n";
        }
        html += "</section>\n";
    }

    // Collected before anything is written, so that the heading appears only when there is a
    // flight to list.
    std::vector<const Row*> voided;
    for (const Row& row : rows)
        if (row.IsFlight() && row.voided) voided.push_back(&row);
    if (!voided.empty()) {
        html += "<section>\n<h2>" + tr(kVoidFlights) + "</h2>\n<ul class=\"void\">\n";
        for (const Row* row : voided) {
            html += "<li>" + (row->name.empty() ? std::string() : HtmlEscaped(row->name) + " ") +
                    std::to_string(row->competitor) + ", " + tr(kRound) + std::to_string(row->round) +
                    ": <span class=\"mark\">" + tr(kVoid) + "</span>";
            if (!row->voidReason.empty()) html += " — " + HtmlEscaped(row->voidReason);
            html += "</li>\n";
        }
        html += "</ul>\n</section>\n";
    }
    // Flights listed but not counted for another reason than void, so that nobody's flight vanishes.
    std::string notCounted;
    for (const Row& row : rows) {
        // Void flights are passed over because the list above has them already.
        if (!row.IsFlight() || row.voided) continue;
        // The first reason that fits is the one given, so the order is a ranking of reasons: a
        // file both altered and old is listed as altered. A flight that fits none leaves the
        // pointer null and is not listed.
        const TextPair* mark = row.altered                       ? &kAltered
                               : row.sidecarUnreadable           ? &kSidecarUnreadable
                               : !row.duplicateOf.empty()        ? &kDuplicate
                               : row.status == RowStatus::NoData ? &kNoData
                               : row.status == RowStatus::Old    ? &kOld
                               : row.NoRound()                   ? &kNoRound
                                                                 : nullptr;
        if (!mark) continue;
        // The round is left out for a flight that has none, so the line does not print a
        // meaningless number.
        notCounted += "<li>" + (row.name.empty() ? std::string() : HtmlEscaped(row.name) + " ") +
                      std::to_string(row.competitor) +
                      (row.NoRound() ? std::string() : ", " + tr(kRound) + std::to_string(row.round)) +
                      ": <span class=\"mark\">" + tr(*mark) + "</span>";
        if (!row.statusReason.empty()) notCounted += " — " + HtmlEscaped(row.statusReason);
        notCounted += "</li>\n";
    }
    if (!notCounted.empty())
        html += "<section>\n<h2>" + tr(kNotCounted) + "</h2>\n<ul class=\"void\">\n" + notCounted +
                "</ul>\n</section>\n";
    // Adds nothing when no change was accepted, so the sections then end with the lists above.
    return html + AcceptedChangesHtml(rows, language);
}

std::string AcceptedChangesHtml(const std::vector<Row>& rows, Language language) {
    auto tr = [language](const TextPair& pair) { return Tr(pair, language); };
    std::string items;
    for (const Row& row : rows) {
        // An accepted flight that is now marked altered is left out here, since the sections above
        // list it among the void or the uncounted flights.
        if (!row.IsFlight() || !row.changeAccepted || row.altered) continue;
        items += "<li>" + (row.name.empty() ? std::string() : HtmlEscaped(row.name) + " ") +
                 std::to_string(row.competitor) + ", " + tr(kRound) + std::to_string(row.round) +
                 ": <span class=\"mark\">" + tr(kAcceptedChange) +
                 (row.acceptedReason.empty() ? std::string() : ": " + HtmlEscaped(row.acceptedReason)) +
                 "</span> (" + HtmlEscaped(row.file) + ")</li>\n";
    }
    // Returning an empty string lets callers append the result without a test of their own.
    if (items.empty()) return {};
    return "<section>\n<h2>" + tr(kAcceptedChanges) + "</h2>\n<ul class=\"void\">\n" + items +
           "</ul>\n</section>\n";
}

// These texts belong to the page around the sections. kDay is followed directly by the day's
// number and the round texts by the list of rounds.
const TextPair kWholeEvent{TextId::ResultsPageWholeEvent};
const TextPair kDay{TextId::ResultsPageDay};
const TextPair kDayRound{TextId::ResultsPageDayRound};
const TextPair kDayRounds{TextId::ResultsPageDayRounds};
const TextPair kChangesSince{TextId::ResultsPageChangesSince};

// The order of the parts is what a reader needs first: title and time, standing, changes, whole
// event, then the days. Each day passes through StandingsSectionsHtml again, so the work grows
// with the number of days.
std::string ResultsPageHtml(const ResultsPage& page, const std::vector<Row>& rows,
                            const ContestSetup& setup) {
    const Language language = page.language;
    auto tr = [language](const TextPair& pair) { return Tr(pair, language); };
    // Kept unescaped, because it is escaped at both places it is used, the title element and the
    // heading.
    const std::string title = page.contestName.empty() ? tr(kTitle) : page.contestName;

    std::string html;
    html += "<!DOCTYPE html>\n<html lang=\"";
    html += LanguageCode(language); // the word --lang takes is the page's language tag
    // The refresh makes the browser load the page again every 30 seconds, so standings written
    // meanwhile appear without a touch. The style sheet is put inside the page, which therefore
    // needs no second file.
    html += "\">\n<head>\n<meta charset=\"utf-8\">\n"
            "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
            "<meta http-equiv=\"refresh\" content=\"30\">\n<title>" +
            HtmlEscaped(title) + "</title>\n<style>" + kStyle + "</style>\n</head>\n<body>\n";
    html += "<h1>" + HtmlEscaped(title) + "</h1>\n<p class=\"asof\">" + tr(kAsOf) + HtmlEscaped(page.madeAt) +
            "</p>\n";

    // The official flag chooses only the colour; the words come from the page's standing, and
    // without them neither is shown.
    if (!page.standing.empty())
        html += std::string("<p class=\"") + (page.official ? "official" : "provisional") + "\">" +
                HtmlEscaped(page.standing) + "</p>\n";
    if (!page.changesSince.empty()) {
        html += "<section>\n<h2>" + tr(kChangesSince) + "</h2>\n<ul class=\"void\">\n";
        for (const std::string& change : page.changesSince)
            html += "<li>" + HtmlEscaped(change) + "</li>\n";
        html += "</ul>\n</section>\n";
    }
    // An event over several days: the whole event's standings, then each day's of its rounds alone.
    const ContestDays& days = setup.rules.days;
    // A contest without days gets no such heading, as its sections are then the only ones.
    if (!days.empty()) html += "<h2 class=\"day\">" + tr(kWholeEvent) + "</h2>\n";
    html += StandingsSectionsHtml(rows, setup, language, SectionStyle::Web);
    // Day 2 with rounds 3 and 4 gets the id day-2 and the list "3, 4"; a day with one round takes
    // the singular text.
    for (const auto& [day, rounds] : days) {
        std::string roundList;
        for (const int round : rounds)
            roundList += (roundList.empty() ? "" : ", ") + std::to_string(round);
        html += "<h2 class=\"day\" id=\"day-" + std::to_string(day) + "\">" + tr(kDay) + std::to_string(day) +
                " (" + tr(rounds.size() == 1 ? kDayRound : kDayRounds) + roundList + ")</h2>\n";
        // Only the rows are narrowed. The setup goes in whole, so a day is ranked by the same
        // class rules and roster as the event.
        html += StandingsSectionsHtml(RowsOfRounds(rows, rounds), setup, language, SectionStyle::Web);
    }
    html += "<footer>Altimetr · " + tr(kRefresh) + "</footer>\n</body>\n</html>\n";
    return html;
}

} // namespace alt::contest
