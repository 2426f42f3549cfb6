#include "commands/contest_commands.h"

#include <algorithm>
#include <charconv>
#include <memory>

#include "analysis/robust_apex.h"
#include "commands/flight_commands.h"
#include "commands/flight_plausibility.h"
#include "commands/saved_flight.h"
#include "contest/contest_folder.h"
#include "contest/contest_setup.h"
#include "core/flight_state.h"
#include "core/format.h"
#include "core/texts.h"
#include "files/measurement_file.h"

namespace alt::commands {

namespace {

contest::RowProblem ProblemOf(FlightDoubt doubt) {
    switch (doubt) {
    case FlightDoubt::NoGroundPressure:
        return contest::RowProblem::NoGroundPressure;
    case FlightDoubt::AltitudeSpan:
        return contest::RowProblem::AltitudeSpan;
    case FlightDoubt::None:
        break;
    }
    return contest::RowProblem::None;
}

// The maximum as the field shows it ("0.0"), read back: what `info` prints as maximum_m.
std::optional<double> FieldValue(double value) {
    const std::string text = FormatOneDecimal(value);
    double shown = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), shown);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return shown;
}

// Everything but the filter's estimate: the header's numbers and the raw maximum, or the problem; shown
// as the sidecar says when there is one.
contest::FlightFigures LoadedFigures(std::span<const uint8_t> image, const files::FlightSidecar* sidecar,
                                     FlightState& state) {
    contest::FlightFigures f;
    if (image.empty()) {
        f.problem = contest::RowProblem::Empty;
        return f;
    }
    // No altimeter was asked, so the model is the one a fresh start knows (as altimetr-cli info).
    constexpr uint8_t kNoModel = 0;
    const SavedFlight saved = sidecar ? SavedFlightOf(*sidecar) : SavedFlight{};
    const SavedLoad load = LoadSavedFlight(state, WhichFlight::Current, image, kNoModel, saved);
    const LoadOutcome loaded = load.outcome;
    // The plausibility rule on the bytes as a bare file decodes: the load just made when it decoded them
    // so (a sidecar's rate changes no altitude), so that each flight is decoded once; else a decode of
    // its own.
    const bool decodedAsBare = !load.recomputed && state.AltitudeFormula == 1;
    const FlightDoubt doubt =
        decodedAsBare ? DoubtAboutDecodedFlight(image, state, loaded) : DoubtAboutFlight(image);
    f.competitor = state.Work.CompetitorNumber;
    f.serial = state.Work.SerialNumber;
    // A header without a single sample is no measurement, never a flight of 0 m.
    if (loaded != LoadOutcome::Loaded || state.Main.SeriesLength <= 0) {
        f.problem = contest::RowProblem::NoMeasurement;
        return f;
    }
    f.problem = ProblemOf(doubt);
    if (f.problem == contest::RowProblem::None) f.rawMaxM = FieldValue(state.Main.Maximum);
    return f;
}

} // namespace

contest::FlightFigures ReadFlightFigures(std::span<const uint8_t> image,
                                         const files::FlightSidecar* sidecar) {
    auto state = std::make_unique<FlightState>();
    contest::FlightFigures f = LoadedFigures(image, sidecar, *state);
    if (f.problem != contest::RowProblem::None) return f;
    // From the loaded series, as info --stats gives it, before the filter runs.
    const analysis::RobustApex robust =
        analysis::ComputeRobustApexOfSeries(state->Main.Altitudes, state->Work.SamplingRate);
    if (robust.computed) {
        f.robustApexM = robust.apexMetres;
        f.robustBandM = robust.bandMetres;
        f.robustDoubts = robust.doubts;
    }
    // The temperature field holds what the load put into it.
    const std::string field = std::to_string(static_cast<int>(state->Work.FlightTemperature));
    const auto filtered = FilterFlight(*state, WhichFlight::Current, field);
    if (filtered && filtered->confidence >= 0) {
        f.apexM = filtered->value;
        f.confidence = filtered->confidence;
    }
    return f;
}

bool CachedFiguresFit(std::span<const uint8_t> image, const files::FlightSidecar* sidecar,
                      const contest::FlightFigures& cached) {
    // A file that is no flight costs little to read again, and a cache must not hide a good flight.
    if (cached.problem != contest::RowProblem::None) return false;
    auto state = std::make_unique<FlightState>();
    const contest::FlightFigures loaded = LoadedFigures(image, sidecar, *state);
    if (loaded.problem != contest::RowProblem::None || loaded.competitor != cached.competitor ||
        loaded.serial != cached.serial || loaded.rawMaxM != cached.rawMaxM)
        return false;
    // Whether the filter gives no estimate only the filter can tell.
    if (!cached.apexM) return false;
    // The estimate lies within the altitudes the flight reached, give or take a tenth of their span.
    const double lowest = state->Main.Minimum, highest = state->Main.Maximum;
    const double margin = std::max(5.0, 0.1 * (highest - lowest));
    const auto within = [&](double metres) {
        return metres >= lowest - margin && metres <= highest + margin;
    };
    // So does the robust one, with a band no wider than that span; an entry without it is made again.
    return within(*cached.apexM) && cached.robustApexM && cached.robustBandM && within(*cached.robustApexM) &&
           *cached.robustBandM >= 0.0 && *cached.robustBandM <= highest - lowest + margin;
}

contest::ContestTable ReadContestFolder(const std::string& folder, const contest::WorkWatch& watch,
                                        contest::ContestSetup* setup) {
    // contest.json once, for the folder's name and for its classes.
    const contest::ContestFileReading contestFile = contest::ReadContestFileOnce(folder);
    contest::ContestTable table = contest::ReadContestTable(folder, ReadFlightFigures, kProgramVersion, watch,
                                                            CachedFiguresFit, &contestFile);
    if (setup) *setup = {};
    // Names, flags and counted values from the roster and the classes; what cannot be used of them is
    // for the caller to tell, in its language.
    if (table.problem == contest::FolderProblem::None && !table.cancelled) {
        contest::ContestSetup read = contest::ReadContestSetup(folder, &contestFile);
        contest::ApplyContestSetup(table.rows, read);
        if (setup) *setup = std::move(read);
    }
    return table;
}

std::vector<contest::Row> ReadContestFiles(const std::vector<std::string>& paths,
                                           const contest::WorkWatch& watch, bool* cancelled) {
    return contest::ReadFlightRows(paths, ReadFlightFigures, watch, cancelled);
}

ContestAddition AddFlightToContest(const std::string& folder, int round, std::span<const uint8_t> image,
                                   uint32_t competitor, uint32_t serial, const contest::ReadTime& readAt,
                                   const files::FlightSidecar& reading) {
    ContestAddition addition;
    addition.added = contest::AddFlight(folder, round, image, competitor, serial, readAt, reading);
    if (addition.added.outcome == contest::AddOutcome::Added ||
        addition.added.outcome == contest::AddOutcome::AlreadyThere)
        addition.row = contest::ReadFlightRow(addition.added.path, ReadFlightFigures);
    return addition;
}

contest::Row ReadContestFlightRow(const std::string& flightPath) {
    // The whole folder, so that a later read of the same competitor and round marks this one replaced.
    contest::ContestTable table = ReadContestFolder(contest::FolderOf(flightPath));
    const std::string name = files::FileNameOnly(flightPath);
    for (contest::Row& row : table.rows)
        if (!row.file.empty() && row.file == name) return std::move(row);
    std::vector<contest::Row> rows{contest::ReadFlightRow(flightPath, ReadFlightFigures)};
    contest::ApplyContestSetup(rows, contest::ReadContestSetup(contest::FolderOf(flightPath)));
    return rows.front();
}

contest::MarkOutcome CorrectContestFlight(const std::string& flightPath, uint32_t competitor, int round,
                                          const std::string& reason) {
    const contest::Row row = contest::ReadFlightRow(flightPath, ReadFlightFigures);
    const uint32_t originalCompetitor = row.corrected ? row.originalCompetitor : row.competitor;
    const int originalRound = row.corrected ? row.originalRound : row.round;
    return contest::CorrectFlight(flightPath, competitor, round, reason, originalCompetitor, originalRound);
}

} // namespace alt::commands
