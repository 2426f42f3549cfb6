#include "ui/logic/print_title.h"

#include "core/texts.h"
#include "files/settings_store.h"
#include "ui/logic/chart_overlays.h"
#include "ui/logic/chart_texts.h"
#include "ui/logic/file_commands.h"

namespace alt::ui {

std::vector<std::string> PrintTitleLines(const MainWindowModel& model) {
    const int lang = model.LanguageIndex == 0 ? 0 : 1;
    const MainWindowFields& f = model.fields;
    auto caption = [lang](int pair) { return std::string(Caption(pair).Pick(lang)); };
    std::string first = "        " + caption(25) + f.GroupB_AltCaption + "    " + caption(10) + ": " +
                        f.E_NrZawodnika.text + "    " + caption(11) + ": " + f.E_NrSeryjny.text;
    std::string third = "        Max: " + f.E_MaxGl.text + " m    " + "Min: " + f.EMinimum.text + "m    " +
                        "Temp: " + f.E_TempGl.text + "C    " + caption(18) + ": " + f.E_probkGl.text;
    std::vector<std::string> lines{std::move(first), " ", std::move(third)};
    // With the statistics panel on, the figures of each flight follow the title.
    if (model.menu.Statistics) {
        const ShownStatistics stats = StatisticsOfShownFlights(model);
        for (std::string& line : StatisticsLines(stats.current ? &*stats.current : nullptr,
                                                 stats.compare ? &*stats.compare : nullptr, lang))
            lines.push_back(std::move(line));
    }
    return lines;
}

void BuildPrintTitle(MainWindowModel& model) {
    ChartModel& chart = model.chart;
    model.rememberedBackground = chart.background;
    chart.background = colors::White;
    chart.titleLines = PrintTitleLines(model);
    chart.Invalidate();
}

void RestoreScreenTitle(MainWindowModel& model) {
    ChartModel& chart = model.chart;
    chart.titleLines = {kScreenTitle};
    chart.background = model.rememberedBackground;
    chart.Invalidate();
}

std::optional<std::string> ChoosePictureFile(MainWindowModel& model) {
    const auto name =
        model.store.ExecuteFileDialog(model.prompts, FileDialogKind::OpenPicture, files::setting::kPictureFolder);
    if (!name) return std::nullopt;
    return WithExtension(*name, ".bmp");
}

} // namespace alt::ui
