/*
 * Reads contest.json in one pass and rewrites it whole for each change. A reading keeps the parsed
 * object or the reason there is none, and the filter for this program's own files works on that
 * reading, so one read can serve several questions. A change goes lock, read, edit, journal,
 * replace, in that order, and saving the round takes the same path as any other edit.
 */
#include "contest/contest_file.h"

#include "contest/contest_lock.h"
#include "contest/folder_paths.h"
#include "contest/journal.h"
#include "contest/small_file.h"
#include "core/log.h"
#include "platform/file_system.h"
#include "platform/file_writes.h"
#include "platform/folder_lock.h"

namespace alt::contest {

namespace {

// Put into a new file and compared when one is read. contest_folder.cpp has the same text, and the
// two must stay equal.
constexpr std::string_view kFormat = "altimetr-contest";
// Bounds both saving and reading back, so a round that can be saved can also be read again.
constexpr int kLargestRound = 9;

// README shows contest.json as a judge writes it by hand ({"name": "Puchar"}), without "format": an
// object without one is ours as well; one naming another format belongs to another program.
bool IsOurs(const Json& value) {
    if (!value.is_object()) return false;
    const Json* format = Member(value, "format");
    // The type is tested before the text because get_ref throws on a value of another type;
    // {"format": 3} is therefore refused quietly.
    return format == nullptr || (format->is_string() && format->get_ref<const std::string&>() == kFormat);
}

} // namespace

ContestFileReading ReadContestFileOnce(const std::string& folder) {
    ContestFileReading reading;
    const std::string path = PathInFolder(folder, kContestFileName);
    const auto status = platform::StatusOf(path);
    // A missing file is no problem: `present` stays false and `problem` stays None, so a caller
    // has to look at both.
    if (!status) return reading;
    reading.present = true;
    bool tooLarge = false;
    // Something that is not a regular file is never opened; it gets no text, just like a failed
    // read.
    const auto text = status->kind == platform::FileKind::Regular
                          ? ReadSmallFile(path, kContestFileLimit, &tooLarge)
                          : std::nullopt;
    // Causes are tested from the first stage to the last, since an early failure leaves all later
    // results empty too. A folder named contest.json has neither text nor value, yet is reported
    // as NotRegular.
    auto value = text ? ParseJson(*text, kMaxJsonValues, &reading.json) : std::nullopt;
    // Which limit the file passed, so that the judge knows what to mend.
    reading.problem = status->kind != platform::FileKind::Regular ? ContestFileProblem::NotRegular
                      : tooLarge                                  ? ContestFileProblem::TooLarge
                      : !text                                     ? ContestFileProblem::CannotRead
                      : !value                                    ? ContestFileProblem::NotJson
                      : !value->is_object()                       ? ContestFileProblem::NotObject
                                                                  : ContestFileProblem::None;
    if (reading.problem == ContestFileProblem::None) reading.value = std::move(value);
    return reading;
}

// Gives a copy, so the caller may edit it while the reading stays usable.
std::optional<Json> OurContestFile(const ContestFileReading& reading) {
    if (!reading.value || !IsOurs(*reading.value)) return std::nullopt;
    return reading.value;
}

std::optional<Json> ReadContestFile(const std::string& folder) {
    return OurContestFile(ReadContestFileOnce(folder));
}

ContestFileOutcome UpdateContestFile(const std::string& folder, const std::function<void(Json&)>& change,
                                     bool replaceForeign) {
    // Stays in scope until the return, so the read, the journal entry and the replacement all
    // happen under one lock. Reading before it could edit an outdated file and lose another desk's
    // change.
    const platform::FolderLock lock(folder, kLockFileName);
    if (!LockHeld(lock, folder, "contest.json change")) return ContestFileOutcome::CannotWrite;
    RemoveLeftovers(folder);
    const std::string path = PathInFolder(folder, kContestFileName);
    std::optional<Json> file = ReadContestFile(folder);
    if (!file) {
        // ReadContestFile gives nothing for a missing file and for an unusable one alike; the
        // status tells them apart. Broken JSON therefore counts as NotOurs too.
        if (platform::StatusOf(path) && !replaceForeign) return ContestFileOutcome::NotOurs;
        file = Json::object();
        (*file)["format"] = std::string(kFormat);
        (*file)["version"] = 1;
    }
    // Taken after "format" and "version" are set in a new file, so that these two do not appear in
    // the journal as changes.
    const Json before = *file;
    change(*file);
    // The same bytes are hashed for the journal and written to the file, so the journal's hash is
    // that of the new contest.json.
    const std::string text = DumpJson(*file, 2) + "\n";
    // The journal tells of the change before it is made, each key changed before and after; a journal
    // that refuses leaves it unmade.
    Json was = Json::object(), now = Json::object();
    // Old values of keys changed or removed; the second loop collects new values of keys changed
    // or added. Round 2 becoming 3 gives {"round": 2} and {"round": 3}.
    for (auto it = before.begin(); it != before.end(); ++it)
        if (!file->contains(it.key()) || (*file)[it.key()] != it.value()) was[it.key()] = it.value();
    for (auto it = file->begin(); it != file->end(); ++it)
        if (!before.contains(it.key()) || before[it.key()] != it.value()) now[it.key()] = it.value();
    // The first round chosen leaves `was` empty, a later choice leaves one key in it; both are
    // journalled as "round".
    const bool roundOnly = now.size() == 1 && now.contains("round") && was.size() <= 1;
    JournalEntry entry{roundOnly ? "round" : "rules", {{"contest_sha256", TextSha256(text)}}, {}};
    if (roundOnly) {
        entry.details["round"] = now["round"];
    } else {
        entry.details["before"] = std::move(was);
        entry.details["after"] = std::move(now);
    }
    if (AppendJournalEntry(folder, entry) != JournalOutcome::Written) return ContestFileOutcome::CannotWrite;
    // A link planted under the name is replaced, never written through.
    const bool written = platform::ReplaceOwnFile(path, {reinterpret_cast<const uint8_t*>(text.data()),
                                                         text.size()}) == platform::FileOutcome::Done;
    if (written) {
        ALT_LOG(Contest, Info) << "written " << path;
    } else {
        ALT_LOG(Contest, Error) << "cannot write " << path;
    }
    return written ? ContestFileOutcome::Done : ContestFileOutcome::CannotWrite;
}

// A missing, fractional or out-of-range round reads as none chosen: "round": 12 gives nothing.
std::optional<int> SavedRound(const Json& contestFile) {
    const Json* round = Member(contestFile, "round");
    if (!round) return std::nullopt;
    const auto value = WholeNumber(*round, 1, kLargestRound);
    if (!value) return std::nullopt;
    return static_cast<int>(*value);
}

ContestFileOutcome SaveRound(const std::string& folder, int round) {
    // Refused before the lock is taken, so a bad number leaves no trace in the folder or its
    // journal.
    if (round < 1 || round > kLargestRound) return ContestFileOutcome::CannotWrite;
    return UpdateContestFile(folder, [round](Json& file) { file["round"] = round; });
}

} // namespace alt::contest
