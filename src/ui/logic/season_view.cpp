/*
 * Moves a season between its JSON file, the dialog's fields and the ranked standing. Opening
 * parses the file into a form; ranking turns the form back into JSON text and gives that to the
 * ranking command, so typed fields and a file's text take the same route. Saving writes either
 * that JSON text or a standing ranked afresh from the fields. Nothing is kept here between calls:
 * the form carries the season, and the model supplies dialogs, language and status line.
 */
#include "ui/logic/season_view.h"

#include <cstdlib>
#include <sstream>

#include "contest/results_page.h"
#include "contest/small_file.h"
#include "core/json.h"
#include "files/checked_file.h"
#include "files/measurement_file.h"
#include "files/settings_store.h"
#include "ui/logic/export_names.h"
#include "ui/logic/file_commands.h"

namespace alt::ui {

namespace season_text {
const TextPair MenuSeason{TextId::SeasonViewMenuSeason};
const TextPair SeasonTitle{TextId::SeasonViewSeasonTitle};
const TextPair SeasonFile{TextId::SeasonViewSeasonFile};
const TextPair SeasonName{TextId::SeasonViewSeasonName};
const TextPair SeasonContests{TextId::SeasonViewSeasonContests};
const TextPair SeasonMatch{TextId::SeasonViewSeasonMatch};
const TextPair SeasonByLicence{TextId::SeasonViewSeasonByLicence};
const TextPair SeasonByNameClub{TextId::SeasonViewSeasonByNameClub};
const TextPair SeasonPoints{TextId::SeasonViewSeasonPoints};
const TextPair SeasonBest{TextId::SeasonViewSeasonBest};
const TextPair SeasonAllCount{TextId::SeasonViewSeasonAllCount};
const TextPair SeasonOpen{TextId::SeasonViewSeasonOpen};
const TextPair SeasonRank{TextId::SeasonViewSeasonRank};
const TextPair SeasonSaveSpec{TextId::SeasonViewSeasonSaveSpec};
const TextPair SeasonSaveHtml{TextId::SeasonViewSeasonSaveHtml};
const TextPair SeasonSaveCsv{TextId::SeasonViewSeasonSaveCsv};
const TextPair SeasonSaveJson{TextId::SeasonViewSeasonSaveJson};
const TextPair SeasonClose{TextId::SeasonViewSeasonClose};
const TextPair SeasonNotRanked{TextId::SeasonViewSeasonNotRanked};
const TextPair SeasonNoFile{TextId::SeasonViewSeasonNoFile};
} // namespace season_text

namespace {

namespace st = season_text;

constexpr std::size_t kSeasonFileLimit = 256 * 1024;
const TextPair kCannotRead{TextId::SeasonViewCannotRead};
const TextPair kContestNotes{TextId::SeasonViewContestNotes};

// The carriage return counts as blank because getline splits at the line feed and would leave it
// on lines with Windows endings. With two leading spaces and a trailing return, "cup 1" starts at
// 2 and ends at 6, so 6 + 1 - 2 = 5 characters are kept.
std::string Trimmed(const std::string& text) {
    const std::size_t start = text.find_first_not_of(" \t\r");
    if (start == std::string::npos) return {};
    return text.substr(start, text.find_last_not_of(" \t\r") + 1 - start);
}

// "25, 20; 16 13" as numbers; nothing when any part is no number.
std::optional<Json> PointsOf(const std::string& text) {
    std::string spaced = text;
    // Commas and semicolons become spaces so that the stream can split the words; "12,5" is
    // therefore two numbers, 12 and 5.
    for (char& c : spaced)
        if (c == ',' || c == ';') c = ' ';
    std::istringstream words(spaced);
    Json points = Json::array();
    for (std::string word; words >> word;) {
        char* end = nullptr;
        const double value = std::strtod(word.c_str(), &end);
        // strtod stops at the first character it cannot use: "x" leaves end at the start, "20x"
        // leaves it on the x, and either one rejects the whole list.
        if (end == word.c_str() || *end != '\0') return std::nullopt;
        points.push_back(JsonNumber(value));
    }
    // Blank text gives an empty array, not nullopt, so the caller has to check for both.
    return points;
}

// The stream's default format drops trailing zeros and keeps six significant digits: 25.0 becomes
// "25" and 12.5 stays "12.5".
std::string Points(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

const char* Extension(SeasonOutput output) {
    switch (output) {
    case SeasonOutput::Spec:
        return ".json";
    case SeasonOutput::Html:
        return ".html";
    case SeasonOutput::Csv:
        return ".csv";
    case SeasonOutput::Json:
        return ".json";
    }
    return ".json";
}

} // namespace

// The reverse of SeasonFormText: contests are joined one a line and points by commas, the
// separators that function splits at again.
SeasonForm FormOfSeason(const contest::SeasonSpec& spec, const std::string& file) {
    SeasonForm form;
    form.file = file;
    form.name = spec.name;
    for (const std::string& dir : spec.contests)
        form.contests += (form.contests.empty() ? "" : "\n") + dir;
    form.byLicence = spec.byLicence;
    if (spec.scorePoints) {
        form.points = "score";
    } else {
        for (const double value : spec.points)
            form.points += (form.points.empty() ? "" : ", ") + Points(value);
    }
    // No limit in the file becomes 0 in the form, and SeasonFormText leaves a 0 out again.
    form.best = spec.best.value_or(0);
    return form;
}

std::string SeasonFormText(const SeasonForm& form) {
    Json contests = Json::array();
    std::istringstream lines(form.contests);
    for (std::string line; std::getline(lines, line);)
        if (const std::string dir = Trimmed(line); !dir.empty()) contests.push_back(dir);
    Json json = {{"name", Trimmed(form.name)},
                 {"contests", std::move(contests)},
                 {"match", form.byLicence ? "licence" : "name_club"}};
    // Three cases in order: the word "score", a list of numbers, anything else as typed. Blank
    // text adds no "points" key. A lone "," reads as an empty list, so it falls through to the
    // last case and is stored as the string ",".
    const std::string points = Trimmed(form.points);
    if (points == "score")
        json["points"] = "score";
    else if (const auto numbers = PointsOf(points); numbers && !numbers->empty())
        json["points"] = *numbers;
    else if (!points.empty())
        json["points"] = points; // refused by the reader, with the file named
    if (form.best > 0) json["best"] = form.best;
    return DumpJson(json, 2) + "\n";
}

commands::SeasonStanding RankSeasonForm(const SeasonForm& form, Language language) {
    return commands::RankSeasonText(SeasonFormText(form), form.file, language);
}

std::string SeasonShownHtml(const commands::SeasonStanding& season, Language language) {
    // Problems replace the page altogether; notes are added to a standing that was ranked.
    if (!season.problems.empty()) {
        std::string html =
            "<p><b>" + contest::HtmlEscaped(Tr(st::SeasonNotRanked, language)) + "</b></p><ul>";
        for (const std::string& problem : season.problems)
            html += "<li>" + contest::HtmlEscaped(problem) + "</li>";
        return html + "</ul>";
    }
    std::string html = commands::SeasonHtml(season, language);
    if (!season.notes.empty()) {
        std::string notes = "<p>" + contest::HtmlEscaped(Tr(kContestNotes, language)) + "</p><ul>";
        for (const std::string& note : season.notes)
            notes += "<li>" + contest::HtmlEscaped(note) + "</li>";
        // The notes go inside the page, before its last closing body tag. SeasonHtml has to supply
        // that tag, since insert throws when rfind finds none.
        html.insert(html.rfind("</body>"), notes + "</ul>\n");
    }
    return html;
}

// A cancelled dialog returns nothing without a message; a file that cannot be read is reported
// first.
std::optional<SeasonForm> OpenSeasonFile(MainWindowModel& model) {
    const auto chosen =
        model.store.ExecuteFileDialog(model.prompts, FileDialogKind::Open, files::setting::kSeasonFolder);
    if (!chosen) return std::nullopt;
    const Language lang = model.LanguageIndex;
    const auto text = contest::ReadSmallFile(*chosen, kSeasonFileLimit);
    if (!text) {
        model.prompts.Error(Tr(kCannotRead, lang) + *chosen);
        return std::nullopt;
    }
    // A file with problems is shown as far as it reads: the judge mends it in the fields.
    const contest::SeasonReading reading = contest::ParseSeason(*text, *chosen, lang);
    return FormOfSeason(reading.spec, *chosen);
}

std::optional<std::string> SaveSeason(MainWindowModel& model, const SeasonForm& form, SeasonOutput output) {
    const Language lang = model.LanguageIndex;
    std::string bytes;
    std::string proposed = "SEASON.json";
    // The spec is written from the fields without ranking, so a season that still has problems can
    // be saved and finished later.
    if (output == SeasonOutput::Spec) {
        bytes = SeasonFormText(form);
    } else {
        // A standing needs the form's file name, which RankSeasonForm passes on with the text.
        if (form.file.empty()) {
            model.prompts.Error(Tr(st::SeasonNoFile, lang));
            return std::nullopt;
        }
        // Ranked again from the fields as they are now, so the output does not depend on what the
        // dialog last showed.
        const commands::SeasonStanding season = RankSeasonForm(form, lang);
        if (!season.problems.empty()) {
            std::string text = Tr(st::SeasonNotRanked, lang);
            for (const std::string& problem : season.problems)
                text += "\n" + problem;
            model.prompts.Error(text);
            return std::nullopt;
        }
        bytes = output == SeasonOutput::Html  ? commands::SeasonHtml(season, lang)
                : output == SeasonOutput::Csv ? commands::SeasonCsv(season)
                                              : commands::SeasonJsonText(season);
        // A blank name saved as CSV proposes "season-standing.csv". The suffix also sets a JSON
        // standing apart from the spec, which has the same extension.
        proposed = (Trimmed(form.name).empty() ? std::string("season") : FileNameSafe(Trimmed(form.name))) +
                   "-standing" + Extension(output);
    }
    if (output == SeasonOutput::Spec && !form.file.empty()) proposed = files::FileNameOnly(form.file);
    const auto chosen = model.store.ExecuteFileDialog(model.prompts, FileDialogKind::SaveExport,
                                                      files::setting::kSeasonFolder, proposed);
    if (!chosen) return std::nullopt;
    // The extension is settled before MayReplace, so the question concerns the very name that is
    // written.
    const std::string name = WithExtension(*chosen, Extension(output));
    if (!MayReplace(model, name)) return std::nullopt;
    const files::FileOutcome written =
        files::ReplaceFile(name, {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
    if (written != files::FileOutcome::Done) {
        model.prompts.Error(files::WriteProblem(written).Pick(lang) + name);
        return std::nullopt;
    }
    // The form is const and keeps its old file; a caller that wants the new path takes it from the
    // return value.
    model.SetStatus(text::StatusSaved, name);
    return name;
}

} // namespace alt::ui
