#pragma once
// Loading a measurement file for the command line exactly as the window's Load button does.
#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>

#include "core/flight_state.h"
#include "core/header_decode.h"
#include "core/language.h"

namespace alt::cli {

// How a command loads its files.
struct FileLoad {
    bool asComparison = false;      // as the window loads the comparison flight
    bool sidecarTemperature = true; // the sidecar's temperature counts (not when one is given)
    bool refuseNoFlight = false;    // bytes that do not look like a flight are refused (no --force)
    bool oneOfSeveral = false;      // messages that would not say which file name it
};

// Loads FILE ("-": standard input) as the current flight (or the comparison flight) with what its
// sidecar says, as the window opens it: the rate of its read and its temperature; a note on `err` says
// when that changed the figures. `header` gets the texts of its header. Returns 0, or 1 with the
// system's message on `err`.
int LoadFlightFile(FlightState& flights, Language languageIndex, const std::string& path, const FileLoad& how,
                   HeaderTexts& header, std::ostream& err);

// LoadFlightFile, then the temperature `typed` (when given, in place of the sidecar's) as
// ApplyTypedTemperature sets it.
int LoadFlightAtTemperature(FlightState& flights, Language languageIndex, const std::string& path,
                            FileLoad how, const std::optional<std::string>& typed, HeaderTexts& header,
                            std::ostream& err);

// With several files a wrong temperature is refused once, before any file is read: 0, or 2 with
// "Wrong temperature" on `err`. One file reports it after its load, as it always did.
int CheckTemperatureForFiles(std::size_t files, const std::optional<std::string>& typed,
                             Language languageIndex, std::ostream& err);

// Sets the flight temperature as typing `typed` into the temperature field and pressing Enter
// does: the field's key filter, then the whole-number check and the recomputation. Returns 0, or
// 2 with "Wrong temperature" on `err`.
int ApplyTypedTemperature(FlightState& flights, Language languageIndex, const std::string& typed,
                          bool comparison, std::ostream& err);

// True when typing `typed` into a temperature field leaves a temperature the recomputation takes.
bool TemperatureAccepted(const std::string& typed);

} // namespace alt::cli
