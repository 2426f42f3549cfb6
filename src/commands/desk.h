#pragma once
// The judges' desk: an altimeter issued to a competitor (its settings read, any unread flight kept first,
// the competitor's number written as the settings dialog writes it, read back, and the issue recorded in
// the journal) and taken back (the flight read into the contest as the read button does, checked against
// its issue, the return recorded), with the verdict the competitor reads and answers. Both programs run
// these steps; they tell the device exchanges' failures through the notifier and return the rest.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "contest/altimeter_register.h"
#include "core/flight_state.h"
#include "core/language.h"
#include "core/notice.h"
#include "link/adapter.h"
#include "link/exchange_observer.h"

namespace alt::commands {

// What the desk's steps talk through: the open adapter, the flights (the returned one lands there), the
// observer of the exchanges and the notifier of their failures and of the unread flight's question.
struct DeskLink {
    link::Adapter& adapter;
    FlightState& flights;
    link::ExchangeObserver& observer;
    Notifier& notifier;
    const Language& language;
};

enum class IssueOutcome {
    Done,           // written, read back the same and recorded
    FolderProblem,  // the folder cannot take the desk's entries (missing, read-only, its lock): nothing read
    DeviceFailed,   // the identity and settings could not be read (told): nothing written
    OtherAltimeter, // the roster gives the competitor another altimeter: nothing written
    UnreadFlightLeft, // the altimeter holds an unread flight the judge did not read first: nothing written
    UnreadFlightLost, // reading or keeping the unread flight failed: nothing written
    ReplacedValues,   // the settings read had to replace values (fields in `detail`): nothing written
    BadCompetitor,    // the number does not go into the altimeter's field: nothing written
    NotWritten,       // the write was refused or not acknowledged (told): not recorded
    NotKept,          // written, but read back different (fields in `detail`): not recorded
    SerialChanged,    // an altimeter with another serial number answered midway: not recorded
    JournalFailed,    // written into the altimeter, but the journal refused the entry: not recorded
};

struct IssueResult {
    IssueOutcome outcome = IssueOutcome::DeviceFailed;
    contest::DeskIssue issue;               // serial, model, firmware, competitor, name, round
    std::optional<uint32_t> rosterSerial;   // OtherAltimeter: the roster's altimeter of the competitor
    uint32_t otherSerial = 0;               // SerialChanged: the serial number that answered
    std::string keptFlight;                 // the unread flight's file in the folder, when one was kept
    std::optional<uint32_t> nextCompetitor; // the roster's next number not yet issued in the round
    std::string detail;
};

// The issue step. `competitor` 1..65535, `round` 1..99 (checked by the caller).
IssueResult IssueAltimeter(DeskLink& link, const std::string& folder, uint32_t competitor, int round);

// The words of an issue's outcome (Done: the announcement "Altimetr 2345 → zawodnik 117 ..., runda 2").
std::string IssueText(const IssueResult& result, Language language);
// "Następny: 118" / "Next: 118", or empty.
std::string NextCompetitorText(const IssueResult& result, Language language);

// What the return checks against its issue.
struct DeskChecks {
    bool serial = true;         // the altimeter and its flight are the one issued
    bool competitor = true;     // the flight carries the number written at the issue
    bool newMeasurement = true; // the altimeter recorded a flight after the issue
    bool round = true;          // the round the judge expects is the issue's
    bool AllHeld() const { return serial && competitor && newMeasurement && round; }
};

// What the competitor sees at the desk: who, the value the class counts, the status.
struct Verdict {
    uint32_t competitor = 0;
    std::string name, className;
    int round = 0;
    uint32_t serial = 0;
    std::string file;
    std::optional<double> valueM;      // as the class rule counts it; nothing: not counted
    std::optional<double> robustApexM; // the robust estimate and its 95 % band, when made
    std::optional<double> robustBandM;
    std::string status; // "valid", "void", "no_data", "old", "manual"
};

enum class ReturnOutcome {
    Done,          // read, kept (or already held) and recorded; `checks` say what held
    FolderProblem, // the folder cannot take the flight: nothing read
    DeviceFailed,  // no altimeter, or the read failed (told): nothing kept
    CutShort,      // the flight came incomplete (told): nothing kept, the issue stays open
    NoMeasurement, // the altimeter holds no measurement (told): nothing kept
    NotIssued,     // no open issue for this altimeter (or for the competitor named): nothing kept
    NotKept,       // the flight could not be written into the folder (`detail` names the file)
    JournalFailed, // the flight is in the folder, the return is not recorded: retry
};

struct ReturnResult {
    ReturnOutcome outcome = ReturnOutcome::DeviceFailed;
    contest::DeskIssue issue;
    uint32_t serial = 0;           // what the altimeter's flight says
    uint32_t flightCompetitor = 0; // the number the flight carries
    DeskChecks checks;
    std::optional<int> askedRound; // the round the judge expected
    Verdict verdict;
    std::string detail;
};

// The return step. `competitor`: the number the judge typed (the issue of that competitor is checked);
// without it, the open issue of the altimeter that answers. `round`: the round the judge expects.
ReturnResult TakeBackAltimeter(DeskLink& link, const std::string& folder, std::optional<uint32_t> competitor,
                               std::optional<int> round);

// Each check that failed in words, one a line; empty when every one held.
std::vector<std::string> MismatchTexts(const ReturnResult& result, Language language);
// The words of a return that was not done.
std::string ReturnProblemText(const ReturnResult& result, Language language);
// The verdict's lines for the competitor: "117 Łukasz Żółkiewski", "F1A, runda 2", "152,3 m (± 0,8 m)",
// "ważny".
std::vector<std::string> VerdictLines(const Verdict& verdict, Language language);

enum class VerdictAnswer { Agree, Protest };
const char* VerdictAnswerName(VerdictAnswer answer); // "agree", "protest"

// The verdict of the competitor's latest return (in `round`, when given), from the journal.
std::optional<Verdict> LastVerdictOf(const std::string& folder, uint32_t competitor,
                                     std::optional<int> round);

// The competitor's answer into the journal; false when the journal refused it (or the folder's lock).
bool RecordVerdictAnswer(const std::string& folder, const Verdict& verdict, VerdictAnswer answer);

} // namespace alt::commands
