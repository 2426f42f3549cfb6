#pragma once
// The flights of a session: the working record the computations read, the two flight contexts that
// keep each flight's own copy, and the series computed for each.
#include <cstdint>
#include <optional>

#include "core/flight_context.h"
#include "core/flight_record.h"
#include "core/flight_series.h"

namespace alt {

// How a flight was read: the altimeter's model and the samples per 10 s it was computed at. A file
// carries neither (an HX altimeter's 40 per second reads back as 50); its sidecar may.
struct ReadAs {
    uint8_t modelCode = 0;
    uint32_t samplingRate = 0;
    bool operator==(const ReadAs&) const = default;
};

struct FlightState {
    // The flight switched in. Loading the comparison decodes into the same record, so every command
    // that recomputes or saves a flight restores that flight's context first.
    FlightRecord Work;
    TKontekstLotu MainFlight;
    TKontekstLotu CompareFlight;

    SeriesResult Main;    // Main.Altitudes is the current flight's altitude series
    SeriesResult Compare; // Compare.Altitudes is the comparison series

    int32_t ReceivedBytes = 0;      // bytes of the last download; 0: no flight data
    int32_t DataWordCount = 0;      // sample words of the current flight
    int32_t CurrentImageLength = 0; // the length of the image last loaded from a file
    int32_t CompareByteCount = 0;   // sample bytes of the comparison flight

    int32_t AltitudeFormula = 1; // 1: difference of standard-atmosphere altitudes, 0: pressure ratio

    // The current flight's reading: a download's, or a loaded file's sidecar's; none for a bare file.
    std::optional<ReadAs> MainReadAs;
    // The temperatures the flights' series were last computed with, whole degrees.
    int32_t MainTemperature = 0;
    int32_t CompareTemperature = 0;

    // What the current flight's series holds for a chart: the window and the JSON outputs want all of
    // it; a command that prints only figures, or a CSV, turns the labels and change curve off.
    ChartCurves MainCurves = ChartCurves::All;

    // Set while a flight's main curve shows the filtered result.
    bool MainFiltered = false;
    bool CompareFiltered = false;

    // The current flight's series from the working record (which must hold the current flight).
    void ComputeMain() {
        MainFiltered = false;
        MainTemperature = static_cast<int32_t>(Work.FlightTemperature);
        ComputeFlightSeries(Work, DataWordCount, AltitudeFormula, Main, MainCurves);
    }
    // The comparison's series from the working record (which must hold the comparison flight).
    void ComputeCompare() {
        CompareFiltered = false;
        CompareTemperature = static_cast<int32_t>(Work.FlightTemperature);
        ComputeCompareSeries(Work, CompareByteCount, AltitudeFormula, Compare);
    }
};

} // namespace alt
