#pragma once
// The flight commands both programs run on the flight state: loading a measurement file as the
// current or the comparison flight, taking a downloaded flight, a new temperature, the filter, the
// CSV text and the image a save writes. They return what happened; showing it is the caller's.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/flight_state.h"
#include "core/header_decode.h"
#include "filter/filter_flight_series.h"
#include "link/download.h"

namespace alt::commands {

enum class WhichFlight { Current, Compare };

enum class [[nodiscard]] LoadOutcome{
    Loaded,   // decoded, captured and computed
    TooShort, // the header was decoded, the flight is too short to compute ("Brak pomiaru")
};

// A measurement file's bytes as the current flight. `modelCode` is the model the altimeter last reported;
// `readAs`, from the file's sidecar, how the flight was read: its rate is taken when the sampling code gives
// it for that model, and the current flight keeps it for the next save.
LoadOutcome LoadCurrentFlight(FlightState& state, std::span<const uint8_t> bytes, uint8_t modelCode,
                              const std::optional<ReadAs>& readAs = std::nullopt);
// A measurement file's bytes as the comparison flight.
LoadOutcome LoadCompareFlight(FlightState& state, std::span<const uint8_t> bytes, uint8_t modelCode,
                              const std::optional<ReadAs>& readAs = std::nullopt);

// The header's texts of the flight in the working record as the fields show them: as at its read when
// `readAs` is known, else as a file's.
HeaderTexts DescribeLoadedHeader(const FlightRecord& record, const std::optional<ReadAs>& readAs,
                                 uint8_t modelCode, Language languageIndex);

enum class [[nodiscard]] TakeOutcome{
    NotReceived,   // the download failed; nothing changed but what the altimeter's answers set
    NoMeasurement, // the header was decoded, too few sample words ("Brak pomiaru")
    Flight,        // decoded, captured and computed
};

// A download's result as the current flight.
TakeOutcome TakeDownloadedFlight(FlightState& state, link::DownloadResult&& download, uint8_t modelCode);

// The temperature fields take a digit while they hold fewer than 3 characters, and minus,
// Backspace and Enter always.
inline constexpr char kKeyEnter = '\r';
inline constexpr char kKeyBackspace = '\b';
bool AcceptTemperatureKey(char key, const std::string& fieldText);

// The flight's temperature field read as a whole number of degrees within the range a flight can
// have, when it is one the recomputation takes.
inline constexpr int64_t kLowestTemperature = -60, kHighestTemperature = 60;
std::optional<int64_t> TypedTemperature(const std::string& field);

// Switches the flight in (with its temperature field) and computes its series again.
void RecomputeFlight(FlightState& state, WhichFlight flight, const std::string& temperatureField);

// The filter on a flight (switched in with its temperature field first); nothing below 32 data
// words (current) or 32 sample bytes (comparison). Sets the flight's filtered mark.
std::optional<filter::FilteredFlight> FilterFlight(FlightState& state, WhichFlight flight,
                                                   const std::string& temperatureField);

// True when the current flight is there to be saved: downloaded or loaded and not removed since.
bool HasFlightToSave(const FlightState& state);
// The image a save writes: the current flight switched back in, with its own length.
std::vector<uint8_t> ImageToSave(FlightState& state, const std::string& temperatureField);

// True when the current flight has altitudes to export.
bool HasSeriesToExport(const FlightState& state);
// The CSV text of the current flight: SeriesLength - 1 lines, CR LF after each.
std::string CsvText(const FlightState& state, char decimalMark);

// A flight removed from the chart: its counts, context and filtered mark are cleared.
void ForgetCurrentFlight(FlightState& state);
void ForgetCompareFlight(FlightState& state);

} // namespace alt::commands
