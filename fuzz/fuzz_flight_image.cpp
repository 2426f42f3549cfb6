// Any bytes as a flight image: loaded as the current flight and as the comparison, and taken as a
// download, then labelled on a chart as the window would.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "commands/flight_commands.h"
#include "core/flight_state.h"
#include "ui/logic/presenter.h"

namespace {

alt::FlightState& State() {
    static alt::FlightState state;
    return state;
}

// The flight's points on a chart of the given geometry, labelled for its width.
void Label(const alt::FlightState& s, bool windowExists) {
    alt::ui::ChartModel chart;
    alt::ui::InitialiseChart(chart);
    chart.geometry = {windowExists, 1000, 800, 20, 200};
    chart.Series(1).values = s.Main.AltitudePoints;
    chart.Series(1).labels = s.Main.Labels;
    chart.Series(3).values = s.Compare.AltitudePoints;
    chart.Series(3).labels.assign(s.Compare.AltitudePoints.size(), {});
    alt::ui::LabelTimeAxis(chart, s, false, false);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    alt::FlightState& s = State();
    const std::span<const uint8_t> bytes(data, size);
    // The first byte picks the formula and the model, so both formulas and every model's rules run.
    const uint8_t first = size > 0 ? data[0] : 0;
    s.AltitudeFormula = first & 1;
    const uint8_t modelCode = first & 0x30;

    (void)alt::commands::LoadCurrentFlight(s, bytes, modelCode);
    (void)alt::commands::LoadCompareFlight(s, bytes, modelCode);
    Label(s, first & 2);

    alt::link::DownloadResult download;
    download.outcome = alt::link::Outcome::Success();
    download.streamed = true;
    download.received = static_cast<int32_t>(std::min<std::size_t>(size, alt::kReceiveBufferSize));
    download.identitySerial = size > 4 ? static_cast<uint32_t>(data[3] | data[4] << 8) : 0;
    download.calibrationWord = 10000;
    download.image.assign(data, data + download.received);
    (void)alt::commands::TakeDownloadedFlight(s, std::move(download), modelCode);
    Label(s, true);
    return 0;
}
