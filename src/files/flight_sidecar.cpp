#include "files/flight_sidecar.h"

#include <filesystem>
#include <system_error>

#include "core/json.h"
#include "core/sha256.h"
#include "files/measurement_file.h"
#include "platform/file_writes.h"

namespace alt::files {

namespace {

constexpr std::string_view kFormat = "altimetr-flight-sidecar";

// A whole number written as one ("20", not "20.0" or "2e1"), within [lowest, highest].
std::optional<int> Integer(const Json& value, int lowest, int highest) {
    if (!value.is_number_integer()) return std::nullopt;
    const auto number = WholeNumber(value, lowest, highest);
    return number ? std::optional<int>(static_cast<int>(*number)) : std::nullopt;
}

} // namespace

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
            sidecar.voidReason = value.is_string() ? value.get<std::string>() : std::string();
        } else if (key != "version") {
            sidecar.otherKeys.emplace_back(key, DumpJson(value));
        }
    }
    if (!rightFormat) return std::nullopt;
    // One without the other cannot say how the flight was read.
    if (!sidecar.modelCode || !sidecar.samplingRate) sidecar.modelCode = sidecar.samplingRate = std::nullopt;
    return sidecar;
}

namespace {

std::optional<FlightSidecar> ReadSidecarFile(const std::string& flightPath) {
    std::vector<uint8_t> bytes;
    if (!ReadFileBytes(SidecarPath(flightPath), static_cast<int>(kMaxSidecarBytes), bytes))
        return std::nullopt;
    return ParseSidecar(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

} // namespace

std::optional<FlightSidecar> ReadSidecarFor(const std::string& flightPath, std::span<const uint8_t> image) {
    auto sidecar = ReadSidecarFile(flightPath);
    if (!sidecar || sidecar->imageSha256 != Sha256Hex(image)) return std::nullopt;
    return sidecar;
}

bool SidecarPlaceTaken(const std::string& flightPath) {
    std::error_code error;
    const auto path = std::filesystem::u8path(SidecarPath(flightPath));
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, error))) return false;
    return !ReadSidecarFile(flightPath).has_value();
}

bool WriteSidecarFor(const std::string& flightPath, std::span<const uint8_t> image,
                     const FlightSidecar& values) {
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
    return platform::ReplaceOwnFile(SidecarPath(flightPath), {reinterpret_cast<const uint8_t*>(text.data()),
                                                              text.size()}) == platform::FileOutcome::Done;
}

} // namespace alt::files
