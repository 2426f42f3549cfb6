#include "commands/flight_evidence.h"

#include <algorithm>
#include <filesystem>

#include "commands/contest_commands.h"
#include "commands/flight_commands.h"
#include "commands/saved_flight.h"
#include "contest/contest_folder.h"
#include "contest/contest_setup.h"
#include "contest/journal.h"
#include "contest/journal_history.h"
#include "contest/read_time.h"
#include "contest/roster.h"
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

std::string Utf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// The first and the last day of the contest's readings.
std::string ContestDays(const std::vector<contest::Row>& rows) {
    std::string first, last;
    for (const contest::Row& row : rows) {
        if (!row.IsFlight() || row.readAt.size() < 10) continue;
        const std::string day = row.readAt.substr(0, 10);
        if (first.empty() || day < first) first = day;
        if (last.empty() || day > last) last = day;
    }
    return first == last ? first : first + " – " + last;
}

// The file's row among the folder's rows, with the contest's name, days and the row's class rule, when
// the folder is a contest: it has contest.json, or a roster that names the competitors.
bool ReadContestRow(const std::string& path, FlightEvidence& evidence) {
    const std::filesystem::path file = PathOf(path);
    const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    std::error_code error;
    if (!std::filesystem::is_regular_file(folder / contest::kContestFileName, error) &&
        !std::filesystem::is_regular_file(folder / contest::kRosterFileName, error))
        return false;
    const contest::ContestTable table = ReadContestFolder(Utf8(folder));
    const auto found = std::find_if(table.rows.begin(), table.rows.end(), [&](const contest::Row& row) {
        return std::filesystem::equivalent(PathOf(row.path), file, error);
    });
    if (found == table.rows.end()) return false;
    evidence.row = *found;
    evidence.inContest = true;
    evidence.contestName = table.folder.name;
    if (evidence.contestName.empty()) {
        const std::filesystem::path whole = std::filesystem::weakly_canonical(folder, error);
        evidence.contestName = Utf8((error ? folder : whole).filename());
    }
    evidence.contestDays = ContestDays(table.rows);
    const contest::ContestSetup setup = contest::ReadContestSetup(Utf8(folder));
    evidence.rule = contest::RuleOfClass(setup, found->className);
    return true;
}

} // namespace

FlightEvidence ReadFlightEvidence(const std::string& path) {
    FlightEvidence evidence;
    std::string madeAt = contest::IsoText(contest::ReadTimeNow());
    if (madeAt.size() > 10) madeAt[10] = ' ';
    evidence.madeAt = madeAt;
    // The sheet can be matched to the folder's journal, and tells how the flight came to be as it is.
    const std::string folder = contest::FolderOf(path);
    evidence.journalHead = contest::JournalHead(folder);
    if (!evidence.journalHead.empty()) {
        contest::HistoryFilter filter;
        filter.file = files::FileNameOnly(path);
        evidence.history = contest::JournalHistory(folder, filter);
    }
    if (!ReadContestRow(path, evidence)) {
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
