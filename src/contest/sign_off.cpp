/*
 * Writes the jury's sign-off to the contest journal and works out from the journal whether the
 * results are still official. SignOffResults appends the entry under the folder's lock,
 * ReadResultsStanding replays the journal in order, and ResultsStandingText words what it found.
 * No flag is stored: a contest change journaled after the last sign-off is enough to make the
 * results provisional again, until the next one.
 */
#include "contest/sign_off.h"

#include <ctime>

#include "contest/altimeter_register.h"
#include "contest/contest_folder.h"
#include "contest/contest_lock.h"
#include "contest/entry_fields.h"
#include "contest/journal.h"
#include "contest/read_time.h"
#include "core/texts.h"
#include "files/flight_sidecar.h"
#include "platform/folder_lock.h"

namespace alt::contest {

namespace {

const TextPair kProvisional{TextId::SignOffProvisional};
const TextPair kOfficial{TextId::SignOffOfficial};
const TextPair kJury{TextId::SignOffJury};
const TextPair kHead{TextId::SignOffHead};
const TextPair kProtests{TextId::SignOffProtests};
const TextPair kSince{TextId::SignOffSince};

} // namespace

// Lists what does not count, so a new or unknown kind is taken as a change and ends the official
// standing unless it is excluded here.
bool IsContestChange(const std::string& kind) {
    return kind != "published" && kind != "signoff" && kind != "baseline" && kind != "break" &&
           kind != "flight_not_added" && !IsDeskKind(kind);
}

ResultsStanding ReadResultsStanding(const std::string& folder) {
    ResultsStanding standing;
    for (const JournalLine& line : ReadJournal(folder).lines) {
        if (line.entry) {
            const std::string kind = StringOf(*line.entry, "kind");
            if (kind == "signoff") {
                SignOff signOff{StringOf(*line.entry, "jury"), StringOf(*line.entry, "local"), std::nullopt,
                                StringOf(*line.entry, "head")};
                if (const std::string until = StringOf(*line.entry, "protest_until"); !until.empty())
                    signOff.protestUntil = until;
                standing.signOff = std::move(signOff);
                // The last sign-off wins and covers all changes before it: sign-off, change A,
                // sign-off, change B leaves only B. Changes before the first sign-off are not
                // collected.
                standing.changesSince.clear();
            } else if (standing.signOff && IsContestChange(kind)) {
                standing.changesSince.push_back(*line.entry);
            }
        }
    }
    return standing;
}

SignOffOutcome SignOffResults(const std::string& folder, const std::string& jury, int protestMinutes) {
    // An empty text is refused too, as is one of separators alone such as " , ".
    if (jury.find_first_not_of(" ,\t") == std::string::npos) return SignOffOutcome::NoJury;
    if (protestMinutes < 0 || protestMinutes > kLongestProtestMinutes) return SignOffOutcome::BadMinutes;
    if (!FolderIsWritable(folder)) return SignOffOutcome::ReadOnly;
    // Held until the return, so that the head read below and the entry appended after it belong
    // together.
    const platform::FolderLock lock(folder, kLockFileName);
    if (!LockHeld(lock, folder, "sign-off")) return SignOffOutcome::LockBroken;
    Json details = {{"jury", files::ClippedReason(jury)}, {"head", JournalHead(folder)}};
    if (protestMinutes > 0) {
        const ReadTime until =
            LocalReadTime(std::time(nullptr) + static_cast<std::time_t>(protestMinutes) * 60);
        // Cuts "HH:MM" out of "YYYY-MM-DDTHH:MM:SS": 60 minutes from 18:00 give "19:00".
        details["protest_until"] = IsoText(until).substr(11, 5);
    }
    return AppendJournalEntry(folder, {"signoff", std::move(details), {}}) == JournalOutcome::Written
               ? SignOffOutcome::Done
               : SignOffOutcome::CannotWrite;
}

std::string ResultsStandingText(const ResultsStanding& standing, const std::string& madeAt,
                                Language language) {
    if (!standing.Official()) {
        std::string text = Tr(kProvisional, language) + " (" + madeAt + ")";
        if (standing.signOff) text += ", " + Tr(kSince, language) + standing.signOff->local;
        return text;
    }
    // Official() is true only with a sign-off, so the optional holds a value from here on.
    const SignOff& s = *standing.signOff;
    std::string text = Tr(kOfficial, language) + " (" + s.local + "), " + Tr(kJury, language) + s.jury +
                       ", " + Tr(kHead, language) + s.head.substr(0, 12);
    if (s.protestUntil) text += ", " + Tr(kProtests, language) + *s.protestUntil;
    return text;
}

} // namespace alt::contest
