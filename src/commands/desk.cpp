/*
 * Runs the two exchanges of a contest desk over a connected altimeter: issuing it to a competitor
 * for a round, and taking it back with its flight. Both check first that the folder takes entries,
 * then talk to the device, and append a journal entry last; a step that fails returns at once with
 * its own outcome, which the text functions put into words. The journal ties the calls together: a
 * return looks up the open issue in the folder, and an earlier verdict is rebuilt from the return
 * entries. A downloaded flight passes through link.flights, so it has to be kept before another
 * download replaces it.
 */
#include "commands/desk.h"

#include <algorithm>

#include "commands/contest_commands.h"
#include "commands/device_exchanges.h"
#include "commands/flight_commands.h"
#include "commands/saved_flight.h"
#include "config/settings_changes.h"
#include "config/settings_form.h"
#include "config/settings_verify.h"
#include "config/settings_write.h"
#include "contest/contest_folder.h"
#include "contest/folder_paths.h"
#include "contest/journal.h"
#include "contest/read_time.h"
#include "contest/roster_file.h"
#include "core/bytes.h"
#include "core/format.h"
#include "core/previous_flight_box.h"
#include "core/texts.h"
#include "link/download.h"
#include "platform/folder_lock.h"

namespace alt::commands {

namespace {

const TextPair kCaptionDesk{TextId::DeskCaptionDesk};
const TextPair kUnreadFlightAsk{TextId::DeskUnreadFlightAsk};

const TextPair kAnnounceAltimeter{TextId::DeskAnnounceAltimeter};
const TextPair kAnnounceCompetitor{TextId::DeskAnnounceCompetitor};
const TextPair kAnnounceRound{TextId::DeskAnnounceRound};
const TextPair kNext{TextId::DeskNext};
const TextPair kIssueFolder{TextId::DeskIssueFolder};
const TextPair kIssueDevice{TextId::DeskIssueDevice};
// IssueText joins these pieces around three values in a fixed order: the competitor, the serial
// the roster gives them, then the serial of the connected altimeter. A translation has to keep
// that order.
const TextPair kOtherAltimeter1{TextId::DeskOtherAltimeter1};
const TextPair kOtherAltimeter2{TextId::DeskOtherAltimeter2};
const TextPair kOtherAltimeter3{TextId::DeskOtherAltimeter3};
const TextPair kOtherAltimeter4{TextId::DeskOtherAltimeter4};
const TextPair kUnreadLeft{TextId::DeskUnreadLeft};
const TextPair kUnreadLost{TextId::DeskUnreadLost};
const TextPair kReplaced{TextId::DeskReplaced};
const TextPair kBadCompetitor{TextId::DeskBadCompetitor};
const TextPair kNotWritten{TextId::DeskNotWritten};
const TextPair kNotKept{TextId::DeskNotKept};
// The serial that answered goes between the first and second piece, the serial expected between
// the second and third.
const TextPair kSerialChanged1{TextId::DeskSerialChanged1};
const TextPair kSerialChanged2{TextId::DeskSerialChanged2};
const TextPair kSerialChanged3{TextId::DeskSerialChanged3};
const TextPair kIssueJournal{TextId::DeskIssueJournal};

const TextPair kReturnFolder{TextId::DeskReturnFolder};
const TextPair kReturnDevice{TextId::DeskReturnDevice};
const TextPair kCutShort{TextId::DeskCutShort};
const TextPair kNoMeasurementDesk{TextId::DeskNoMeasurementDesk};
const TextPair kNotIssued1{TextId::DeskNotIssued1};
const TextPair kNotIssued2{TextId::DeskNotIssued2};
// This piece is used only when a competitor number was given; the other three have to read well
// without it.
const TextPair kNotIssued3{TextId::DeskNotIssued3};
const TextPair kNotIssued4{TextId::DeskNotIssued4};
const TextPair kReturnNotKept{TextId::DeskReturnNotKept};
const TextPair kReturnJournal{TextId::DeskReturnJournal};

const TextPair kSerialMismatch1{TextId::DeskSerialMismatch1};
const TextPair kSerialMismatch2{TextId::DeskSerialMismatch2};
const TextPair kCompetitorMismatch1{TextId::DeskCompetitorMismatch1};
const TextPair kCompetitorMismatch2{TextId::DeskCompetitorMismatch2};
const TextPair kNoNewMeasurement{TextId::DeskNoNewMeasurement};
const TextPair kRoundMismatch1{TextId::DeskRoundMismatch1};
const TextPair kRoundMismatch2{TextId::DeskRoundMismatch2};

// The text has to begin with two single-byte characters that separate it from a class name:
// VerdictLines cuts off exactly two bytes when there is no class.
const TextPair kRoundWord{TextId::DeskRoundWord};
const TextPair kNotCounted{TextId::DeskNotCounted};
const TextPair kStatusValid{TextId::DeskStatusValid};
const TextPair kStatusVoid{TextId::DeskStatusVoid};
const TextPair kStatusNoData{TextId::DeskStatusNoData};
const TextPair kStatusOld{TextId::DeskStatusOld};
const TextPair kStatusManual{TextId::DeskStatusManual};

// For words shown to people only: the journal gets the number itself. 123.4 reads "123,4" in
// Polish and stays "123.4" otherwise.
std::string Decimal(double value, Language language) {
    std::string text = FormatOneDecimal(value);
    if (language == Language::Polish) std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

// Asked before the altimeter is touched, so that a read-only or unusable folder stops the exchange
// while nothing has changed. It tells the state at that moment only; Record can still fail later.
bool FolderTakesEntries(const std::string& folder) {
    const contest::FolderOpening opening = contest::OpenContestFolder(folder);
    return opening.problem == contest::FolderProblem::None && !opening.folder.readOnly;
}

// The lock is held until the function returns, so the append happens wholly under it. A lock that
// is not obtained gives CannotWrite, which callers treat like any other failed write.
contest::JournalOutcome Record(const std::string& folder, const std::string& kind, Json details) {
    const platform::FolderLock lock(folder, contest::kLockFileName);
    if (!lock.Held()) return contest::JournalOutcome::CannotWrite;
    return contest::AppendJournalEntry(folder, {kind, std::move(details), {}});
}

// Counts the field rules' complaints while it lives, passing them on.
class CountingNotifier : public Notifier {
  public:
    explicit CountingNotifier(Notifier& notifier) : notifier_(notifier) {}
    Answer Notify(const Notice& notice) override {
        // Every notice counts, whatever its kind or its answer, so a user of the class compares
        // the count before and after a step.
        ++count;
        return notifier_.Notify(notice);
    }
    int count = 0;

  private:
    // Not owned: the wrapped notifier has to outlive this object.
    Notifier& notifier_;
};

// `taken` stays NotReceived both when nothing arrived and when the download was incomplete;
// `download` tells the two apart.
struct DownloadedFlight {
    link::DownloadResult download;
    TakeOutcome taken = TakeOutcome::NotReceived;
};

DownloadedFlight DownloadInto(DeskLink& link) {
    // Wraps the notifier for the download alone; that a flight was read before reaches the callers
    // as download.previousFlight. The notices further down go to the link's own notifier.
    WithoutPreviousFlightBox notifier(link.notifier);
    DownloadedFlight flight;
    flight.download = Download(link.adapter, link.observer, notifier);
    if (!flight.download.Received()) return flight;
    // Told and returned before the flight is taken over, so link.flights still holds what it held
    // before.
    if (flight.download.outcome.kind == link::OutcomeKind::Incomplete) {
        Tell(link.notifier, Exchange::Download, flight.download.outcome);
        return flight;
    }
    // TakeDownloadedFlight is handed a copy to consume, because the callers still read complete,
    // identitySerial and previousFlight from flight.download.
    link::DownloadResult copy = flight.download;
    flight.taken = TakeDownloadedFlight(link.flights, std::move(copy), link.adapter.Device().ModelCode());
    if (flight.taken == TakeOutcome::NoMeasurement)
        link.notifier.Notify(Notice::Message(text::NoMeasurement, text::CaptionProblem));
    return flight;
}

// The flight just downloaded into the folder, marked old when the altimeter said it was read before.
ContestAddition Keep(DeskLink& link, const std::string& folder, int round, uint32_t competitor,
                     bool previousFlight) {
    // Works on whatever flight link.flights holds now, so it may only follow a DownloadInto whose
    // `taken` is Flight.
    FlightState& flights = link.flights;
    // The cast drops any fraction, toward zero, before the temperature becomes the text that
    // ImageToSave takes.
    const std::string field = std::to_string(static_cast<int>(flights.Work.FlightTemperature));
    const std::vector<uint8_t> image = ImageToSave(flights, field);
    files::FlightSidecar reading = SidecarOfCurrentFlight(flights);
    // The mark travels in the sidecar; the flight's image is already made and stays as it is.
    if (previousFlight) reading.mark = files::FlightMark::Old;
    return AddFlightToContest(folder, round, image, competitor, flights.Work.SerialNumber,
                              contest::ReadTimeNow(), reading);
}

// A flight the folder already holds is as good as one just added: its path and row are there to go
// on with.
bool Kept(const ContestAddition& addition) {
    return addition.added.outcome == contest::AddOutcome::Added ||
           addition.added.outcome == contest::AddOutcome::AlreadyThere;
}

// The next roster number after `competitor` not yet issued an altimeter in the round.
std::optional<uint32_t> NextCompetitor(const contest::Roster& roster, const std::string& folder,
                                       uint32_t competitor, int round) {
    // The roster may be in any order, so the smallest fitting number is searched for. With 3, 12
    // and 7 on the roster and 7 already issued, the next after 3 is 12. Lower numbers are not gone
    // back to, and nothing is returned when none is left above.
    const std::vector<uint32_t> issued = contest::IssuedInRound(folder, round);
    std::optional<uint32_t> next;
    for (const contest::RosterEntry& entry : roster.entries)
        if (entry.competitor > competitor &&
            std::find(issued.begin(), issued.end(), entry.competitor) == issued.end() &&
            (!next || entry.competitor < *next))
            next = entry.competitor;
    return next;
}

} // namespace

IssueResult IssueAltimeter(DeskLink& link, const std::string& folder, uint32_t competitor, int round) {
    IssueResult result;
    // Filled in before the first check, so that IssueText can name the competitor for failures
    // too.
    result.issue.competitor = competitor;
    result.issue.round = round;
    if (!FolderTakesEntries(folder)) {
        result.outcome = IssueOutcome::FolderProblem;
        return result;
    }
    const contest::Roster roster = contest::ReadRoster(folder).roster;
    // A competitor missing from the roster can still be issued an altimeter; the name then stays
    // empty and no serial is compared. The pointer leads into `roster`, which therefore has to
    // live as long as it is used.
    const contest::RosterEntry* entry = roster.Find(competitor);
    if (entry) result.issue.name = entry->name;

    DeviceIdentity& device = link.adapter.Device();
    // The form reports to this counter instead of the link's notifier, which is how a refused
    // competitor number is noticed further down.
    CountingNotifier rules(link.notifier);
    config::SettingsForm form(device, rules, link.language);
    // Needed twice: at the start, and again after an unread flight was downloaded. The form is
    // activated only when the settings were read.
    const auto readSettings = [&] {
        if (!OpenSettings(link.adapter, form, link.notifier).Ok()) return false;
        form.Activate();
        return true;
    };
    if (!readSettings()) {
        result.outcome = IssueOutcome::DeviceFailed;
        return result;
    }
    // A copy, because `device` is a reference into the adapter and a later reading can change it.
    // All later checks for a swapped altimeter compare with this number.
    const uint32_t serial = device.SerialNumber;
    result.issue.serial = serial;
    result.issue.model = device.Model().name;
    result.issue.firmware = form.Text(config::Field::Edit_Wersja);
    // A competitor who brought their own altimeter is told before anything is written.
    if (entry && entry->altimeter && *entry->altimeter != serial) {
        result.rosterSerial = entry->altimeter;
        result.outcome = IssueOutcome::OtherAltimeter;
        return result;
    }

    // Never lose an unread flight: it goes into the folder first (under its own issue when it has one).
    if (form.newMeasurementAtRead) {
        // Any answer but Ok ends the issue here, with nothing written and the flight still on the
        // altimeter.
        if (link.notifier.Notify(Notice::YesNoQuestion(kUnreadFlightAsk, kCaptionDesk)) != Answer::Ok) {
            result.outcome = IssueOutcome::UnreadFlightLeft;
            return result;
        }
        const DownloadedFlight flight = DownloadInto(link);
        // Both conditions are needed before going on, since the later write also zeroes the
        // altimeter: the flight must have been taken over, and the download must be complete.
        if (flight.taken != TakeOutcome::Flight || !flight.download.complete) {
            result.outcome = IssueOutcome::UnreadFlightLost;
            return result;
        }
        // Catches another altimeter being plugged in between the reading of the settings and the
        // download, before its flight is filed under the wrong issue.
        if (flight.download.identitySerial != serial) {
            result.otherSerial = flight.download.identitySerial;
            result.outcome = IssueOutcome::SerialChanged;
            return result;
        }
        // An altimeter still out for round 2 and now being issued for round 3 has its unread
        // flight kept under round 2. Without an open issue the new round is used. The competitor
        // is the number the flight itself carries.
        const auto open = contest::OpenIssueOfAltimeter(folder, serial);
        const ContestAddition addition =
            Keep(link, folder, open ? open->round : round, link.flights.Work.CompetitorNumber, false);
        if (!Kept(addition)) {
            result.detail = addition.added.path;
            result.outcome = IssueOutcome::UnreadFlightLost;
            return result;
        }
        result.keptFlight = addition.added.file;
        // The download came between the first reading and the write, so the form is filled afresh
        // and the serial compared once more before anything is written.
        if (!readSettings()) {
            result.outcome = IssueOutcome::DeviceFailed;
            return result;
        }
        if (device.SerialNumber != serial) {
            result.otherSerial = device.SerialNumber;
            result.outcome = IssueOutcome::SerialChanged;
            return result;
        }
    }

    // Every other setting as it was: a value the read had to replace is not written in its place.
    for (const config::FieldReplacement& r : form.readReplacements)
        if (r.field != config::Field::E_NrZaw)
            result.detail +=
                (result.detail.empty() ? "" : ", ") + config::FieldCaption(r.field, link.language);
    // The detail is still empty when the loop above starts, so any text here names replaced
    // fields. The competitor's number is left out of them because it is about to be overwritten
    // anyway.
    if (!result.detail.empty()) {
        result.outcome = IssueOutcome::ReplacedValues;
        return result;
    }
    // Taken after the reading, so that complaints raised while the form was filled do not count
    // against the competitor's number.
    const int complaints = rules.count;
    const std::string number = std::to_string(competitor);
    form.SetText(config::Field::E_NrZaw, number);
    form.Exit(config::Field::E_NrZaw);
    // The text is compared as well as the count, because a rule may change the number without a
    // notice. Either way the issue stops before the write.
    if (rules.count != complaints || form.Text(config::Field::E_NrZaw) != number) {
        result.outcome = IssueOutcome::BadCompetitor;
        return result;
    }

    // The settings dialog's write and zeroing, then the settings read back.
    if (!config::ReadyToWrite(link.adapter, form) ||
        config::WriteDeviceSettings(link.adapter, form, link.observer, false) != config::WriteOutcome::Done) {
        result.outcome = IssueOutcome::NotWritten;
        return result;
    }
    link.observer.Wait(150);
    // The settings are asked from the device again: a write that reports Done is not yet taken as
    // proof that the values were kept.
    const std::optional<config::SettingsAnswers> answers = config::ReadSettingsAnswers(link.adapter);
    if (!answers) {
        result.detail = text::VerifyReadFailed.Pick(link.language);
        result.outcome = IssueOutcome::NotKept;
        return result;
    }
    // The serial is the 16-bit little-endian number at offset 2 of the identity answer: bytes 2C
    // 01 there mean 300. It is compared before the fields, as differences found on another
    // altimeter would say nothing about this one.
    if (const uint32_t answered = readU16le(answers->identity, 2); answered != serial) {
        result.otherSerial = answered;
        result.outcome = IssueOutcome::SerialChanged;
        return result;
    }
    const std::vector<std::string> differing = config::DifferingFields(form, device, *answers);
    if (!differing.empty()) {
        for (const std::string& name : differing) {
            // A name that matches no form field is shown as it stands, so that no difference goes
            // unmentioned.
            const auto field = config::FieldByName(name);
            result.detail += (result.detail.empty() ? "" : ", ") +
                             (field ? config::FieldCaption(*field, link.language) : name);
        }
        result.outcome = IssueOutcome::NotKept;
        return result;
    }

    const contest::DeskIssue& issue = result.issue;
    // Comes only after the settings read back as written, so a journalled issue stands for an
    // altimeter that really carries the number. When the entry fails, the altimeter has already
    // been written.
    if (Record(folder, contest::kDeskIssueKind,
               {{"serial", issue.serial},
                {"model", issue.model},
                {"firmware", issue.firmware},
                {"competitor", issue.competitor},
                {"name", issue.name},
                {"round", issue.round}}) != contest::JournalOutcome::Written) {
        result.outcome = IssueOutcome::JournalFailed;
        return result;
    }
    result.nextCompetitor = NextCompetitor(roster, folder, competitor, round);
    result.outcome = IssueOutcome::Done;
    return result;
}

std::string IssueText(const IssueResult& r, Language language) {
    const std::string serial = std::to_string(r.issue.serial);
    const std::string competitor = std::to_string(r.issue.competitor);
    switch (r.outcome) {
    case IssueOutcome::Done:
        return Tr(kAnnounceAltimeter, language) + serial + Tr(kAnnounceCompetitor, language) + competitor +
               (r.issue.name.empty() ? "" : " " + r.issue.name) + Tr(kAnnounceRound, language) +
               std::to_string(r.issue.round);
    case IssueOutcome::FolderProblem:
        return Tr(kIssueFolder, language);
    case IssueOutcome::DeviceFailed:
        return Tr(kIssueDevice, language);
    case IssueOutcome::OtherAltimeter:
        return Tr(kOtherAltimeter1, language) + competitor + Tr(kOtherAltimeter2, language) +
               std::to_string(r.rosterSerial.value_or(0)) + Tr(kOtherAltimeter3, language) + serial +
               Tr(kOtherAltimeter4, language);
    case IssueOutcome::UnreadFlightLeft:
        return Tr(kUnreadLeft, language);
    case IssueOutcome::UnreadFlightLost:
        // The detail is set only when the folder did not keep the flight; after a failed download
        // there is none, and the brackets are dropped.
        return Tr(kUnreadLost, language) + (r.detail.empty() ? "" : " (" + r.detail + ")");
    case IssueOutcome::ReplacedValues:
        return Tr(kReplaced, language) + r.detail;
    case IssueOutcome::BadCompetitor:
        return Tr(kBadCompetitor, language);
    case IssueOutcome::NotWritten:
        return Tr(kNotWritten, language);
    case IssueOutcome::NotKept:
        return Tr(kNotKept, language) + r.detail;
    case IssueOutcome::SerialChanged:
        return Tr(kSerialChanged1, language) + std::to_string(r.otherSerial) + Tr(kSerialChanged2, language) +
               serial + Tr(kSerialChanged3, language);
    case IssueOutcome::JournalFailed:
        return Tr(kIssueJournal, language);
    }
    // Reached only by a value outside the enum. Without a default case the compiler can warn when
    // a new outcome has no text.
    return {};
}

std::string NextCompetitorText(const IssueResult& result, Language language) {
    return result.nextCompetitor ? Tr(kNext, language) + std::to_string(*result.nextCompetitor)
                                 : std::string();
}

// Disagreements between the issue and the flight do not stop a return: they are put into the
// checks and the flight is kept all the same. Only a missing issue, an unusable download or a
// failed write ends it early.
ReturnResult TakeBackAltimeter(DeskLink& link, const std::string& folder, std::optional<uint32_t> competitor,
                               std::optional<int> round) {
    ReturnResult result;
    if (!FolderTakesEntries(folder)) {
        result.outcome = ReturnOutcome::FolderProblem;
        return result;
    }
    const DownloadedFlight flight = DownloadInto(link);
    // Has to come before the look at `taken`, which is NotReceived for an incomplete download too
    // and would hide the difference between DeviceFailed and CutShort.
    if (!flight.download.Received()) {
        result.outcome = ReturnOutcome::DeviceFailed;
        return result;
    }
    // A partial flight is never counted: the issue stays open for the read to be tried again.
    if (!flight.download.complete || flight.download.outcome.kind == link::OutcomeKind::Incomplete) {
        result.outcome = ReturnOutcome::CutShort;
        return result;
    }
    if (flight.taken != TakeOutcome::Flight) {
        result.outcome = flight.taken == TakeOutcome::NoMeasurement ? ReturnOutcome::NoMeasurement
                                                                    : ReturnOutcome::DeviceFailed;
        return result;
    }
    const FlightState& flights = link.flights;
    result.serial = flights.Work.SerialNumber;
    result.flightCompetitor = flights.Work.CompetitorNumber;
    // Searching by competitor is what can reveal a mixed-up altimeter: when 7 was issued serial
    // 300 and hands in 301, the issue is found and the serial check fails. Searching by the
    // flight's own serial finds the issue of that altimeter, whoever brings it.
    const auto issue = competitor ? contest::OpenIssueOfCompetitor(folder, *competitor)
                                  : contest::OpenIssueOfAltimeter(folder, result.serial);
    if (!issue) {
        result.issue.serial = result.serial;
        // Zero stands for no number given; ReturnProblemText then leaves the competitor out.
        result.issue.competitor = competitor.value_or(0);
        result.outcome = ReturnOutcome::NotIssued;
        return result;
    }
    result.issue = *issue;
    // Two serials have to agree with the issue: the one stored with the flight and the one the
    // altimeter identified itself with during the download.
    result.checks.serial = result.serial == issue->serial && flight.download.identitySerial == issue->serial;
    result.checks.competitor = result.flightCompetitor == issue->competitor;
    result.checks.newMeasurement = !flight.download.previousFlight;
    // A round that was not asked for counts as agreeing.
    result.checks.round = !round || *round == issue->round;
    result.askedRound = round;

    // Kept either way, as the read button keeps it: under the number it carries, marked old when it is the
    // flight read before; the table flags what does not agree.
    const ContestAddition addition =
        Keep(link, folder, issue->round, result.flightCompetitor, flight.download.previousFlight);
    if (!Kept(addition)) {
        // Names the file concerned when the addition has a path, otherwise the folder.
        result.detail = addition.added.path.empty() ? folder : addition.added.path;
        result.outcome = ReturnOutcome::NotKept;
        return result;
    }
    // The row as the folder's table shows it: the roster's name and class, the value the class counts.
    const contest::Row row = ReadContestFlightRow(addition.added.path);
    Verdict& v = result.verdict;
    v.competitor = row.competitor;
    v.name = row.name;
    v.className = row.className;
    v.round = row.round;
    v.serial = result.serial;
    v.file = addition.added.file;
    v.valueM = row.value;
    v.robustApexM = row.robustApexM;
    v.robustBandM = row.robustBandM;
    v.status = contest::StatusCode(row.status);

    // `competitor` is the number of the issue and `flight_competitor` the one in the flight;
    // LastVerdictOf searches by the first, so a return is found under the issued number even when
    // the two differ. A flight without a counted value is written with a null value_m. These keys
    // are read back by name, so renaming one hides older entries.
    Json details = {{"serial", result.serial},
                    {"competitor", issue->competitor},
                    {"round", issue->round},
                    {"file", v.file},
                    {"flight_competitor", result.flightCompetitor},
                    {"checks",
                     {{"serial", result.checks.serial},
                      {"competitor", result.checks.competitor},
                      {"new_measurement", result.checks.newMeasurement},
                      {"round", result.checks.round}}},
                    {"value_m", v.valueM ? Json(*v.valueM) : Json()},
                    {"status", v.status}};
    // The flight is already in the folder when this fails. A second try is then met with
    // AlreadyThere, which Kept accepts, and can go on to the entry.
    if (Record(folder, contest::kDeskReturnKind, std::move(details)) != contest::JournalOutcome::Written) {
        result.outcome = ReturnOutcome::JournalFailed;
        return result;
    }
    result.outcome = ReturnOutcome::Done;
    return result;
}

// Gives one line for each failed check, so an empty list means full agreement. It is meaningful
// only once an issue was found, as the checks are not filled in before that. The serial and round
// lines name the issue's number first, the competitor line the flight's.
std::vector<std::string> MismatchTexts(const ReturnResult& r, Language language) {
    std::vector<std::string> lines;
    if (!r.checks.serial)
        lines.push_back(Tr(kSerialMismatch1, language) + std::to_string(r.issue.serial) +
                        Tr(kSerialMismatch2, language) + std::to_string(r.serial));
    if (!r.checks.competitor)
        lines.push_back(Tr(kCompetitorMismatch1, language) + std::to_string(r.flightCompetitor) +
                        Tr(kCompetitorMismatch2, language) + std::to_string(r.issue.competitor));
    if (!r.checks.newMeasurement) lines.push_back(Tr(kNoNewMeasurement, language));
    if (!r.checks.round)
        lines.push_back(Tr(kRoundMismatch1, language) + std::to_string(r.issue.round) +
                        Tr(kRoundMismatch2, language) + std::to_string(r.askedRound.value_or(0)));
    return lines;
}

// Done gives an empty text, since a return that worked is told by VerdictLines instead.
std::string ReturnProblemText(const ReturnResult& r, Language language) {
    switch (r.outcome) {
    case ReturnOutcome::Done:
        return {};
    case ReturnOutcome::FolderProblem:
        return Tr(kReturnFolder, language);
    case ReturnOutcome::DeviceFailed:
        return Tr(kReturnDevice, language);
    case ReturnOutcome::CutShort:
        return Tr(kCutShort, language);
    case ReturnOutcome::NoMeasurement:
        return Tr(kNoMeasurementDesk, language);
    case ReturnOutcome::NotIssued:
        return Tr(kNotIssued1, language) + std::to_string(r.serial) + Tr(kNotIssued2, language) +
               (r.issue.competitor ? Tr(kNotIssued3, language) + std::to_string(r.issue.competitor) : "") +
               Tr(kNotIssued4, language);
    case ReturnOutcome::NotKept:
        return Tr(kReturnNotKept, language) + r.detail;
    case ReturnOutcome::JournalFailed:
        return Tr(kReturnJournal, language);
    }
    return {};
}

// The result is always four lines in this order: competitor, class and round, value, status. A
// value of 123.4 with a band of 1.5 reads "123,4 m (± 1,5 m)" in Polish; the band is shown only
// beside a value.
std::vector<std::string> VerdictLines(const Verdict& v, Language language) {
    std::vector<std::string> lines;
    lines.push_back(std::to_string(v.competitor) + (v.name.empty() ? "" : " " + v.name));
    // Without a class the line starts with the round word itself, so its two leading separator
    // bytes are cut off.
    lines.push_back((v.className.empty() ? "" : v.className) +
                    (v.className.empty() ? Tr(kRoundWord, language).substr(2) : Tr(kRoundWord, language)) +
                    std::to_string(v.round));
    std::string value = v.valueM ? Decimal(*v.valueM, language) + " m" : Tr(kNotCounted, language);
    if (v.valueM && v.robustBandM) value += " (± " + Decimal(*v.robustBandM, language) + " m)";
    lines.push_back(value);
    // A code not compared below, an empty one included, keeps this text, so a new status needs a
    // line of its own here.
    const TextPair* status = &kStatusValid;
    if (v.status == "void") status = &kStatusVoid;
    if (v.status == "no_data") status = &kStatusNoData;
    if (v.status == "old") status = &kStatusOld;
    if (v.status == "manual") status = &kStatusManual;
    lines.push_back(Tr(*status, language));
    return lines;
}

// These words are stored in the journal as the answer, so they are the same in every language and
// should not change once entries exist.
const char* VerdictAnswerName(VerdictAnswer answer) {
    switch (answer) {
    case VerdictAnswer::Agree:
        return "agree";
    case VerdictAnswer::Protest:
        return "protest";
    }
    return "agree";
}

// Goes through the whole journal without stopping at a match, so the latest return replaces
// earlier ones. Without a round, returns of any round match.
std::optional<Verdict> LastVerdictOf(const std::string& folder, uint32_t competitor,
                                     std::optional<int> round) {
    std::optional<Verdict> last;
    for (const contest::JournalLine& line : contest::ReadJournal(folder).lines) {
        if (!line.entry || (*line.entry)["kind"] != contest::kDeskReturnKind) continue;
        const Json& e = *line.entry;
        const Json* number = Member(e, "competitor");
        const Json* at = Member(e, "round");
        const Json* serial = Member(e, "serial");
        const Json* file = Member(e, "file");
        // Types are checked before the values are taken, so an entry with a missing or mistyped
        // field is passed over instead of throwing. The competitor is compared at 64 bits: a
        // stored 4294967303 would become 7 if cut to 32 bits first, and must not match competitor
        // 7.
        if (!number || !number->is_number_unsigned() || number->get<uint64_t>() != competitor || !at ||
            !at->is_number_integer() || (round && at->get<int64_t>() != *round) || !serial ||
            !serial->is_number_unsigned() || !file || !file->is_string())
            continue;
        // Holds only what the return entry keeps; the name, the class and the robust figures are
        // not journalled and stay at their defaults.
        Verdict v;
        v.competitor = competitor;
        v.round = static_cast<int>(at->get<int64_t>());
        v.serial = static_cast<uint32_t>(serial->get<uint64_t>());
        v.file = file->get<std::string>();
        // A null value_m is not a number, so the verdict stays without a value, as it was when
        // recorded.
        if (const Json* value = Member(e, "value_m"); value && value->is_number())
            v.valueM = value->get<double>();
        if (const Json* status = Member(e, "status"); status && status->is_string())
            v.status = status->get<std::string>();
        last = std::move(v);
    }
    return last;
}

// Uses only fields that both TakeBackAltimeter and LastVerdictOf fill in, so the answer can be
// recorded right after the return or later from the journal. False also covers a folder whose lock
// was not obtained.
bool RecordVerdictAnswer(const std::string& folder, const Verdict& verdict, VerdictAnswer answer) {
    return Record(folder, contest::kDeskVerdictKind,
                  {{"serial", verdict.serial},
                   {"competitor", verdict.competitor},
                   {"round", verdict.round},
                   {"file", verdict.file},
                   {"answer", VerdictAnswerName(answer)}}) == contest::JournalOutcome::Written;
}

} // namespace alt::commands
