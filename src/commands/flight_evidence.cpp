#include "commands/flight_evidence.h"

#include <algorithm>
#include <filesystem>

#include "commands/contest_commands.h"
#include "commands/flight_commands.h"
#include "commands/saved_flight.h"
#include "contest/contest_folder.h"
#include "core/flight_state.h"
#include "core/model_table.h"
#include "files/measurement_file.h"

namespace alt::commands {

namespace {

// Names are UTF-8 text; a path object made from them must be told so, or Windows reads them in its
// ANSI code page, where Polish letters are lost.
std::filesystem::path PathOf(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

// The row of the file among the folder's rows, when the folder is a contest.
std::optional<contest::Row> ContestRowOf(const std::string& path) {
    const std::filesystem::path file = PathOf(path);
    const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    std::error_code error;
    if (!std::filesystem::is_regular_file(folder / contest::kContestFileName, error)) return std::nullopt;
    const std::u8string folderName = folder.u8string();
    const contest::ContestTable table = ReadContestFolder(std::string(folderName.begin(), folderName.end()));
    const auto found = std::find_if(table.rows.begin(), table.rows.end(), [&](const contest::Row& row) {
        return std::filesystem::equivalent(PathOf(row.path), file, error);
    });
    if (found == table.rows.end()) return std::nullopt;
    return *found;
}

} // namespace

FlightEvidence ReadFlightEvidence(const std::string& path) {
    FlightEvidence evidence;
    if (auto row = ContestRowOf(path)) {
        evidence.row = std::move(*row);
        evidence.inContest = true;
    } else {
        const auto rows = ReadContestFiles({path});
        if (!rows.empty()) evidence.row = rows.front();
    }
    if (!evidence.row.IsFlight()) return evidence;

    std::vector<uint8_t> bytes;
    if (!files::ReadFileBytes(path, files::kMaxMeasurementFileBytes, bytes)) return evidence;
    const SavedFlight saved = ReadSavedFlight(path, bytes);
    if (saved.readAs) evidence.model = ModelOf(saved.readAs->modelCode).name;
    FlightState flights;
    // The model the file was read from; a bare file is read as the window reads it with no altimeter.
    LoadSavedFlight(flights, WhichFlight::Current, bytes, saved.readAs ? saved.readAs->modelCode : 0, saved);
    evidence.metres = flights.Main.AltitudePoints;
    evidence.samplesPer10s = flights.Work.SamplingRate;
    evidence.stats = analysis::ComputeStatistics(evidence.metres, evidence.samplesPer10s, evidence.row.apexM);
    return evidence;
}

} // namespace alt::commands
