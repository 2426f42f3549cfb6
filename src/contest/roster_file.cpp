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

const TextPair kCannotRead{"nie można odczytać pliku", "the file cannot be read"};
const TextPair kTooLarge{"plik jest większy niż 4 MB", "the file is larger than 4 MB"};

// Why a roster file could not be read, in words.
std::string ReadProblemOf(const std::string& path, bool tooLarge, Language language) {
    const auto status = platform::StatusOf(path);
    if (status && status->kind != platform::FileKind::Regular)
        return Tr(text::ContestProblemNotRegular, language);
    return Tr(tooLarge ? kTooLarge : kCannotRead, language);
}
const TextPair kCannotWrite{"nie można zapisać pliku", "the file cannot be written"};

std::vector<std::string> Texts(const std::string& name, const std::vector<RosterProblem>& problems,
                               Language language) {
    std::vector<std::string> texts;
    for (const auto& problem : problems)
        texts.push_back(RosterProblemText(name, problem, language));
    return texts;
}

} // namespace

RosterReading ReadRoster(const std::string& folder, Language language) {
    RosterReading reading;
    const std::string path = PathInFolder(folder, kRosterFileName);
    if (!platform::StatusOf(path)) return reading;
    reading.present = true;
    bool tooLarge = false;
    const auto text = ReadSmallFile(path, kRosterSizeLimit, &tooLarge);
    if (!text) {
        reading.problems.push_back(
            RosterProblemText(kRosterFileName, {0, ReadProblemOf(path, tooLarge, language)}, language));
        return reading;
    }
    RosterParse parse = ParseRoster(*text, language);
    reading.roster = std::move(parse.roster);
    reading.problems = Texts(kRosterFileName, parse.problems, language);
    reading.warnings = Texts(kRosterFileName, parse.warnings, language);
    reading.text = *text;
    return reading;
}

namespace {

// Under the folder's lock, after the journal's entry: `action` is "import" or "edit".
bool WriteRoster(const std::string& folder, const Roster& roster, const char* action) {
    const platform::FolderLock lock(folder, kLockFileName);
    if (!LockHeld(lock, folder, "roster change")) return false;
    const std::string written = RosterText(roster);
    const JournalEntry entry{
        "roster",
        {{"action", action}, {"roster_sha256", TextSha256(written)}, {"competitors", roster.entries.size()}},
        {}};
    if (AppendJournalEntry(folder, entry) != JournalOutcome::Written) return false;
    // A link planted under the roster's name is replaced, never written through.
    return platform::ReplaceOwnFile(PathInFolder(folder, kRosterFileName),
                                    std::span(reinterpret_cast<const uint8_t*>(written.data()),
                                              written.size())) == platform::FileOutcome::Done;
}

} // namespace

RosterSave SaveRoster(const std::string& folder, const Roster& roster, const std::string& readText) {
    const std::string path = PathInFolder(folder, kRosterFileName);
    const std::optional<std::string> now =
        platform::StatusOf(path) ? ReadSmallFile(path, kRosterSizeLimit) : std::optional<std::string>("");
    if (!now || *now != readText) return RosterSave::ChangedMeanwhile;
    return WriteRoster(folder, roster, "edit") ? RosterSave::Done : RosterSave::CannotWrite;
}

RosterImport ImportRoster(const std::string& folder, const std::string& source, Language language,
                          ExistingRoster existing) {
    RosterImport import;
    bool tooLarge = false;
    const auto text = ReadSmallFile(source, kRosterSizeLimit, &tooLarge);
    if (!text) {
        import.problems.push_back(
            RosterProblemText(source, {0, ReadProblemOf(source, tooLarge, language)}, language));
        return import;
    }
    const RosterParse parse = ParseRoster(*text, language);
    if (!parse.problems.empty()) {
        import.problems = Texts(source, parse.problems, language);
        return import;
    }
    import.warnings = Texts(source, parse.warnings, language);
    import.competitors = parse.roster.entries.size();
    const std::string target = PathInFolder(folder, kRosterFileName);
    if (existing == ExistingRoster::Keep && platform::StatusOf(target)) {
        import.rosterExists = true;
        return import;
    }
    if (!WriteRoster(folder, parse.roster, "import")) {
        import.problems.push_back(RosterProblemText(target, {0, Tr(kCannotWrite, language)}, language));
        return import;
    }
    import.written = true;
    return import;
}

} // namespace alt::contest
