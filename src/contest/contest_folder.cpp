/*
 * Opens, creates and lists contest folders, asking the file system afresh on each call. Opening
 * checks that the path is a folder, that it can be listed and whether it can be written, and only
 * then looks for a name and round. Creation makes sure of a writable folder and leaves the writing
 * of contest.json, with its lock and journal, to UpdateContestFile.
 */
#include "contest/contest_folder.h"

#include <algorithm>

#include "contest/contest_file.h"
#include "contest/flight_name.h"
#include "contest/small_file.h"
#include "core/json.h"
#include "core/log.h"
#include "files/measurement_file.h"
#include "platform/file_system.h"
#include "platform/file_writes.h"

namespace alt::contest {

namespace {

constexpr std::string_view kFormat = "altimetr-contest";

// False for a missing path as well as for a plain file.
bool IsDirectory(const std::string& path) {
    const auto status = platform::StatusOf(path);
    return status && status->kind == platform::FileKind::Folder;
}

} // namespace

std::string ContestFileText(const std::string& name) {
    Json out = Json::object();
    out["format"] = std::string(kFormat);
    out["version"] = 1;
    out["name"] = name;
    return DumpJson(out, 2) + "\n";
}

// Stricter than ReadContestFile: here a name is required, so {"round": 2} gives nothing although
// it opens well as a contest.
std::optional<std::string> ParseContestFile(const std::string& text) {
    const auto value = ParseJson(text);
    if (!value) return std::nullopt;
    const Json* format = Member(*value, "format");
    const Json* name = Member(*value, "name");
    // A contest.json written by hand may leave "format" out; another program's names its own.
    if (!value->is_object() ||
        (format && (!format->is_string() || format->get_ref<const std::string&>() != kFormat)) || !name ||
        !name->is_string())
        return std::nullopt;
    return name->get<std::string>();
}

bool FolderIsWritable(const std::string& path) {
    return platform::FolderAllows(path, platform::FolderAccess::Write);
}

// An empty list means a folder without flights; nothing at all means the folder could not be read.
std::optional<std::vector<std::string>> ListFlightFiles(const std::string& path) {
    auto names = platform::FolderEntries(path);
    if (!names) return std::nullopt;
    std::erase_if(*names, [](const std::string& name) { return !HasFlightExtension(name); });
    std::sort(names->begin(), names->end(),
              [](const std::string& a, const std::string& b) { return FlightFileBefore(a, b); });
    return names;
}

FolderOpening OpenContestFolder(const std::string& path, const ContestFileReading* contestFile) {
    FolderOpening opening;
    // Set before the checks, so a failed opening still carries the path that was tried.
    opening.folder.path = path;
    if (path.empty() || !IsDirectory(path)) {
        ALT_LOG(Contest, Warning) << "not a contest folder: " << path;
        opening.problem = FolderProblem::NotAFolder;
        return opening;
    }
    if (!platform::FolderAllows(path, platform::FolderAccess::List)) {
        ALT_LOG(Contest, Warning) << "contest folder cannot be listed: " << path;
        opening.problem = FolderProblem::CannotList;
        return opening;
    }
    // Not a failure: a folder on a write-protected medium opens for reading.
    opening.folder.readOnly = !FolderIsWritable(path);
    ALT_LOG(Contest, Info) << "contest folder " << path << (opening.folder.readOnly ? " (read-only)" : "");
    // A caller's reading saves a second read of the file. A missing or foreign contest.json just
    // leaves name and round empty.
    if (const auto file = contestFile ? OurContestFile(*contestFile) : ReadContestFile(path)) {
        // Each key stands alone: {"name": 7, "round": 3} gives no name but round 3.
        if (const Json* name = Member(*file, "name"); name && name->is_string())
            opening.folder.name = name->get<std::string>();
        opening.folder.round = SavedRound(*file);
    }
    return opening;
}

// Replaces even a foreign contest.json, so NotOurs does not arise here; a refused lock or journal
// comes back as CannotWrite.
CreateOutcome CreateContest(const std::string& path, const std::string& name) {
    if (path.empty()) return CreateOutcome::CannotWrite;
    if (!IsDirectory(path)) {
        const platform::MakeFolderOutcome made = platform::MakeFolder(path);
        if (made == platform::MakeFolderOutcome::NotPermitted) return CreateOutcome::ReadOnly;
        if (made != platform::MakeFolderOutcome::Ready) return CreateOutcome::CannotWrite;
    }
    // Asked before the update, which reports every refusal as CannotWrite and could not tell a
    // read-only folder apart.
    if (!FolderIsWritable(path)) return CreateOutcome::ReadOnly;
    // A contest made again over an existing one is renamed: its classes, teams and round stay.
    return UpdateContestFile(
               path, [&name](Json& file) { file["name"] = name; }, true) == ContestFileOutcome::Done
               ? CreateOutcome::Created
               : CreateOutcome::CannotWrite;
}

} // namespace alt::contest
