#include "ui/logic/results_page.h"

#include <span>
#include <vector>

#include "commands/setup_problem_texts.h"
#include "contest/class_ranking.h"
#include "contest/contest_setup.h"
#include "contest/ranking.h"
#include "contest/ranking_columns.h"
#include "contest/sign_off.h"
#include "contest/table_csv.h"
#include "core/texts.h"

namespace alt::ui {

namespace {

// Escapes the text itself, so callers pass it raw; text escaped beforehand would show its entities
// on the page.
std::string Cell(const std::string& text, const char* tag = "td") {
    return std::string("<") + tag + ">" + HtmlEscaped(text) + "</" + tag + ">";
}

// The table's header of the columns the page shows, then the extra headings.
template <typename Entry>
std::string HeaderRow(std::span<const contest::Column<Entry>> columns, Language lang,
                      const std::vector<std::string>& extra = {}) {
    std::string html = "<tr>";
    for (const contest::Column<Entry>& column : columns)
        if (column.In(contest::kInWindow)) html += Cell(column.heading.Pick(lang), "th");
    for (const std::string& heading : extra)
        html += Cell(heading, "th");
    return html + "</tr>";
}

// Must walk the same columns with the same test as HeaderRow, or the values slide under the wrong
// headings.
template <typename Entry>
std::string Cells(std::span<const contest::Column<Entry>> columns, const Entry& entry, Language lang) {
    std::string html;
    for (const contest::Column<Entry>& column : columns)
        if (column.In(contest::kInWindow)) html += Cell(contest::ShownText(column, entry, lang));
    return html;
}

} // namespace

namespace {

// A folder without a name goes by its path; with no folder open the result is empty.
std::string ContestName(const ContestView& view) {
    return !view.folder ? std::string() : view.folder->name.empty() ? view.folder->path : view.folder->name;
}

} // namespace

std::string ResultsDocumentTitle(const ContestView& view, Language lang) {
    const std::string name = ContestName(view);
    // With an empty name the dash is left out too, so the title does not end in a loose separator.
    return std::string(text::ResultsTitle.Pick(lang)) + (name.empty() ? std::string() : " — " + name);
}

std::string ResultsHtml(const ContestView& view, Language lang, const std::string& date) {
    const std::vector<contest::Row>& rows = view.rows;
    const std::string name = ContestName(view);
    const std::vector<int> rounds = contest::RankedRounds(rows);
    constexpr const char* kTable =
        "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" style=\"margin-bottom: 18px\">";
    // A heading after a table keeps clear of it.
    constexpr const char* kHeading = "<h3 style=\"margin-top: 18px\">";

    std::string html = "<html><body>";
    html += "<h2>" + HtmlEscaped(name) + "</h2>";
    html += "<p>" + HtmlEscaped(text::ResultsDate.Pick(lang) + date) + "</p>";
    // Provisional until the jury signs off, and again after any change since: as the published page says.
    if (view.folder)
        html += "<p><b>" +
                HtmlEscaped(contest::ResultsStandingText(contest::ReadResultsStanding(view.folder->path),
                                                         date, lang)) +
                "</b></p>";
    // A contest with a roster or classes: class by class as on the published page, with the teams and
    // the flights that do not count; without them, the ranking it always had.
    if (view.folder) {
        const contest::ContestSetup setup = contest::ReadContestSetup(view.folder->path);
        if (contest::RanksByClass(setup))
            return html + contest::StandingsSectionsHtml(rows, setup, lang, contest::SectionStyle::Print) +
                   "</body></html>";
        // Manual results that could not be read are missing from the ranking below: said above it.
        if (const std::string manual = commands::ManualProblemText(setup, lang); !manual.empty())
            html += "<p><i>" + HtmlEscaped(manual) + "</i></p>";
    }

    html += kHeading + HtmlEscaped(text::ResultsOverall.Pick(lang)) + "</h3>";
    std::vector<std::string> roundHeadings;
    for (const int r : rounds)
        roundHeadings.push_back(contest::RoundHeading(r, lang));
    html += kTable + HeaderRow(contest::OverallRankingColumns(), lang, roundHeadings);
    for (const contest::OverallPlace& p : contest::RankOverall(rows)) {
        html += "<tr>" + Cells(contest::OverallRankingColumns(), p, lang);
        for (const int r : rounds)
            html += Cell(contest::HeightText(contest::RoundScore(p, r)));
        html += "</tr>";
    }
    html += "</table>";

    for (const int r : rounds) {
        html += kHeading + HtmlEscaped(contest::RoundHeading(r, lang)) + "</h3>";
        html += kTable + HeaderRow(contest::RoundRankingColumns(), lang);
        for (const contest::RoundPlace& p : contest::RankRound(rows, r)) {
            const contest::RoundEntry entry{r, &p, &rows.at(p.row)};
            html += "<tr>" + Cells(contest::RoundRankingColumns(), entry, lang) + "</tr>";
        }
        html += "</table>";
    }
    html += contest::AcceptedChangesHtml(rows, lang);
    html += "</body></html>";
    return html;
}

} // namespace alt::ui
