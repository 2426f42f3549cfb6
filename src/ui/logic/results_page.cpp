#include "ui/logic/results_page.h"

#include "contest/ranking.h"
#include "contest/table_csv.h"
#include "core/texts.h"

namespace alt::ui {

namespace {

std::string Cell(const std::string& text, const char* tag = "td") {
    return std::string("<") + tag + ">" + HtmlEscaped(text) + "</" + tag + ">";
}

std::string Height(double metres) {
    return contest::HeightText(metres);
}

} // namespace

std::string HtmlEscaped(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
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
        default:
            out += c;
        }
    }
    return out;
}

std::string ResultsHtml(const ContestView& view, int lang, const std::string& date) {
    const std::vector<contest::Row>& rows = view.rows;
    const std::string name = !view.folder                ? std::string()
                             : view.folder->name.empty() ? view.folder->path
                                                         : view.folder->name;
    const std::vector<int> rounds = contest::RankedRounds(rows);
    const std::string round = text::ContestRound.Pick(lang);

    std::string html = "<html><body>";
    html += "<h2>" + HtmlEscaped(name) + "</h2>";
    html += "<p>" + HtmlEscaped(text::ResultsDate.Pick(lang) + date) + "</p>";

    html += "<h3>" + HtmlEscaped(text::ResultsOverall.Pick(lang)) + "</h3>";
    html += "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\"><tr>";
    html += Cell(text::ResultsPlace.Pick(lang), "th") + Cell(text::ContestColumns[1].Pick(lang), "th") +
            Cell(text::ResultsBest.Pick(lang), "th") + Cell(text::ResultsSecond.Pick(lang), "th");
    for (const int r : rounds)
        html += Cell(round + " " + std::to_string(r), "th");
    html += "</tr>";
    for (const contest::OverallPlace& p : contest::RankOverall(rows)) {
        html += "<tr>" + Cell(std::to_string(p.place)) + Cell(std::to_string(p.competitor)) +
                Cell(Height(p.best)) + Cell(p.second ? Height(*p.second) : std::string());
        for (const int r : rounds) {
            const auto score = p.rounds.find(r);
            html += Cell(score == p.rounds.end() ? std::string() : Height(score->second));
        }
        html += "</tr>";
    }
    html += "</table>";

    for (const int r : rounds) {
        html += "<h3>" + HtmlEscaped(round + " " + std::to_string(r)) + "</h3>";
        html += "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\"><tr>";
        html += Cell(text::ResultsPlace.Pick(lang), "th") + Cell(text::ContestColumns[1].Pick(lang), "th") +
                Cell(text::ResultsScore.Pick(lang), "th") + Cell(text::ContestColumns[7].Pick(lang), "th");
        for (const contest::RoundPlace& p : contest::RankRound(rows, r)) {
            const std::string file = p.row < rows.size() ? rows[p.row].file : std::string();
            html += "<tr>" + Cell(std::to_string(p.place)) + Cell(std::to_string(p.competitor)) +
                    Cell(Height(p.score)) + Cell(file) + "</tr>";
        }
        html += "</table>";
    }
    html += "</body></html>";
    return html;
}

} // namespace alt::ui
