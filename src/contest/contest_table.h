#pragma once
// The table of a contest folder, built from its flight files and their sidecars: one row per *.alt
// file, a flight with its figures or a file with its problem, never left out. Decoding and filtering
// is the caller's FigureReader (the commands layer's ReadFlightFigures); it runs side by side on
// every core, and the folder's results cache spares it for flights computed before.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "contest/contest_folder.h"
#include "contest/flight_row.h"
#include "contest/work_pool.h"
#include "files/flight_sidecar.h"

namespace alt::contest {

// The figures of one flight's bytes, shown as its sidecar says (null: no sidecar written for these bytes).
// Called on worker threads, several at once.
using FigureReader =
    std::function<FlightFigures(std::span<const uint8_t> image, const files::FlightSidecar* sidecar)>;
// Whether figures from the results cache could be the reader's for these bytes and sidecar (the commands
// layer's CachedFiguresFit); a cache edited by hand or by a stranger never decides a ranking. Called like
// the reader.
using FigureCheck = std::function<bool(std::span<const uint8_t> image, const files::FlightSidecar* sidecar,
                                       const FlightFigures& cached)>;

struct ContestTable {
    FolderProblem problem = FolderProblem::None; // the folder could not be opened or listed
    ContestFolder folder;
    std::vector<Row> rows;      // sorted by file name, then the judge's manual results
    bool cancelled = false;     // stopped by the watch: `rows` is empty
    bool cacheTooLarge = false; // the results cache was larger than any contest needs: ignored, written anew
};

// Opens the folder and reads every flight file in it. Figures come from the results cache when it
// holds the image's digest for `programVersion`, they are a flight's and `check` (when given) finds them
// plausible; else the reader computes them. The cache is written again (when the folder can be written)
// whenever it held figures of other bytes or lacked some. `contestFile`: the folder's contest.json as
// the caller read it already.
ContestTable ReadContestTable(const std::string& folder, const FigureReader& reader,
                              const std::string& programVersion, const WorkWatch& watch = {},
                              const FigureCheck& check = {}, const ContestFileReading* contestFile = nullptr);

// Rows of the given files in the given order, without a cache; `file` is the path as given. Empty
// when cancelled.
std::vector<Row> ReadFlightRows(const std::vector<std::string>& paths, const FigureReader& reader,
                                const WorkWatch& watch = {}, bool* cancelled = nullptr);

// The row of one file of a contest folder (after adding or voiding it); `file` is its name without the
// folder.
Row ReadFlightRow(const std::string& path, const FigureReader& reader);

} // namespace alt::contest
