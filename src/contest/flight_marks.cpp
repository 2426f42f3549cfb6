/*
 * Edits the sidecar beside a flight file, one judge's decision per call. Each public function
 * passes ChangeSidecar a lambda that changes a copy of the sidecar in memory or refuses with a
 * reason, and ChangeSidecar does everything around it. Its order matters: take the folder lock,
 * read the flight's bytes and the sidecar, run the lambda, write the journal, then write the
 * sidecar.
 */
#include "contest/flight_marks.h"

#include <functional>
#include <optional>
#include <vector>

#include "contest/contest_folder.h"
#include "contest/contest_lock.h"
#include "contest/flight_name.h"
#include "contest/journal.h"
#include "core/sha256.h"
#include "files/flight_sidecar.h"
#include "files/measurement_file.h"
#include "platform/file_system.h"
#include "platform/folder_lock.h"

namespace alt::contest {

namespace {

// What a change does to the sidecar; false refuses it with `refusal`.
using Change = std::function<bool(files::FlightSidecar& sidecar, bool matches, MarkOutcome& refusal)>;

MarkOutcome ChangeSidecar(const std::string& flightPath, const char* kind, const std::string& reason,
                          const Change& change) {
    const auto status = platform::StatusOf(flightPath);
    if (!status || status->kind != platform::FileKind::Regular ||
        !HasFlightExtension(files::FileNameOnly(flightPath)))
        return MarkOutcome::NotAFlightFile;
    const std::string folder = FolderOf(flightPath);
    if (!FolderIsWritable(folder)) return MarkOutcome::ReadOnly;
    // Held until the function returns, so the sidecar read below, the journal entry and the final
    // write belong together and no other holder of this lock can come between them.
    platform::FolderLock lock(folder, kLockFileName);
    if (!LockHeld(lock, folder, "flight mark")) return MarkOutcome::LockBroken;
    RemoveLeftovers(folder);
    std::vector<uint8_t> image;
    // One buffer serves the comparison, the journal's digest and the final write, so all three
    // speak of the same bytes even if the file changes meanwhile.
    if (!files::ReadFileBytes(flightPath, files::kMaxMeasurementFileBytes, image))
        return MarkOutcome::CannotRead;
    const files::SidecarPlace place = files::LookAtSidecarPlace(flightPath);
    if (place == files::SidecarPlace::NotOurs) return MarkOutcome::NotOurs;
    // The judge's word replaces a sidecar that cannot be read; the damaged one stays beside it.
    if (place == files::SidecarPlace::Damaged && !files::MoveDamagedSidecarAside(flightPath))
        return MarkOutcome::CannotWrite;
    std::optional<files::FlightSidecar> sidecar = files::ReadSidecarFile(flightPath);
    // A flight without a sidecar counts as matching: a first status or correction goes through on
    // default values, while an acceptance is refused as NotAltered.
    const bool matches = !sidecar || sidecar->imageSha256 == Sha256Hex(image);
    files::FlightSidecar values = sidecar.value_or(files::FlightSidecar{});
    // A lambda that returns false must set this first; otherwise the caller would be told Done
    // with nothing written.
    MarkOutcome refusal = MarkOutcome::Done;
    if (!change(values, matches, refusal)) return refusal;
    // The journal tells of the change before it is made; a journal that refuses leaves it unmade.
    files::FlightSidecar after = values;
    // This copy serves only the journal: it shows the state with the digest of the present bytes,
    // while `values` goes to the writer together with the image.
    after.imageSha256 = Sha256Hex(image);
    Json details = {{"file", files::FileNameOnly(flightPath)},
                    {"sha256", after.imageSha256},
                    {"before", SidecarState(sidecar)},
                    {"state", SidecarState(after)}};
    if (AppendJournalEntry(folder, {kind, std::move(details), files::ClippedReason(reason)}) !=
        JournalOutcome::Written)
        return MarkOutcome::JournalRefused;
    // Runs last, so a CannotWrite from here follows an entry that is already in the journal.
    return files::WriteSidecarFor(flightPath, image, values) ? MarkOutcome::Done : MarkOutcome::CannotWrite;
}

} // namespace

MarkOutcome SetFlightStatus(const std::string& flightPath, RowStatus status, const std::string& reason) {
    return ChangeSidecar(
        flightPath, "status", reason, [&](files::FlightSidecar& sidecar, bool matches, MarkOutcome& refusal) {
            // Manual is refused whatever the file holds, but when the bytes do not match either,
            // Altered is the answer given.
            if (!matches || status == RowStatus::Manual) {
                refusal = matches ? MarkOutcome::BadValue : MarkOutcome::Altered;
                return false;
            }
            const std::string kept =
                status == RowStatus::Valid ? std::string() : files::ClippedReason(reason);
            // Void and the other marks exclude each other, so both sets of fields are rewritten on
            // every change. Going from Void with reason "x" to NoData with reason "y" clears
            // `voided` and `voidReason`, then sets the mark and stores "y" in `markReason`.
            sidecar.voided = status == RowStatus::Void;
            sidecar.voidReason = sidecar.voided ? kept : std::string();
            sidecar.mark = status == RowStatus::NoData ? files::FlightMark::NoData
                           : status == RowStatus::Old  ? files::FlightMark::Old
                                                       : files::FlightMark::None;
            sidecar.markReason = sidecar.mark == files::FlightMark::None ? std::string() : kept;
            return true;
        });
}

MarkOutcome CorrectFlight(const std::string& flightPath, uint32_t competitor, int round,
                          const std::string& reason, uint32_t originalCompetitor, int originalRound) {
    // Checked before the folder is touched. Round 0, which a parsed name without a round carries,
    // is no valid target; the originals are not checked, so `originalRound` may be 0.
    if (competitor > kLargestNumber || round < 1 || round > kLargestRound) return MarkOutcome::BadValue;
    return ChangeSidecar(flightPath, "correction", reason,
                         [&](files::FlightSidecar& sidecar, bool matches, MarkOutcome& refusal) {
                             if (!matches) {
                                 refusal = MarkOutcome::Altered;
                                 return false;
                             }
                             files::FlightCorrection correction{competitor, round,
                                                                files::ClippedReason(reason),
                                                                originalCompetitor, originalRound};
                             // The stored originals win over the caller's. A flight named for
                             // competitor 12 in round 3 and corrected to 15 keeps 12 and 3 when it
                             // is corrected again to 21; a correction to 12 in round 3 then equals
                             // the originals and drops the record.
                             if (sidecar.correction) {
                                 correction.originalCompetitor = sidecar.correction->originalCompetitor;
                                 correction.originalRound = sidecar.correction->originalRound;
                             }
                             if (correction.competitor == correction.originalCompetitor &&
                                 correction.round == correction.originalRound)
                                 sidecar.correction.reset();
                             else
                                 sidecar.correction = correction;
                             return true;
                         });
}

MarkOutcome AcceptFlightChange(const std::string& flightPath, const std::string& reason) {
    return ChangeSidecar(
        flightPath, "accepted_change", reason,
        [&](files::FlightSidecar& sidecar, bool matches, MarkOutcome& refusal) {
            if (matches) {
                refusal = MarkOutcome::NotAltered;
                return false;
            }
            // A mismatch implies that a sidecar was read, so `imageSha256` is still the digest it
            // stood for before this change. An earlier acceptance is replaced, not added to.
            sidecar.accepted = files::AcceptedChange{sidecar.imageSha256, files::ClippedReason(reason)};
            return true;
        });
}

} // namespace alt::contest
