#include "contest/results_cache.h"

#include <cstdint>
#include <vector>

#include "contest/contest_folder.h"
#include "contest/small_file.h"
#include "core/json.h"
#include "core/sha256.h"
#include "files/measurement_file.h"
#include "platform/cache_folder.h"
#include "platform/file_system.h"
#include "platform/file_writes.h"

namespace alt::contest {

namespace {

constexpr std::string_view kFormat = "altimetr-contest-cache";
// A flight's entry is an object of nine figures, one of them the list of the robust estimate's doubts:
// at most seventeen values, and one spare.
constexpr std::size_t kValuesPerFlight = 18;
// A file's digest: an object of six values, and one spare.
constexpr std::size_t kValuesPerFile = 8;
// 2: with the robust estimate; 3: with the files' digests.
constexpr int kFormatVersion = 3;

struct ProblemName {
    RowProblem problem;
    std::string_view name;
};
// Fixed names in the file, so that the enum's order may change.
constexpr ProblemName kProblemNames[] = {
    {RowProblem::None, "none"},
    {RowProblem::Empty, "empty"},
    {RowProblem::NoMeasurement, "no_measurement"},
    // "unknown_sampling" of earlier builds is no longer a problem: such an entry is read again.
    {RowProblem::NoGroundPressure, "no_ground_pressure"},
    {RowProblem::AltitudeSpan, "altitude_span"},
};

// Writes null instead of leaving the key out, because NumberOrNull takes a missing key for damage.
Json OptionalNumber(const std::optional<double>& value) {
    return value ? JsonNumber(*value) : Json(nullptr);
}

// A SHA-256 is 32 bytes, hence 64 hex digits. Upper case is refused, so one digest has one
// spelling as a key.
bool IsDigest(std::string_view text) {
    if (text.size() != 64) return false;
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// `ok` is only ever cleared here, so one flag can collect the outcome of several calls. Null gives
// nothing and leaves it alone; a missing member or another type clears it.
std::optional<double> NumberOrNull(const Json* value, bool& ok) {
    if (value && value->is_number()) return value->get<double>();
    if (!value || !value->is_null()) ok = false;
    return std::nullopt;
}

// The robust apex, its band and its doubts: both numbers or neither, doubts only with an estimate.
bool ReadRobustFigures(const Json& entry, FlightFigures& f) {
    bool ok = true;
    f.robustApexM = NumberOrNull(Member(entry, "robust_apex_m"), ok);
    f.robustBandM = NumberOrNull(Member(entry, "robust_band_m"), ok);
    const Json* doubts = Member(entry, "robust_doubts");
    if (!ok || f.robustApexM.has_value() != f.robustBandM.has_value() || !doubts || !doubts->is_array() ||
        doubts->size() > analysis::kApexDoubts.size() || (!f.robustApexM && !doubts->empty()))
        return false;
    for (const Json& code : *doubts) {
        const auto doubt =
            code.is_string() ? analysis::ApexDoubtFromCode(code.get_ref<const std::string&>()) : std::nullopt;
        if (!doubt) return false;
        f.robustDoubts.push_back(*doubt);
    }
    return true;
}

std::optional<FlightFigures> ReadFigures(const Json& entry) {
    FlightFigures f;
    const Json* problem = Member(entry, "problem");
    if (!problem || !problem->is_string()) return std::nullopt;
    bool known = false;
    for (const auto& [kind, name] : kProblemNames)
        if (problem->get_ref<const std::string&>() == name) {
            f.problem = kind;
            known = true;
        }
    const Json* competitor = Member(entry, "competitor");
    const Json* serial = Member(entry, "serial");
    const Json* confidence = Member(entry, "confidence");
    const auto c = competitor ? WholeNumber(*competitor, 0, UINT32_MAX) : std::nullopt;
    const auto s = serial ? WholeNumber(*serial, 0, UINT32_MAX) : std::nullopt;
    const auto k = confidence ? WholeNumber(*confidence, -1, 2) : std::nullopt;
    if (!known || !c || !s || !k) return std::nullopt;
    f.competitor = static_cast<uint32_t>(*c);
    f.serial = static_cast<uint32_t>(*s);
    f.confidence = static_cast<int>(*k);
    bool ok = true;
    f.rawMaxM = NumberOrNull(Member(entry, "raw_max_m"), ok);
    f.apexM = NumberOrNull(Member(entry, "apex_m"), ok);
    // As the figures come: a flight has its maximum, an estimate goes with its confidence, and a file
    // that is no flight has neither.
    const bool flight = f.problem == RowProblem::None;
    if (!ok || flight != f.rawMaxM.has_value() || f.apexM.has_value() != (f.confidence >= 0) ||
        (!flight && f.apexM))
        return std::nullopt;
    // The robust estimate's figures are required: an entry of a build without them is computed again.
    if (!ReadRobustFigures(entry, f) || (!flight && f.robustApexM)) return std::nullopt;
    return f;
}

Json DigestEntry(const KnownDigest& known) {
    Json entry = Json::object();
    entry["sha256"] = known.digest;
    entry["size"] = known.version.size;
    entry["seconds"] = known.version.seconds;
    entry["nanoseconds"] = known.version.nanoseconds;
    entry["device"] = known.version.device;
    entry["file"] = known.version.file;
    return entry;
}

template <typename Value> std::optional<uint64_t> Unsigned(const Value& entry, const char* key) {
    const auto found = entry.find(key);
    if (found == entry.end() || !found->is_number_integer()) return std::nullopt;
    if (found->is_number_unsigned()) return found->template get<uint64_t>();
    const auto value = found->template get<int64_t>();
    return value < 0 ? std::nullopt : std::optional<uint64_t>(static_cast<uint64_t>(value));
}

template <typename Value> std::optional<KnownDigest> ReadDigestEntry(const Value& entry) {
    if (!entry.is_object()) return std::nullopt;
    const auto digest = entry.find("sha256");
    const auto size = Unsigned(entry, "size"), seconds = Unsigned(entry, "seconds"),
               nanoseconds = Unsigned(entry, "nanoseconds"), device = Unsigned(entry, "device"),
               file = Unsigned(entry, "file");
    if (digest == entry.end() || !digest->is_string() ||
        !IsDigest(digest->template get_ref<const std::string&>()) || !size || !seconds || !nanoseconds ||
        *nanoseconds >= 1'000'000'000 || *seconds > INT64_MAX || !device || !file)
        return std::nullopt;
    KnownDigest known;
    known.digest = digest->template get<std::string>();
    known.version.known = true;
    known.version.size = *size;
    known.version.seconds = static_cast<int64_t>(*seconds);
    known.version.nanoseconds = static_cast<uint32_t>(*nanoseconds);
    known.version.device = *device;
    known.version.file = *file;
    return known;
}

// Makes a folder and those above it that are missing, from the nearest one that exists down.
bool MakeFolders(const std::string& path) {
    std::vector<std::string> missing;
    std::string at = path;
    while (!at.empty()) {
        if (const auto status = platform::StatusOf(at)) {
            if (status->kind != platform::FileKind::Folder) return false;
            break;
        }
        missing.push_back(at);
#ifdef _WIN32
        const auto slash = at.find_last_of("/\\"); // the user's folders come with Windows' separator
#else
        const auto slash = at.find_last_of('/');
#endif
        if (slash == std::string::npos || slash == 0) break;
        at.resize(slash);
    }
    for (auto folder = missing.rbegin(); folder != missing.rend(); ++folder)
        if (platform::MakeFolder(*folder) != platform::MakeFolderOutcome::Ready) return false;
    return true;
}

} // namespace

std::string CacheText(std::string_view programVersion, const FiguresByDigest& figures,
                      const DigestsByName& digests) {
    Json flights = Json::object();
    // The digests come sorted and once each: appended, not looked up (the kept order's look-up goes
    // through every key before it).
    Json::object_t& entries = flights.get_ref<Json::object_t&>();
    entries.reserve(figures.size());
    for (const auto& [digest, f] : figures) {
        // A file that could not be read has no digest and no figures to keep.
        if (f.problem == RowProblem::CannotRead) continue;
        Json entry = Json::object();
        for (const auto& [kind, name] : kProblemNames)
            if (kind == f.problem) entry["problem"] = std::string(name);
        entry["competitor"] = f.competitor;
        entry["serial"] = f.serial;
        entry["raw_max_m"] = OptionalNumber(f.rawMaxM);
        entry["apex_m"] = OptionalNumber(f.apexM);
        entry["confidence"] = f.confidence;
        entry["robust_apex_m"] = OptionalNumber(f.robustApexM);
        entry["robust_band_m"] = OptionalNumber(f.robustBandM);
        Json doubts = Json::array();
        for (const analysis::ApexDoubt doubt : f.robustDoubts)
            doubts.push_back(analysis::ApexDoubtCode(doubt));
        entry["robust_doubts"] = std::move(doubts);
        entries.Container::emplace_back(digest, std::move(entry));
    }
    Json files = Json::object();
    Json::object_t& fileEntries = files.get_ref<Json::object_t&>();
    fileEntries.reserve(digests.size());
    for (const auto& [name, known] : digests)
        fileEntries.Container::emplace_back(name, DigestEntry(known));
    Json out = Json::object();
    out["format"] = std::string(kFormat);
    out["version"] = kFormatVersion;
    out["program"] = std::string(programVersion);
    out["flights"] = std::move(flights);
    out["files"] = std::move(files);
    return DumpJson(out) + "\n";
}

FiguresByDigest ParseCacheText(std::string_view text, std::string_view programVersion,
                               DigestsByName* digests) {
    FiguresByDigest figures;
    if (digests) digests->clear();
    // Read by key in one pass: thousands of flights, each found in a sorted map.
    const auto value = ParseJsonByKey(text, kMaxCachedFlights * (kValuesPerFlight + kValuesPerFile) + 16);
    if (!value || !value->is_object()) return figures;
    const auto member = [&value](const char* key) -> const JsonByKey* {
        const auto found = value->find(key);
        return found == value->end() ? nullptr : &*found;
    };
    const JsonByKey* format = member("format");
    const JsonByKey* program = member("program");
    const JsonByKey* flights = member("flights");
    if (!format || !format->is_string() || format->get_ref<const std::string&>() != kFormat || !program ||
        !program->is_string() || program->get_ref<const std::string&>() != programVersion || !flights ||
        !flights->is_object())
        return figures;
    // The sorted map gives the digests in the order of FiguresByDigest: each goes at its end.
    for (const auto& [digest, entry] : flights->items()) {
        if (!IsDigest(digest)) continue;
        if (auto f = ReadFigures(Json(entry))) figures.emplace_hint(figures.end(), digest, *f);
    }
    const JsonByKey* version = member("version");
    const JsonByKey* files = member("files");
    if (!digests || !version || !version->is_number_integer() || version->get<int64_t>() != kFormatVersion ||
        !files || !files->is_object())
        return figures;
    for (const auto& [name, entry] : files->items())
        if (auto known = ReadDigestEntry(entry))
            digests->emplace_hint(digests->end(), name, std::move(*known));
    return figures;
}

std::optional<std::string> ResultsCachePath(const std::string& folder) {
    const auto root = platform::UserCacheFolder();
    if (!root) return std::nullopt;
    const std::string name = platform::FullPathOf(folder);
    const std::string key = Sha256Hex({reinterpret_cast<const uint8_t*>(name.data()), name.size()});
    return PathInFolder(PathInFolder(*root, "contest-results"), key.substr(0, 32) + ".json");
}

FiguresByDigest LoadResultsCache(const std::string& folder, std::string_view programVersion, bool* tooLarge,
                                 DigestsByName* digests) {
    if (tooLarge) *tooLarge = false;
    if (digests) digests->clear();
    const auto path = ResultsCachePath(folder);
    if (!path) return {};
    const auto text = ReadSmallFile(*path, kMaxCacheBytes, tooLarge);
    return text ? ParseCacheText(*text, programVersion, digests) : FiguresByDigest{};
}

bool SaveResultsCache(const std::string& folder, std::string_view programVersion,
                      const FiguresByDigest& figures, const DigestsByName& digests) {
    const auto path = ResultsCachePath(folder);
    if (!path || !MakeFolders(FolderOf(*path))) return false;
    const std::string text = CacheText(programVersion, figures, digests);
    // A link planted under the cache's name is replaced, never written through.
    return platform::ReplaceOwnFile(*path, {reinterpret_cast<const uint8_t*>(text.data()), text.size()}) ==
           platform::FileOutcome::Done;
}

} // namespace alt::contest
