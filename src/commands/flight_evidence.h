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
#include "contest/scoring.h"
#include "core/json.h"

namespace alt::commands {

struct FlightEvidence {
    contest::Row row; // the file's row: figures, numbers, time of reading, name, class, round, marks
    // The folder is a contest (contest.json, or a roster.csv alone): its roster and classes applied.
    bool inContest = false;
    std::string contestName; // contest.json's name, else the folder's name; empty outside a contest
    std::string contestDays; // the days of the contest's readings: "2026-06-01" or "2026-06-01 – 2026-06-02"
    contest::ClassRule rule;    // the rule the row's class is scored by (the usual one without classes)
    std::string madeAt;         // when the file's bytes were read for the sheet: "YYYY-MM-DD HH:MM:SS"
    std::string model;          // the altimeter's model from the sidecar; empty when the file alone is known
    std::vector<double> metres; // the charted altitudes, one a sample
    uint32_t samplesPer10s = 0;
    analysis::FlightStatistics stats; // with the estimate as the apex when the filter ran
    // In a contest folder with a journal: its head when the sheet was made, and the flight's entries.
    std::string journalHead;
    std::vector<Json> history;
};

// Reads FILE; row.problem tells when it is no flight.
FlightEvidence ReadFlightEvidence(const std::string& path);

} // namespace alt::commands
