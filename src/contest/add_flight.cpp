#include "contest/add_flight.h"

#include <optional>

#include "contest/contest_folder.h"
#include "contest/contest_lock.h"
#include "contest/flight_name.h"
#include "contest/journal.h"
#include "core/sha256.h"
#include "files/flight_sidecar.h"
#include "files/measurement_file.h"
#include "platform/file_system.h"
#include "platform/file_writes.h"
#include "platform/folder_lock.h"

namespace alt::contest {

namespace {

// The entry of a flight added, or of a sidecar given back to a flight that had none.
JournalEntry AdditionEntry(const std::string& kind, const std::string& file, std::span<const uint8_t> image,
                           uint32_t competitor, uint32_t serial, const files::FlightSidecar& sidecar) {
    files::FlightSidecar written = sidecar;
    written.imageSha256 = Sha256Hex(image);
    Json values = Json::object();
    if (sidecar.temperature) values["temperature"] = *sidecar.temperature;
    if (sidecar.modelCode) values["model_code"] = *sidecar.modelCode;
    if (sidecar.samplingRate) values["sampling_rate"] = *sidecar.samplingRate;
    return {kind,
            {{"file", file},
             {"sha256", written.imageSha256},
             {"competitor", competitor},
             {"round", sidecar.round.value_or(0)},
             {"serial", serial},
             {"values", std::move(values)},
             {"state", SidecarState(written)}},
            {}};
}

// A name is tried with these copy numbers before giving up: more flights of one altimeter within one
// second than this are not a judge's work.
constexpr int kMostCopies = 1000;

} // namespace

std::string FileHoldingImage(const std::string& folder, std::span<const uint8_t> image) {
    const auto names = ListFlightFiles(folder);
    if (!names) return {};
    std::string digest;
    std::vector<uint8_t> bytes;
    for (const auto& name : *names) {
        const std::string path = PathInFolder(folder, name);
        // Only a file of the same length can hold the same bytes; the others are not read.
        const auto status = platform::StatusOf(path);
        if (!status || status->kind != platform::FileKind::Regular || status->size != image.size()) continue;
        if (!files::ReadFileBytes(path, files::kMaxMeasurementFileBytes, bytes) ||
            bytes.size() != image.size())
            continue;
        if (digest.empty()) digest = Sha256Hex(image);
        if (Sha256Hex(bytes) == digest) return name;
    }
    return {};
}

AddedFlight AddFlight(const std::string& folder, int round, std::span<const uint8_t> image,
                      uint32_t competitor, uint32_t serial, const ReadTime& readAt,
                      const files::FlightSidecar& reading, const platform::WriteCalls& calls) {
    AddedFlight added;
    if (round < kFirstRound || round > kLastRound) {
        added.outcome = AddOutcome::BadRound;
        return added;
    }
    const FolderOpening opening = OpenContestFolder(folder);
    if (opening.problem == FolderProblem::NotAFolder) {
        added.outcome = AddOutcome::NotAFolder;
        return added;
    }
    // Looking for the same bytes and writing them are one step for every program adding to the folder
    // (a read-only folder is only looked at).
    std::optional<platform::FolderLock> lock;
    if (!opening.folder.readOnly) {
        lock.emplace(folder, kLockFileName);
        if (!LockHeld(*lock, folder, "adding a flight")) {
            added.path = PathInFolder(folder, kLockFileName);
            added.file = kLockFileName;
            return added;
        }
        RemoveLeftovers(folder);
    }
    files::FlightSidecar sidecar = reading;
    sidecar.round = round;
    if (const std::string holder = FileHoldingImage(folder, image); !holder.empty()) {
        added.outcome = AddOutcome::AlreadyThere;
        added.file = holder;
        added.path = PathInFolder(folder, holder);
        // A flight without any sidecar is what a program stopped between the two writes of an older
        // version left: this read gives it back what the read said.
        if (!opening.folder.readOnly && !platform::StatusOf(files::SidecarPath(added.path)) &&
            !files::SidecarPlaceTaken(added.path) &&
            AppendJournalEntry(folder,
                               AdditionEntry("sidecar_written", holder, image, competitor, serial, sidecar),
                               calls) == JournalOutcome::Written)
            added.sidecarWritten = files::WriteSidecarFor(added.path, image, sidecar, calls);
        return added;
    }
    if (opening.folder.readOnly) {
        added.outcome = AddOutcome::ReadOnly;
        return added;
    }
    FlightName name{round, competitor, serial, readAt, 1};
    for (; name.copy <= kMostCopies; ++name.copy) {
        added.file = FlightFileName(name);
        added.path = PathInFolder(folder, added.file);
        // A name in use is passed over. A sidecar without its flight is what a stopped add left: it is
        // written anew; a file not ours in the sidecar's place refuses the flight.
        if (platform::StatusOf(added.path)) continue;
        // The journal tells of the flight before it is there; a journal that refuses leaves it out.
        if (AppendJournalEntry(folder,
                               AdditionEntry("flight_added", added.file, image, competitor, serial, sidecar),
                               calls) != JournalOutcome::Written) {
            added.file = kJournalFileName;
            added.path = PathInFolder(folder, added.file);
            return added;
        }
        // A flight its entry announced but that could not be written is taken back in the journal too.
        const auto notAdded = [&] {
            (void)AppendJournalEntry(folder, {"flight_not_added", {{"file", added.file}}, {}});
        };
        if (!files::WriteSidecarFor(added.path, image, sidecar, calls)) {
            notAdded();
            added.path = files::SidecarPath(added.path);
            added.file = files::FileNameOnly(added.path);
            return added;
        }
        const platform::NewFileOutcome written = platform::WriteNewFile(added.path, image, calls);
        if (written == platform::NewFileOutcome::Written) {
            added.outcome = AddOutcome::Added;
            added.sidecarWritten = true;
            return added;
        }
        // The sidecar goes with the flight that was not written.
        (void)platform::RemoveFile(files::SidecarPath(added.path));
        notAdded();
        if (written == platform::NewFileOutcome::CannotWrite) return added;
    }
    return added;
}

} // namespace alt::contest
