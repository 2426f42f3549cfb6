#pragma once
// What the user did to a saved flight that its measurement file cannot hold: the corrected flight
// temperature, whether it was filtered, and in a contest folder its round and whether the judge voided it.
// Kept in "FILE.json" beside the flight; the file's own bytes stay exactly what the altimeter sent. The
// sidecar names the bytes it belongs to by their SHA-256, so a flight file replaced by another (or edited) is
// never shown with a stranger's corrections.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/enum_names.h"
#include "platform/file_writes.h"

namespace alt::files {

// A contest flight's state besides void: the altimeter gave nothing usable ("no_data"), or the read said
// no new measurement was recorded and the stream was the previous flight ("old").
enum class FlightMark { None, NoData, Old };
// The mark's name in the sidecar's "status"; None is written as no key at all.
constexpr std::string_view NameOf(FlightMark mark) {
    switch (mark) {
    case FlightMark::None:
        return "none";
    case FlightMark::NoData:
        return "no_data";
    case FlightMark::Old:
        return "old";
    }
    return {};
}

// The judge's correction of a flight's competitor number and round, beside the values it replaces.
struct FlightCorrection {
    uint32_t competitor = 0;
    int round = 0;
    std::string reason;
    uint32_t originalCompetitor = 0;
    int originalRound = 0;
    bool operator==(const FlightCorrection&) const = default;
};

// The judge accepted the flight's present bytes after they no longer matched the sidecar.
struct AcceptedChange {
    std::string previousSha256; // the digest the sidecar was written for before
    std::string reason;
    bool operator==(const AcceptedChange&) const = default;
};

struct FlightSidecar {
    std::string imageSha256;        // lower-case hex digest of the measurement file's bytes
    std::optional<int> temperature; // the flight temperature its shown values were computed with, °C
    // How the flight was read: the model the altimeter reported and the samples per 10 s it was computed
    // at. The file cannot tell an HX altimeter's 40 per second from the others' 50; both or neither.
    std::optional<int> modelCode;               // "model_code"
    std::optional<int> samplingRate;            // "sampling_rate"
    bool filtered = false;                      // the flight was shown filtered when it was saved
    std::optional<int> round;                   // the contest round the flight was read in ("round")
    bool voided = false;                        // the judge marked the flight void ("void")
    std::string voidReason;                     // why, as the judge typed it ("void_reason")
    FlightMark mark = FlightMark::None;         // "status": "no_data" or "old"
    std::string markReason;                     // "status_reason"
    std::optional<FlightCorrection> correction; // "correction"
    std::optional<AcceptedChange> accepted;     // "accepted_change"
    // Keys this version does not know, each with its value as compact JSON text: kept on every rewrite,
    // so that a newer program's additions survive an older one's save.
    std::vector<std::pair<std::string, std::string>> otherKeys;
};

inline constexpr std::size_t kMaxSidecarBytes = 1 << 20;
// Rounds a sidecar may name; any other value is not one this program wrote, and is dropped.
inline constexpr int kLargestSidecarRound = 9999;
// Samples per 10 s: no altimeter records faster than 100 per second.
inline constexpr int kLargestSidecarRate = 1000;
// A reason is a line or two a judge types; a longer one read from a sidecar is cut to this many bytes.
inline constexpr std::size_t kLongestReason = 1000;
// Competitor numbers a correction may name (as a contest file name carries them).
inline constexpr uint32_t kLargestSidecarCompetitor = 999999;

// `text` cut to at most kLongestReason bytes, never inside a UTF-8 character.
std::string ClippedReason(std::string text);

std::string SidecarPath(const std::string& flightPath);

std::string SidecarText(const FlightSidecar& sidecar);
// Nothing when the text is not one JSON object of this kind.
std::optional<FlightSidecar> ParseSidecar(std::string_view text);

// What a flight's sidecar place holds: nothing, a sidecar of ours, one of ours that cannot be read
// (cut short, no JSON, past a limit, a value no version writes), or a file that is no sidecar at all (a
// JSON object of another kind, a FIFO or folder).
enum class SidecarPlace { Empty, Ours, Damaged, NotOurs };
// The text's kind; `parsed` gets the sidecar when it is Ours.
SidecarPlace SidecarTextPlace(std::string_view text, std::optional<FlightSidecar>* parsed = nullptr);
SidecarPlace LookAtSidecarPlace(const std::string& flightPath);
// A damaged sidecar is moved aside to FILE.json.damaged (FILE.json.damaged-2, ... when taken), so
// that the judge's new one can take its place and nothing of the old is lost. False when it could not be.
[[nodiscard]] bool MoveDamagedSidecarAside(const std::string& flightPath);

// The sidecar of `flightPath` whatever bytes it was written for (nothing when there is none or it is not
// ours).
std::optional<FlightSidecar> ReadSidecarFile(const std::string& flightPath);
// The sidecar of `flightPath` when there is one and it was written for exactly these bytes.
std::optional<FlightSidecar> ReadSidecarFor(const std::string& flightPath, std::span<const uint8_t> image);
// True when the sidecar's place holds a file that is not a sidecar of this program (a user's notes.json
// beside a flight saved as "notes"): it is never replaced.
bool SidecarPlaceTaken(const std::string& flightPath);
// Writes the sidecar for `image` through a temporary file, keeping keys an existing sidecar holds and
// this version does not know. False when it cannot be written (the old sidecar then stays as it was) or
// its place is taken by another file.
[[nodiscard]] bool WriteSidecarFor(const std::string& flightPath, std::span<const uint8_t> image,
                                   const FlightSidecar& values,
                                   const platform::WriteCalls& calls = platform::SystemWriteCalls());

} // namespace alt::files
