#include "files/flight_sidecar.h"

#include <filesystem>
#include <system_error>

#include "core/json.h"
#include "core/sha256.h"
#include "files/measurement_file.h"
#include "platform/file_writes.h"

namespace alt::files {

namespace {

// Written by SidecarText and required by ParseSidecar. With another value here, sidecars already
// on disk would no longer parse, and SidecarPlaceTaken would count them as foreign files and block
// every write over them.
constexpr std::string_view kFormat = "altimetr-flight-sidecar";

// A whole number written as one ("20", not "20.0" or "2e1"), within [lowest, highest].
std::optional<int> Integer(const Json& value, int lowest, int highest) {
    if (!value.is_number_integer()) return std::nullopt;
    const auto number = WholeNumber(value, lowest, highest);
    return number ? std::optional<int>(static_cast<int>(*number)) : std::nullopt;
}

// A reason that is no string becomes empty instead of spoiling the record around it. Clipping
// happens here, on reading; SidecarText writes a reason at whatever length it is given.
std::string ReasonOf(const Json& value) {
    return value.is_string() ? ClippedReason(value.get<std::string>()) : std::string();
}

// All four numbers must be present and in range, or the whole correction is dropped: a round of
// 10000 loses the competitor number too. Only the reason may be missing. The lower bound of 0
// keeps the casts to uint32_t from wrapping.
std::optional<FlightCorrection> CorrectionOf(const Json& value) {
    if (!value.is_object()) return std::nullopt;
    FlightCorrection correction;
    const Json* competitor = Member(value, "competitor");
    const Json* round = Member(value, "round");
    const Json* originalCompetitor = Member(value, "original_competitor");
    const Json* originalRound = Member(value, "original_round");
    if (!competitor || !round || !originalCompetitor || !originalRound) return std::nullopt;
    const auto number = Integer(*competitor, 0, static_cast<int>(kLargestSidecarCompetitor));
    const auto newRound = Integer(*round, 0, kLargestSidecarRound);
    const auto oldNumber = Integer(*originalCompetitor, 0, static_cast<int>(kLargestSidecarCompetitor));
    const auto oldRound = Integer(*originalRound, 0, kLargestSidecarRound);
    if (!number || !newRound || !oldNumber || !oldRound) return std::nullopt;
    correction.competitor = static_cast<uint32_t>(*number);
    correction.round = *newRound;
    correction.originalCompetitor = static_cast<uint32_t>(*oldNumber);
    correction.originalRound = *oldRound;
    if (const Json* reason = Member(value, "reason")) correction.reason = ReasonOf(*reason);
    return correction;
}

std::optional<AcceptedChange> AcceptedChangeOf(const Json& value) {
    const Json* previous = value.is_object() ? Member(value, "previous_sha256") : nullptr;
    if (!previous || !previous->is_string()) return std::nullopt;
    AcceptedChange accepted;
    // 64 characters is the length of a SHA-256 in hex. A shorter string is kept whole, and the
    // characters are not checked to be hex digits.
    accepted.previousSha256 = previous->get<std::string>().substr(0, 64);
    if (const Json* reason = Member(value, "reason")) accepted.reason = ReasonOf(*reason);
    return accepted;
}

} // namespace

// Steps back from byte 1000 until the first byte dropped starts a character. With a two-byte
// character at offsets 999 and 1000, text[1000] is a continuation byte, so the end moves to 999
// and the whole character goes. Indexing text[end] is valid because the text is longer than the
// limit here.
std::string ClippedReason(std::string text) {
    if (text.size() <= kLongestReason) return text;
    std::size_t end = kLongestReason;
    // Back over continuation bytes to the start of the character that would be cut.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    text.resize(end);
    return text;
}

// The suffix is added to the full name, not put in place of an extension: "a.bin" gives
// "a.bin.json", so flights differing only in extension keep separate sidecars.
std::string SidecarPath(const std::string& flightPath) {
    return flightPath + ".json";
}

std::string SidecarText(const FlightSidecar& sidecar) {
    Json out = Json::object();
    out["format"] = std::string(kFormat);
    out["version"] = 1;
    out["image_sha256"] = sidecar.imageSha256;
    out["temperature_c"] = sidecar.temperature ? Json(*sidecar.temperature) : Json(nullptr);
    out["filtered"] = sidecar.filtered;
    if (sidecar.modelCode && sidecar.samplingRate) {
        out["model_code"] = *sidecar.modelCode;
        out["sampling_rate"] = *sidecar.samplingRate;
    }
    // The contest keys only where a contest set them, so that other flights' sidecars stay as they were.
    if (sidecar.round) out["round"] = *sidecar.round;
    if (sidecar.voided || !sidecar.voidReason.empty()) {
        out["void"] = sidecar.voided;
        out["void_reason"] = sidecar.voidReason;
    }
    if (sidecar.mark != FlightMark::None) {
        out["status"] = std::string(NameOf(sidecar.mark));
        out["status_reason"] = sidecar.markReason;
    }
    if (const auto& c = sidecar.correction)
        out["correction"] = {{"competitor", c->competitor},
                             {"round", c->round},
                             {"reason", c->reason},
                             {"original_competitor", c->originalCompetitor},
                             {"original_round", c->originalRound}};
    if (const auto& a = sidecar.accepted)
        out["accepted_change"] = {{"previous_sha256", a->previousSha256}, {"reason", a->reason}};
    for (const auto& [key, text] : sidecar.otherKeys) {
        // A key of this version is never written twice; a value that is no JSON is not kept.
        if (out.contains(key)) continue;
        if (auto value = ParseJson(text)) out[key] = std::move(*value);
    }
    return DumpJson(out, 2) + "\n";
}

std::optional<FlightSidecar> ParseSidecar(std::string_view text) {
    const auto root = ParseJson(text);
    if (!root || !root->is_object()) return std::nullopt;
    FlightSidecar sidecar;
    bool rightFormat = false;
    for (const auto& [key, value] : root->items()) {
        if (key == "format") {
            rightFormat = value.is_string() && value.get_ref<const std::string&>() == kFormat;
        } else if (key == "image_sha256") {
            if (!value.is_string()) return std::nullopt;
            sidecar.imageSha256 = value.get<std::string>();
        } else if (key == "temperature_c") {
            // The window takes whole degrees from -60 to 60; anything else was not written by it.
            sidecar.temperature = Integer(value, -60, 60);
        } else if (key == "filtered") {
            sidecar.filtered = value.is_boolean() && value.get<bool>();
        } else if (key == "model_code") {
            sidecar.modelCode = Integer(value, 0, 255);
        } else if (key == "sampling_rate") {
            sidecar.samplingRate = Integer(value, 1, kLargestSidecarRate);
        } else if (key == "round") {
            sidecar.round = Integer(value, 0, kLargestSidecarRound);
        } else if (key == "void") {
            sidecar.voided = value.is_boolean() && value.get<bool>();
        } else if (key == "void_reason") {
            sidecar.voidReason = ReasonOf(value);
        } else if (key == "status" && value.is_string() &&
                   EnumNamed<FlightMark, NameOf>(value.get_ref<const std::string&>())
                           .value_or(FlightMark::None) != FlightMark::None) {
            sidecar.mark = *EnumNamed<FlightMark, NameOf>(value.get_ref<const std::string&>());
        } else if (key == "status_reason") {
            sidecar.markReason = ReasonOf(value);
        } else if (key == "correction") {
            sidecar.correction = CorrectionOf(value);
        } else if (key == "accepted_change") {
            sidecar.accepted = AcceptedChangeOf(value);
        } else if (key != "version") {
            sidecar.otherKeys.emplace_back(key, DumpJson(value));
        }
    }
    if (!rightFormat) return std::nullopt;
    // A reason beside a status this version does not know stays with that status, untouched.
    if (sidecar.mark == FlightMark::None && root->contains("status_reason")) {
        sidecar.otherKeys.emplace_back("status_reason", DumpJson(root->at("status_reason")));
        sidecar.markReason.clear();
    }
    // One without the other cannot say how the flight was read.
    if (!sidecar.modelCode || !sidecar.samplingRate) sidecar.modelCode = sidecar.samplingRate = std::nullopt;
    return sidecar;
}

std::optional<FlightSidecar> ReadSidecarFile(const std::string& flightPath) {
    std::vector<uint8_t> bytes;
    // One byte past the limit, so that a larger file is refused rather than read cut short.
    if (!ReadFileBytes(SidecarPath(flightPath), static_cast<int>(kMaxSidecarBytes) + 1, bytes) ||
        bytes.size() > kMaxSidecarBytes)
        return std::nullopt;
    return ParseSidecar(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// The digests are compared as text, so a stored one in upper-case hex would not match.
std::optional<FlightSidecar> ReadSidecarFor(const std::string& flightPath, std::span<const uint8_t> image) {
    auto sidecar = ReadSidecarFile(flightPath);
    if (!sidecar || sidecar->imageSha256 != Sha256Hex(image)) return std::nullopt;
    return sidecar;
}

SidecarPlace SidecarTextPlace(std::string_view text, std::optional<FlightSidecar>* parsed) {
    auto sidecar = ParseSidecar(text);
    if (sidecar) {
        if (parsed) *parsed = std::move(sidecar);
        return SidecarPlace::Ours;
    }
    const auto root = ParseJson(text);
    // Valid JSON of another kind is someone else's file; anything else in our place is a damaged one.
    if (!root) return SidecarPlace::Damaged;
    const Json* format = Member(*root, "format");
    return format && format->is_string() && format->get_ref<const std::string&>() == kFormat
               ? SidecarPlace::Damaged
               : SidecarPlace::NotOurs;
}

SidecarPlace LookAtSidecarPlace(const std::string& flightPath) {
    std::error_code error;
    const auto path = std::filesystem::u8path(SidecarPath(flightPath));
    const auto itself = std::filesystem::symlink_status(path, error);
    if (!std::filesystem::exists(itself)) return SidecarPlace::Empty;
    // A link to a sidecar of ours is ours (its replacement replaces the link only); a link to anything
    // else, a FIFO, device or folder is no sidecar. Only our own file can be a damaged one.
    if (std::filesystem::is_symlink(itself))
        return ReadSidecarFile(flightPath) ? SidecarPlace::Ours : SidecarPlace::NotOurs;
    if (!std::filesystem::is_regular_file(itself)) return SidecarPlace::NotOurs;
    std::vector<uint8_t> bytes;
    // Larger than any sidecar, or unreadable: a sidecar of ours that cannot be read.
    if (!ReadFileBytes(SidecarPath(flightPath), static_cast<int>(kMaxSidecarBytes) + 1, bytes) ||
        bytes.size() > kMaxSidecarBytes)
        return SidecarPlace::Damaged;
    return SidecarTextPlace(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool MoveDamagedSidecarAside(const std::string& flightPath) {
    const std::string from = SidecarPath(flightPath);
    for (int copy = 1; copy <= 100; ++copy) {
        const std::string to = from + ".damaged" + (copy == 1 ? std::string() : "-" + std::to_string(copy));
        const platform::NewFileOutcome moved = platform::RenameUnlessTaken(from, to);
        if (moved == platform::NewFileOutcome::Written) return true;
        if (moved == platform::NewFileOutcome::CannotWrite) return false;
    }
    return false;
}

// The link itself is examined, not its target, so a dangling link counts as present; as it cannot
// be read as a sidecar, the place is then taken. A status that cannot be queried counts as nothing
// there.
bool SidecarPlaceTaken(const std::string& flightPath) {
    std::error_code error;
    const auto path = std::filesystem::u8path(SidecarPath(flightPath));
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, error))) return false;
    return !ReadSidecarFile(flightPath).has_value();
}

bool WriteSidecarFor(const std::string& flightPath, std::span<const uint8_t> image,
                     const FlightSidecar& values, const platform::WriteCalls& calls) {
    if (SidecarPlaceTaken(flightPath)) return false;
    FlightSidecar sidecar = values;
    sidecar.imageSha256 = Sha256Hex(image);
    // Read again just before writing: another window may have added its keys meanwhile. Keys of a
    // sidecar made for other bytes belonged to the flight this file held before, and go.
    const auto existing = ReadSidecarFile(flightPath);
    if (existing && existing->imageSha256 == sidecar.imageSha256) {
        for (const auto& kept : existing->otherKeys) {
            bool overridden = false;
            for (const auto& own : sidecar.otherKeys)
                overridden = overridden || own.first == kept.first;
            if (!overridden) sidecar.otherKeys.push_back(kept);
        }
    }
    const std::string text = SidecarText(sidecar);
    // The sidecar is the program's own file: a link under its name (planted in a folder that came from
    // elsewhere) is replaced, never written through.
    return platform::ReplaceOwnFile(SidecarPath(flightPath),
                                    {reinterpret_cast<const uint8_t*>(text.data()), text.size()},
                                    calls) == platform::FileOutcome::Done;
}

} // namespace alt::files
