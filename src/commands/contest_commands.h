#pragma once
// The contest folder with the program's own decoding and filter: what the window's contest panel and
// altimetr-cli's table and read --contest do. The figures of a flight are exactly those of
// `altimetr-cli info` (maximum_m) and `altimetr-cli filter` (value_m, confidence) for its file.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "contest/add_flight.h"
#include "contest/contest_setup.h"
#include "contest/contest_table.h"
#include "contest/flight_marks.h"
#include "contest/flight_row.h"
#include "contest/work_pool.h"

namespace alt::commands {

// A flight's bytes decoded as the Load button does and filtered as its Filter button does (with the
// header's temperature, or the sidecar's temperature and rate when it has them): the header's numbers,
// the raw maximum, the estimate and its confidence; or the problem that makes the bytes no flight. Safe
// to call on several threads at once.
contest::FlightFigures ReadFlightFigures(std::span<const uint8_t> image,
                                         const files::FlightSidecar* sidecar = nullptr);

// Whether figures a results cache holds could be what ReadFlightFigures gives for `image`: a flight with
// the header's numbers and raw maximum, and an estimate within the altitudes the flight reached.
// Cheaper than reading the figures: the flight is decoded, not filtered.
bool CachedFiguresFit(std::span<const uint8_t> image, const files::FlightSidecar* sidecar,
                      const contest::FlightFigures& cached);

// The table of a contest folder (see contest::ReadContestTable) with the cache of this program version,
// its roster and classes applied to the rows. `setup`, when given, gets the roster and classes as read
// (with their problems, for the caller to word), so that no caller needs to read them again.
contest::ContestTable ReadContestFolder(const std::string& folder, const contest::WorkWatch& watch = {},
                                        contest::ContestSetup* setup = nullptr);

// Rows of the given files, in the order given, side by side on every core.
std::vector<contest::Row> ReadContestFiles(const std::vector<std::string>& paths,
                                           const contest::WorkWatch& watch = {}, bool* cancelled = nullptr);

struct ContestAddition {
    contest::AddedFlight added;
    std::optional<contest::Row>
        row; // the new flight's row, or for AlreadyThere the row of the file holding it
};

// A downloaded flight's image into the folder (contest::AddFlight), and its row.
// `reading`: what the flight's sidecar keeps besides the round (SidecarOfCurrentFlight).
ContestAddition AddFlightToContest(const std::string& folder, int round, std::span<const uint8_t> image,
                                   uint32_t competitor, uint32_t serial, const contest::ReadTime& readAt,
                                   const files::FlightSidecar& reading = {});

// The row of one flight file as its contest folder's table shows it (roster, classes, re-flights).
contest::Row ReadContestFlightRow(const std::string& flightPath);

// The judge's correction of a flight's competitor number and round (contest::CorrectFlight), the
// originals taken from the file's name or header.
contest::MarkOutcome CorrectContestFlight(const std::string& flightPath, uint32_t competitor, int round,
                                          const std::string& reason);

} // namespace alt::commands
