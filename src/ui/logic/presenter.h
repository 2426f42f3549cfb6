#pragma once
// The presenter: turns the values the commands return into the chart model and the window's field
// texts, exactly as the window has always shown them.
#include <cstdint>
#include <string>

#include "commands/prompts_observer.h"
#include "core/header_decode.h"
#include "ui/logic/window_model.h"

namespace alt::ui {

// The current flight's computed series into Series1/Series2, its maximum and minimum fields and the
// left axis; the preparation clears the filtered curve (Series5) and the yellow mark first.
void ShowCurrentSeries(MainWindowModel& model);
// The comparison's computed series into Series3 and its maximum and minimum fields.
void ShowCompareSeries(MainWindowModel& model);

// The decoded header of the working record into the current flight's fields (the temperature field
// becomes editable).
void ShowCurrentHeader(MainWindowModel& model, const HeaderRules& rules);
void ShowCompareHeader(MainWindowModel& model, const HeaderRules& rules);

// A new current flight is coming: undo the zoom, clear its curves and fix the left axis at 0.
void PrepareChartForNewFlight(MainWindowModel& model);

// Puts the whole-second labels on the bottom axis for the current zoom and chart width.
void LabelTimeAxis(ChartModel& chart, const FlightState& flights, bool countPoints, bool keepMargin);
// Gives every point i of `series` the label 10i/rate when that is a whole multiple of `step` seconds.
void LabelSeries(ChartSeries& series, uint32_t rate, int step);

// The progress field's text: three spaces, the percentage, a space and "%".
std::string ProgressText(int percent);

// The download as the window shows it: the notices in the fields, the progress percentage, the chart
// prepared when the stream starts, the boxes through the prompts port.
class DownloadPresenter : public commands::PromptsObserver {
  public:
    explicit DownloadPresenter(MainWindowModel& model)
        : PromptsObserver(model.prompts, model.LanguageIndex), model_(model) {}
    void Step(link::ExchangeStep step) override;
    void Progress(int32_t received, uint32_t expected) override;
    // The window's cancel button, seen while the window repaints between reads.
    bool CancelRequested() override;

  private:
    MainWindowModel& model_;
};

} // namespace alt::ui
