/*
 * Gives the chart its look for printing and settles the name and format of a picture file.
 * BuildPrintTitle and RestoreScreenTitle work as a pair around the output, with the screen's title
 * and background kept in the model between them. ChoosePictureFile is separate from that pair: it
 * turns the typed name into a final one and asks before a file is replaced.
 */
#include "ui/logic/print_title.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "core/texts.h"
#include "files/settings_store.h"
#include "ui/logic/chart_overlays.h"
#include "ui/logic/chart_texts.h"
#include "ui/logic/file_commands.h"

namespace alt::ui {

std::vector<std::string> PrintTitleLines(const MainWindowModel& model) {
    const Language lang = model.LanguageIndex;
    const MainWindowFields& f = model.fields;
    auto pick = [lang](const TextPair& pair) { return std::string(pair.Pick(lang)); };
    std::string first = "        " + pick(caption::ReadFrom) + f.GroupB_AltCaption + "    " +
                        pick(caption::CompetitorNo) + ": " + f.E_NrZawodnika.text + "    " +
                        pick(caption::SerialNo) + ": " + f.E_NrSeryjny.text;
    std::string third = "        Max: " + f.E_MaxGl.text + " m    " + "Min: " + f.EMinimum.text + "m    " +
                        "Temp: " + f.E_TempGl.text + "C    " + pick(caption::Sampling) + ": " +
                        f.E_probkGl.text;
    // An empty read-out adds nothing, not even the four blanks before it.
    if (const std::string robust = RobustReadOut(model.chart.overlays.robustApex, lang); !robust.empty())
        third += "    " + robust;
    // The middle line is a single blank, a gap between the flight's origin and its values.
    std::vector<std::string> lines{std::move(first), " ", std::move(third)};
    // With the statistics panel on, the figures of each flight follow the title.
    if (model.menu.Statistics) {
        const ShownStatistics stats = StatisticsOfShownFlights(model);
        // A flight without statistics is passed as null; the pointers lead into stats, which must
        // live until the lines are made.
        for (std::string& line : StatisticsLines(stats.current ? &*stats.current : nullptr,
                                                 stats.compare ? &*stats.compare : nullptr, lang))
            lines.push_back(std::move(line));
    }
    return lines;
}

void BuildPrintTitle(MainWindowModel& model) {
    ChartModel& chart = model.chart;
    // Call RestoreScreenTitle before building again: a second call in a row would remember the
    // white background and print title as the screen's look.
    model.rememberedBackground = chart.background;
    model.rememberedTitle = chart.titleLines;
    chart.background = colors::White;
    chart.titleLines = PrintTitleLines(model);
    chart.Invalidate();
}

void RestoreScreenTitle(MainWindowModel& model) {
    ChartModel& chart = model.chart;
    // The title shown before, so the chart looks exactly as it did.
    if (model.rememberedTitle.empty())
        chart.titleLines = {kScreenTitle};
    else
        chart.titleLines = model.rememberedTitle;
    chart.background = model.rememberedBackground;
    chart.Invalidate();
}

namespace {

bool EndsWithNoCase(const std::string& name, std::string_view suffix) {
    // Without this test a name shorter than the suffix would put the start of the comparison
    // before the name's first character.
    if (name.size() < suffix.size()) return false;
    // Only the name's letters are lowered, so the suffix must be given in lower case.
    return std::equal(suffix.begin(), suffix.end(), name.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(b)) == a; });
}

} // namespace

PictureFile PictureFileFor(const std::string& typed) {
    if (EndsWithNoCase(typed, ".png")) return {typed, PictureFormat::Png};
    if (EndsWithNoCase(typed, ".pdf")) return {typed, PictureFormat::Pdf};
    if (EndsWithNoCase(typed, ".svg")) return {typed, PictureFormat::Svg};
    // Tested after the other endings, so "a.bmp.png" is a PNG, while "a.bmp.old" is a BMP under
    // its full name. The search inside the name minds the case: "a.BMP.old" becomes
    // "a.BMP.old.png".
    if (EndsWithNoCase(typed, ".bmp") || typed.find(".bmp") != std::string::npos)
        return {typed, PictureFormat::Bmp};
    return {typed + ".png", PictureFormat::Png};
}

std::optional<PictureFile> ChoosePictureFile(MainWindowModel& model) {
    const auto typed = model.store.ExecuteFileDialog(model.prompts, FileDialogKind::SavePicture,
                                                     files::setting::kPictureFolder);
    if (!typed) return std::nullopt;
    // The final name comes first, so typing "lot" asks about an existing "lot.png".
    PictureFile file = PictureFileFor(*typed);
    if (!MayReplace(model, file.name)) return std::nullopt;
    return file;
}

} // namespace alt::ui
