#include "contest/results_cache.h"

#include <cstdint>
#include <vector>

#include "contest/contest_folder.h"
#include "contest/json_text.h"
#include "contest/small_file.h"
#include "files/measurement_file.h"

namespace alt::contest {

namespace {

constexpr std::string_view kFormat = "altimetr-contest-cache";
// Some hundred bytes a flight; a folder of many thousands of flights still fits.
constexpr std::size_t kMaxCacheBytes = 64 << 20;

struct ProblemName {
    RowProblem problem;
    std::string_view name;
};
// Fixed names in the file, so that the enum's order may change.
constexpr ProblemName kProblemNames[] = {
    {RowProblem::None, "none"},
    {RowProblem::Empty, "empty"},
    {RowProblem::NoMeasurement, "no_measurement"},
    {RowProblem::UnknownSampling, "unknown_sampling"},
    {RowProblem::NoGroundPressure, "no_ground_pressure"},
    {RowProblem::AltitudeSpan, "altitude_span"},
};

void AppendOptional(std::string& out, const std::optional<double>& value) {
    if (value) {
        json::AppendNumber(out, *value);
    } else {
        out += "null";
    }
}

bool IsDigest(std::string_view text) {
    if (text.size() != 64) return false;
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::optional<double> OptionalNumber(const json::Value* value, bool& ok) {
    if (value && value->kind == json::Value::Kind::Number) return value->number;
    if (!value || value->kind != json::Value::Kind::Null) ok = false;
    return std::nullopt;
}

std::optional<FlightFigures> ReadFigures(const json::Value& entry) {
    FlightFigures f;
    const json::Value* problem = entry.Find("problem");
    if (!problem || problem->kind != json::Value::Kind::String) return std::nullopt;
    bool known = false;
    for (const auto& [kind, name] : kProblemNames)
        if (problem->text == name) {
            f.problem = kind;
            known = true;
        }
    const json::Value* competitor = entry.Find("competitor");
    const json::Value* serial = entry.Find("serial");
    const json::Value* confidence = entry.Find("confidence");
    const auto c = competitor ? competitor->Whole(0, UINT32_MAX) : std::nullopt;
    const auto s = serial ? serial->Whole(0, UINT32_MAX) : std::nullopt;
    const auto k = confidence ? confidence->Whole(-1, 2) : std::nullopt;
    if (!known || !c || !s || !k) return std::nullopt;
    f.competitor = static_cast<uint32_t>(*c);
    f.serial = static_cast<uint32_t>(*s);
    f.confidence = static_cast<int>(*k);
    bool ok = true;
    f.rawMaxM = OptionalNumber(entry.Find("raw_max_m"), ok);
    f.apexM = OptionalNumber(entry.Find("apex_m"), ok);
    if (!ok) return std::nullopt;
    return f;
}

} // namespace

std::string CacheText(std::string_view programVersion, const FiguresByDigest& figures) {
    std::string out = "{\"format\":";
    json::AppendString(out, kFormat);
    out += ",\"version\":1,\"program\":";
    json::AppendString(out, programVersion);
    out += ",\"flights\":{";
    bool first = true;
    for (const auto& [digest, f] : figures) {
        // A file that could not be read has no digest and no figures to keep.
        if (f.problem == RowProblem::CannotRead) continue;
        out += first ? "\n" : ",\n";
        first = false;
        json::AppendString(out, digest);
        out += ":{\"problem\":";
        for (const auto& [kind, name] : kProblemNames)
            if (kind == f.problem) json::AppendString(out, name);
        out += ",\"competitor\":" + std::to_string(f.competitor) + ",\"serial\":" + std::to_string(f.serial);
        out += ",\"raw_max_m\":";
        AppendOptional(out, f.rawMaxM);
        out += ",\"apex_m\":";
        AppendOptional(out, f.apexM);
        out += ",\"confidence\":" + std::to_string(f.confidence) + "}";
    }
    out += "\n}}\n";
    return out;
}

FiguresByDigest ParseCacheText(std::string_view text, std::string_view programVersion) {
    FiguresByDigest figures;
    const auto value = json::Parse(text);
    if (!value) return figures;
    const json::Value* format = value->Find("format");
    const json::Value* program = value->Find("program");
    const json::Value* flights = value->Find("flights");
    if (!format || format->kind != json::Value::Kind::String || format->text != kFormat || !program ||
        program->kind != json::Value::Kind::String || program->text != programVersion || !flights ||
        flights->kind != json::Value::Kind::Object)
        return figures;
    for (const auto& [digest, entry] : flights->members) {
        if (!IsDigest(digest)) continue;
        if (auto f = ReadFigures(entry)) figures[digest] = *f;
    }
    return figures;
}

FiguresByDigest LoadResultsCache(const std::string& folder, std::string_view programVersion) {
    const auto text = ReadSmallFile(PathInFolder(folder, kCacheFileName), kMaxCacheBytes);
    return text ? ParseCacheText(*text, programVersion) : FiguresByDigest{};
}

bool SaveResultsCache(const std::string& folder, std::string_view programVersion,
                      const FiguresByDigest& figures) {
    const std::string text = CacheText(programVersion, figures);
    return files::WriteFileAtomically(PathInFolder(folder, kCacheFileName),
                                      {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

} // namespace alt::contest
