#pragma once
// What a flight's evidence sheet shows, read from its file: the same figures the contest table gives
// for it (in a contest folder with the folder's roster, classes and marks), the altitudes to chart, and
// the digest that ties the sheet to the file's bytes. No toolkit: the sheet itself is drawn elsewhere.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/flight_statistics.h"
#include "contest/flight_row.h"

namespace alt::commands {

struct FlightEvidence {
    contest::Row row;       // the file's row: figures, numbers, time of reading, name, class, round, marks
    bool inContest = false; // the folder is a contest (contest.json): its roster and classes applied
    std::string model;      // the altimeter's model from the sidecar; empty when the file alone is known
    std::vector<double> metres; // the charted altitudes, one a sample
    uint32_t samplesPer10s = 0;
    analysis::FlightStatistics stats; // with the estimate as the apex when the filter ran
};

// Reads FILE; row.problem tells when it is no flight.
FlightEvidence ReadFlightEvidence(const std::string& path);

} // namespace alt::commands
