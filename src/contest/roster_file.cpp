/*
 * Reads, edits and imports the roster kept in a contest folder. Reading also returns the file's
 * raw text, which a later save hands back so that it can be compared with what is on disk. Saving
 * and importing share one write path, which takes the folder's lock, records the change in the
 * journal and then replaces the file.
 */
#include "contest/roster_file.h"

#include <cstdint>
#include <span>

#include "contest/contest_folder.h"
#include "contest/contest_lock.h"
#include "contest/journal.h"
#include "contest/small_file.h"
#include "platform/file_system.h"
#include "platform/file_writes.h"
#include "platform/folder_lock.h"

namespace alt::contest {

namespace {

// Why a roster file could not be read.
RosterProblem ReadProblemOf(const std::string& path, bool tooLarge) {
    // A path that is not a regular file is reported as such even when it was also too large; a
    // path without a status falls through to the other two codes.
    const auto status = platform::StatusOf(path);
    const RosterProblemCode code = status && status->kind != platform::FileKind::Regular
                                       ? RosterProblemCode::NotRegular
                                   : tooLarge ? RosterProblemCode::TooLarge
                                              : RosterProblemCode::CannotRead;
    return {0, code, {}, path};
}

// The problems of a text read from `file`, named by it.
std::vector<RosterProblem> Named(const std::string& file, std::vector<RosterProblem> problems) {
    for (RosterProblem& problem : problems)
        problem.file = file;
    return problems;
}

} // namespace

RosterReading ReadRoster(const std::string& folder) {
    RosterReading reading;
    const std::string path = PathInFolder(folder, kRosterFileName);
    if (!platform::StatusOf(path)) return reading;
    reading.present = true;
    bool tooLarge = false;
    const auto text = ReadSmallFile(path, kRosterSizeLimit, &tooLarge);
    if (!text) {
        RosterProblem problem = ReadProblemOf(path, tooLarge);
        // The folder's own roster goes by its bare name here, while an import keeps the full path
        // of its source.
        problem.file = kRosterFileName;
        reading.problems.push_back(std::move(problem));
        return reading;
    }
    // Problems do not discard the parsed roster here, unlike in ImportRoster, where a single one
    // stops the import.
    RosterParse parse = ParseRoster(*text);
    reading.roster = std::move(parse.roster);
    reading.problems = Named(kRosterFileName, std::move(parse.problems));
    reading.warnings = Named(kRosterFileName, std::move(parse.warnings));
    reading.text = *text;
    return reading;
}

namespace {

// Under the folder's lock, after the journal's entry: `action` is "import" or "edit".
bool WriteRoster(const std::string& folder, const Roster& roster, const char* action) {
    // Held until the function returns, so the journal entry and the replacement happen under the
    // same lock.
    const platform::FolderLock lock(folder, kLockFileName);
    if (!LockHeld(lock, folder, "roster change")) return false;
    // Built once, so the hash in the journal is that of the very bytes written below.
    const std::string written = RosterText(roster);
    const JournalEntry entry{
        "roster",
        {{"action", action}, {"roster_sha256", TextSha256(written)}, {"competitors", roster.entries.size()}},
        {}};
    // The entry comes first: if it cannot be written, the roster stays untouched and no
    // replacement goes unrecorded.
    if (AppendJournalEntry(folder, entry) != JournalOutcome::Written) return false;
    // A link planted under the roster's name is replaced, never written through.
    return platform::ReplaceOwnFile(PathInFolder(folder, kRosterFileName),
                                    std::span(reinterpret_cast<const uint8_t*>(written.data()),
                                              written.size())) == platform::FileOutcome::Done;
}

} // namespace

RosterSave SaveRoster(const std::string& folder, const Roster& roster, const std::string& readText) {
    const std::string path = PathInFolder(folder, kRosterFileName);
    // A missing file counts as empty text, matching what ReadRoster returns for a folder without a
    // roster.
    const std::optional<std::string> now =
        platform::StatusOf(path) ? ReadSmallFile(path, kRosterSizeLimit) : std::optional<std::string>("");
    // A file that exists but cannot be read, or exceeds the limit, also counts as changed, because
    // its content cannot be compared.
    if (!now || *now != readText) return RosterSave::ChangedMeanwhile;
    return WriteRoster(folder, roster, "edit") ? RosterSave::Done : RosterSave::CannotWrite;
}

RosterImport ImportRoster(const std::string& folder, const std::string& source, ExistingRoster existing) {
    RosterImport import;
    bool tooLarge = false;
    const auto text = ReadSmallFile(source, kRosterSizeLimit, &tooLarge);
    if (!text) {
        import.problems.push_back(ReadProblemOf(source, tooLarge));
        return import;
    }
    RosterParse parse = ParseRoster(*text);
    if (!parse.problems.empty()) {
        import.problems = Named(source, std::move(parse.problems));
        return import;
    }
    import.warnings = Named(source, std::move(parse.warnings));
    import.competitors = parse.roster.entries.size();
    const std::string target = PathInFolder(folder, kRosterFileName);
    // Warnings and the competitor count are already filled in, so a refused import still tells
    // what a Replace would bring.
    if (existing == ExistingRoster::Keep && platform::StatusOf(target)) {
        import.rosterExists = true;
        return import;
    }
    // A lock not held, a failed journal entry and a failed replacement all end up as CannotWrite,
    // naming the target rather than the source.
    if (!WriteRoster(folder, parse.roster, "import")) {
        import.problems.push_back({0, RosterProblemCode::CannotWrite, {}, target});
        return import;
    }
    import.written = true;
    return import;
}

} // namespace alt::contest
