#include "contest/contest_table.h"

#include <map>
#include <optional>
#include <set>

#include "contest/file_digests.h"
#include "contest/flight_name.h"
#include "contest/manual_results.h"
#include "contest/read_time.h"
#include "contest/results_cache.h"
#include "contest/small_file.h"
#include "core/sha256.h"
#include "files/flight_sidecar.h"
#include "files/measurement_file.h"
#include "platform/file_system.h"

namespace alt::contest {

namespace {

// One file read from disc: its row without figures, and its bytes until the figures are known.
struct FileRead {
    Row row;
    std::vector<uint8_t> image;
    std::optional<files::FlightSidecar> sidecar; // written for these bytes
    bool readable = false;
    std::optional<KnownDigest> keptDigest; // the digest with the version it may be kept under
};

// The same bytes shown at another temperature or rate give other figures: those sidecars' values are
// part of the cache's key (itself a digest still).
std::string FiguresKey(const std::string& digest, const std::optional<files::FlightSidecar>& sidecar) {
    if (!sidecar || (!sidecar->temperature && !sidecar->samplingRate)) return digest;
    std::string reading = digest + " temperature " +
                          (sidecar->temperature ? std::to_string(*sidecar->temperature) : "-") + " model " +
                          std::to_string(sidecar->modelCode.value_or(-1)) + " rate " +
                          std::to_string(sidecar->samplingRate.value_or(-1));
    return Sha256Hex({reinterpret_cast<const uint8_t*>(reading.data()), reading.size()});
}

std::string ModificationTime(const std::string& path) {
    const auto status = platform::StatusOf(path);
    if (!status) return {};
    return IsoText(LocalReadTime(status->modified));
}

// The sidecar's word on the row: its round (for a name without one), the judge's marks.
void ApplySidecar(Row& row, const files::FlightSidecar& sidecar, bool nameHasRound) {
    if (sidecar.round && !nameHasRound) row.round = *sidecar.round;
    row.voided = sidecar.voided;
    row.voidReason = sidecar.voidReason;
    if (sidecar.voided) {
        row.status = RowStatus::Void;
        row.statusReason = sidecar.voidReason;
    } else if (sidecar.mark != files::FlightMark::None) {
        row.status = sidecar.mark == files::FlightMark::NoData ? RowStatus::NoData : RowStatus::Old;
        row.statusReason = sidecar.markReason;
    }
    if (sidecar.accepted) {
        row.changeAccepted = true;
        row.acceptedReason = sidecar.accepted->reason;
    }
}

// Everything but the figures: the bytes and their digest, the name's parts, the sidecar's marks. In a
// contest a sidecar written for other bytes marks the file altered; elsewhere it is only not used.
FileRead ReadFile(const std::string& path, const std::string& shownName, bool inContest,
                  const KnownDigest* earlierDigest = nullptr) {
    FileRead read;
    Row& row = read.row;
    row.file = shownName;
    row.path = path;
    const auto name = ParseFlightFileName(files::FileNameOnly(path));
    if (name) {
        row.round = name->round;
        row.competitor = name->competitor;
        row.serial = name->serial;
        row.readAt = IsoText(name->readAt);
    } else {
        row.readAt = ModificationTime(path);
    }
    const FileVersion version = FileVersionOf(path);
    if (!files::ReadFileBytes(path, files::kMaxMeasurementFileBytes, read.image)) {
        const auto status = platform::StatusOf(path);
        row.problem = status && status->kind != platform::FileKind::Regular ? RowProblem::NotRegular
                                                                            : RowProblem::CannotRead;
        return read;
    }
    read.readable = true;
    bool keepable = false;
    row.imageSha256 = DigestOfFileBytes(path, version, read.image, earlierDigest, &keepable);
    if (keepable) read.keptDigest = KnownDigest{version, row.imageSha256};
    const std::string sidecarPath = files::SidecarPath(path);
    bool tooLarge = false;
    if (const auto text = ReadSmallFile(sidecarPath, files::kMaxSidecarBytes, &tooLarge)) {
        std::optional<files::FlightSidecar> sidecar;
        const files::SidecarPlace place = files::SidecarTextPlace(*text, &sidecar);
        // A sidecar written for other bytes belongs to a flight this file no longer holds.
        if (sidecar && sidecar->imageSha256 == row.imageSha256) {
            ApplySidecar(row, *sidecar, name && name->round != 0);
            read.sidecar = sidecar;
        } else if (sidecar && inContest) {
            row.altered = true;
        } else if (place == files::SidecarPlace::Damaged && inContest) {
            row.sidecarUnreadable = true;
        }
    } else if (inContest && tooLarge) {
        row.sidecarUnreadable = true;
    }
    row.figuresKey = FiguresKey(row.imageSha256, read.sidecar);
    return read;
}

// The judge's correction comes last: it overrides what the name and the header say.
void ApplyCorrection(Row& row, const std::optional<files::FlightSidecar>& sidecar) {
    if (!sidecar || !sidecar->correction) return;
    const files::FlightCorrection& correction = *sidecar->correction;
    row.corrected = true;
    row.originalCompetitor = row.competitor;
    row.originalRound = row.round;
    row.competitor = correction.competitor;
    row.round = correction.round;
    row.correctionReason = correction.reason;
}

void ApplyFigures(Row& row, const FlightFigures& f, bool numbersFromName) {
    row.problem = f.problem;
    if (!numbersFromName) {
        row.competitor = f.competitor;
        row.serial = f.serial;
    }
    row.rawMaxM = f.rawMaxM;
    row.apexM = f.apexM;
    row.confidence = f.confidence;
    row.robustApexM = f.robustApexM;
    row.robustBandM = f.robustBandM;
    row.robustDoubts = f.robustDoubts;
}

bool NameHasNumbers(const Row& row) {
    return ParseFlightFileName(files::FileNameOnly(row.path)).has_value();
}

// The files' digests a reading takes from the cache and leaves for the next.
struct CachedDigests {
    const DigestsByName& earlier;
    DigestsByName kept;
};

// Reads every file and computes what the cache lacks; `cache` gets the new figures, `digests` (by the
// shown names) the digests worth keeping.
std::vector<Row> ReadRows(const std::vector<std::string>& paths, const std::vector<std::string>& shownNames,
                          const FigureReader& reader, const FigureCheck& check, FiguresByDigest* cache,
                          const WorkWatch& watch, bool inContest, bool& cancelled,
                          CachedDigests* digests = nullptr) {
    std::vector<Row> rows(paths.size());
    std::vector<std::optional<FlightFigures>> computed(paths.size());
    std::vector<std::optional<KnownDigest>> keptDigests(digests ? paths.size() : 0);
    cancelled = !RunOnEveryCore(
        paths.size(),
        [&](std::size_t i) {
            const KnownDigest* earlier = nullptr;
            if (digests) {
                const auto found = digests->earlier.find(shownNames[i]);
                if (found != digests->earlier.end()) earlier = &found->second;
            }
            FileRead read = ReadFile(paths[i], shownNames[i], inContest, earlier);
            if (digests) keptDigests[i] = std::move(read.keptDigest);
            if (read.readable) {
                const FlightFigures* known = nullptr;
                if (cache) {
                    const auto found = cache->find(read.row.figuresKey);
                    // A cache that calls a file no flight could hide a good one: such files are read again.
                    if (found != cache->end() && found->second.problem == RowProblem::None &&
                        (!check || check(read.image, read.sidecar ? &*read.sidecar : nullptr, found->second)))
                        known = &found->second;
                }
                if (!known) computed[i] = reader(read.image, read.sidecar ? &*read.sidecar : nullptr);
                ApplyFigures(read.row, known ? *known : *computed[i], NameHasNumbers(read.row));
                ApplyCorrection(read.row, read.sidecar);
            }
            rows[i] = std::move(read.row);
        },
        watch);
    if (cancelled) rows.clear();
    if (cache) {
        for (std::size_t i = 0; i < computed.size(); ++i)
            if (computed[i] && i < rows.size()) (*cache)[rows[i].figuresKey] = *computed[i];
    }
    if (digests && !cancelled) {
        for (std::size_t i = 0; i < keptDigests.size(); ++i)
            if (keptDigests[i]) digests->kept.emplace(shownNames[i], std::move(*keptDigests[i]));
    }
    return rows;
}

// The same bytes under several names (a copy, a hard link) count once: under the first name, the others
// naming it.
void MarkDuplicates(std::vector<Row>& rows) {
    std::map<std::string, std::string, std::less<>> firstName;
    for (Row& row : rows) {
        if (!row.IsFlight() || row.imageSha256.empty()) continue;
        const auto [first, isNew] = firstName.emplace(row.imageSha256, row.file);
        if (!isNew) row.duplicateOf = first->second;
    }
}

} // namespace

ContestTable ReadContestTable(const std::string& folder, const FigureReader& reader,
                              const std::string& programVersion, const WorkWatch& watch,
                              const FigureCheck& check, const ContestFileReading* contestFile) {
    ContestTable table;
    const FolderOpening opening = OpenContestFolder(folder, contestFile);
    table.problem = opening.problem;
    table.folder = opening.folder;
    if (opening.problem != FolderProblem::None) return table;
    const auto names = ListFlightFiles(folder);
    if (!names) {
        table.problem = FolderProblem::CannotList;
        return table;
    }
    std::vector<std::string> paths;
    paths.reserve(names->size());
    for (const auto& name : *names)
        paths.push_back(PathInFolder(folder, name));

    DigestsByName loadedDigests;
    const FiguresByDigest loaded =
        LoadResultsCache(folder, programVersion, &table.cacheTooLarge, &loadedDigests);
    FiguresByDigest cache = loaded;
    CachedDigests digests{loadedDigests, {}};
    table.rows = ReadRows(paths, *names, reader, check, &cache, watch, true, table.cancelled, &digests);
    MarkDuplicates(table.rows);
    if (!table.cancelled) {
        for (Row& row : ManualRows(folder))
            table.rows.push_back(std::move(row));
    }
    if (table.cancelled) return table;

    // Keep the figures of the flights the folder holds now, and only those.
    std::set<std::string, std::less<>> present;
    for (const Row& row : table.rows)
        if (!row.imageSha256.empty()) present.insert(row.figuresKey);
    FiguresByDigest kept;
    for (auto& [digest, figures] : cache)
        if (present.count(digest) != 0) kept.emplace(digest, figures);
    // Nothing to write when the cache already says exactly this.
    if (kept != loaded || digests.kept != loadedDigests || table.cacheTooLarge)
        (void)SaveResultsCache(folder, programVersion, kept, digests.kept);
    return table;
}

std::vector<Row> ReadFlightRows(const std::vector<std::string>& paths, const FigureReader& reader,
                                const WorkWatch& watch, bool* cancelled) {
    bool stopped = false;
    std::vector<Row> rows = ReadRows(paths, paths, reader, {}, nullptr, watch, false, stopped);
    if (cancelled) *cancelled = stopped;
    return rows;
}

Row ReadFlightRow(const std::string& path, const FigureReader& reader) {
    FileRead read = ReadFile(path, files::FileNameOnly(path), true);
    if (read.readable) {
        ApplyFigures(read.row, reader(read.image, read.sidecar ? &*read.sidecar : nullptr),
                     NameHasNumbers(read.row));
        ApplyCorrection(read.row, read.sidecar);
    }
    return read.row;
}

} // namespace alt::contest
