/*
 * Answers who did what to a flight, a competitor or a round by replaying the contest journal from
 * its start. JournalHistory walks the entries in order and keeps a map of whom each flight file
 * stood for so far, so that a correction turns up both under the competitor it took the flight
 * from and under the one it gave it to. Matches holds the owners gathered for an entry against the
 * filter. EntryInWords works apart from this, on one entry at a time: it picks the wording by the
 * entry's kind and leaves desk steps and penalties to helpers.
 */
#include "contest/journal_history.h"

#include <map>
#include <utility>

#include "contest/altimeter_register.h"
#include "contest/entry_fields.h"
#include "contest/flight_name.h"
#include "contest/journal.h"
#include "core/format.h"
#include "core/texts.h"

namespace alt::contest {

namespace {

using Owner = std::pair<uint32_t, int>; // competitor, round

// Whom a flight file stands for: its correction, else what its name says.
std::optional<Owner> OwnerOfState(const std::string& file, const Json* state) {
    // A correction counts only when both numbers are there; half a one falls through to the file
    // name, so the competitor and the round never come from different sources.
    if (state && state->is_object()) {
        if (const Json* correction = Member(*state, "correction"); correction && correction->is_object()) {
            const auto competitor = NumberOf(*correction, "competitor");
            const auto round = NumberOf(*correction, "round");
            if (competitor && round)
                return Owner{static_cast<uint32_t>(*competitor), static_cast<int>(*round)};
        }
    }
    // Without a usable correction the name decides. A name that does not parse gives no owner, and
    // JournalHistory then leaves its map as it was.
    if (const auto name = ParseFlightFileName(file)) return Owner{name->competitor, name->round};
    return std::nullopt;
}

// The file must be the same and, when a competitor or a round is asked for, one single owner must
// fit both. With the owners {17, 2} and {18, 3}, a filter for competitor 17 in round 3 finds
// nothing, though both numbers occur. An entry without owners passes only a filter that names
// neither.
bool Matches(const HistoryFilter& filter, const std::vector<Owner>& owners, const std::string& file) {
    if (filter.file && *filter.file != file) return false;
    if (!filter.competitor && !filter.round) return true;
    for (const Owner& owner : owners)
        if ((!filter.competitor || *filter.competitor == owner.first) &&
            (!filter.round || *filter.round == owner.second))
            return true;
    return false;
}

// Values are joined straight onto these phrases, so a space or bracket beside a value belongs
// either to the phrase or to the code that joins it. A change on one side needs a look at the
// other, in each language.
const TextPair kDesk{TextId::JournalHistoryDesk};
const TextPair kOperator{TextId::JournalHistoryOperator};
const TextPair kFlightAdded{TextId::JournalHistoryFlightAdded};
const TextPair kSidecarWritten{TextId::JournalHistorySidecarWritten};
const TextPair kStatus{TextId::JournalHistoryStatus};
const TextPair kCorrection{TextId::JournalHistoryCorrection};
const TextPair kAccepted{TextId::JournalHistoryAccepted};
const TextPair kManual{TextId::JournalHistoryManual};
const TextPair kRoster{TextId::JournalHistoryRoster};
const TextPair kRules{TextId::JournalHistoryRules};
const TextPair kRound{TextId::JournalHistoryRound};
const TextPair kPublished{TextId::JournalHistoryPublished};
const TextPair kSignedOff{TextId::JournalHistorySignedOff};
const TextPair kBaseline{TextId::JournalHistoryBaseline};
const TextPair kBreak{TextId::JournalHistoryBreak};
// Its users append the old value and a closing bracket, so the phrase itself has to bring the
// opening one.
const TextPair kWas{TextId::JournalHistoryWas};
const TextPair kReason{TextId::JournalHistoryReason};
const TextPair kCompetitor{TextId::JournalHistoryCompetitor};
const TextPair kRoundWord{TextId::JournalHistoryRoundWord};
const TextPair kCompetitors{TextId::JournalHistoryCompetitors};
const TextPair kJury{TextId::JournalHistoryJury};
const TextPair kAltimeter{TextId::JournalHistoryAltimeter};
const TextPair kIssuedTo{TextId::JournalHistoryIssuedTo};
const TextPair kTakenBackFrom{TextId::JournalHistoryTakenBackFrom};
const TextPair kMismatch{TextId::JournalHistoryMismatch};
const TextPair kChecksHeld{TextId::JournalHistoryChecksHeld};
const TextPair kSerialCheck{TextId::JournalHistorySerialCheck};
const TextPair kCompetitorCheck{TextId::JournalHistoryCompetitorCheck};
const TextPair kNewMeasurementCheck{TextId::JournalHistoryNewMeasurementCheck};
const TextPair kRoundCheck{TextId::JournalHistoryRoundCheck};
const TextPair kAgrees{TextId::JournalHistoryAgrees};
const TextPair kProtests{TextId::JournalHistoryProtests};

// "competitor 117, round 2"
std::string CompetitorAndRound(const Json& entry, Language language) {
    // Gives the two numbers with the round word between them; the word before the competitor comes
    // from the caller (kIssuedTo, kTakenBackFrom or kCompetitor). A missing number shows as 0.
    return std::to_string(NumberOf(entry, "competitor").value_or(0)) + Tr(kRoundWord, language) +
           std::to_string(NumberOf(entry, "round").value_or(0));
}

// The desk's three steps in words.
std::string DeskWords(const std::string& kind, const Json& entry, Language language) {
    const std::string altimeter =
        Tr(kAltimeter, language) + std::to_string(NumberOf(entry, "serial").value_or(0));
    if (kind == kDeskIssueKind) {
        std::string words = altimeter;
        // The bracket hangs on the model alone: without a model the firmware is not shown either.
        if (const std::string model = StringOf(entry, "model"); !model.empty())
            words += " (" + model + ", " + StringOf(entry, "firmware") + ")";
        return words + Tr(kIssuedTo, language) + CompetitorAndRound(entry, language);
    }
    if (kind == kDeskReturnKind) {
        std::string words = altimeter + Tr(kTakenBackFrom, language) + CompetitorAndRound(entry, language);
        if (const std::string file = StringOf(entry, "file"); !file.empty()) words += ": " + file;
        std::string failed;
        // Collects the checks recorded as false; one that is missing or no boolean is not named.
        // The first pair spells out its type because the loop deduces its element type from it,
        // and the bare braces after it convert to that type.
        if (const Json* checks = Member(entry, "checks"); checks && checks->is_object())
            for (const auto& [key, text] : {std::pair{"serial", &kSerialCheck},
                                            {"competitor", &kCompetitorCheck},
                                            {"new_measurement", &kNewMeasurementCheck},
                                            {"round", &kRoundCheck}})
                if (const Json* held = Member(*checks, key); held && held->is_boolean() && !held->get<bool>())
                    failed += (failed.empty() ? "" : ", ") + Tr(*text, language);
        // With serial and round recorded as false, kMismatch is followed by those two names, a
        // comma between them; kChecksHeld stands here when nothing was collected.
        return words + (failed.empty() ? Tr(kChecksHeld, language) : Tr(kMismatch, language) + failed);
    }
    // What is neither an issue nor a return is worded as the competitor's answer, so a further
    // kind let through by IsDeskKind needs its own branch above this one.
    return Tr(kCompetitor, language) + CompetitorAndRound(entry, language) +
           Tr(StringOf(entry, "answer") == "agree" ? kAgrees : kProtests, language) + " (" +
           StringOf(entry, "file") + ")";
}

const TextPair kPenaltyGiven{TextId::JournalHistoryPenaltyGiven};
const TextPair kBonusGiven{TextId::JournalHistoryBonusGiven};
const TextPair kPenaltiesWithdrawn{TextId::JournalHistoryPenaltiesWithdrawn};
const TextPair kBonusesWithdrawn{TextId::JournalHistoryBonusesWithdrawn};
const TextPair kOnFile{TextId::JournalHistoryOnFile};
const TextPair kOnCompetitor{TextId::JournalHistoryOnCompetitor};

// A penalty's kind and amount as penalties.json names them: "metres 15", "zero", "bonus 40".
std::string PenaltyWords(const Json& entry) {
    const std::string kind = StringOf(entry, "penalty_kind");
    const Json* amount = Member(entry, "amount");
    // The kind stands alone for "zero", and also when the amount is missing or no number.
    if (kind == "zero" || !amount || !amount->is_number()) return kind;
    return kind + " " + FormatOneDecimal(amount->get<double>());
}

// Whom a penalty entry concerns: the flight file, else the competitor.
std::string PenaltyTarget(const Json& entry, Language language) {
    const std::string file = StringOf(entry, "file");
    if (!file.empty()) return Tr(kOnFile, language) + file;
    return Tr(kOnCompetitor, language) + std::to_string(NumberOf(entry, "competitor").value_or(0));
}

// Status first, then the correction in the manner of flight names: status "void" with competitor
// 17 and round 2 gives "void Z17 R2". The dash stands for no state at all, so that "was" still has
// something after it.
std::string StateWords(const Json* state) {
    if (!state || !state->is_object()) return "-";
    std::string words = StringOf(*state, "status");
    if (const Json* c = Member(*state, "correction"); c && c->is_object())
        words += " Z" + std::to_string(NumberOf(*c, "competitor").value_or(0)) + " R" +
                 std::to_string(NumberOf(*c, "round").value_or(0));
    return words;
}

} // namespace

// One pass in journal order, which the map depends on: an entry is judged by the owners known when
// it was written, not by those of today.
std::vector<Json> JournalHistory(const std::string& folder, const HistoryFilter& filter) {
    std::vector<Json> entries;
    std::map<std::string, Owner> owners; // what each flight file stood for before the entry
    for (JournalLine& line : ReadJournal(folder).lines) {
        // Lines that gave no entry are passed over; the history goes on with the next one.
        if (!line.entry) continue;
        const Json& entry = *line.entry;
        const std::string file = StringOf(entry, "file");
        std::vector<Owner> concerned;
        // The entry's own numbers. A missing round becomes 0, so a filter by competitor alone
        // still finds the entry.
        if (const auto competitor = NumberOf(entry, "competitor"))
            concerned.push_back(
                {static_cast<uint32_t>(*competitor), static_cast<int>(NumberOf(entry, "round").value_or(0))});
        if (!file.empty()) {
            // The earlier owner is looked up before the map is overwritten below. If a correction
            // moves a file from {17, 2} to {18, 2}, both are pushed here and the entry shows for
            // 17 and for 18; from the next entry on, the file stands for 18.
            if (const auto it = owners.find(file); it != owners.end()) concerned.push_back(it->second);
            if (const auto after = OwnerOfState(file, Member(entry, "state"))) {
                concerned.push_back(*after);
                owners[file] = *after;
            }
        }
        // These entries carry a list of flights with their states. It only brings the map up to
        // date and adds nothing to the owners concerned; otherwise such an entry would appear in
        // the history of each competitor listed. A later correction of a listed flight then finds
        // its earlier owner.
        if (StringOf(entry, "kind") == "baseline" || StringOf(entry, "kind") == "break")
            if (const Json* flights = Member(entry, "flights"); flights && flights->is_array())
                for (const Json& flight : *flights)
                    if (flight.is_object())
                        if (const auto owner =
                                OwnerOfState(StringOf(flight, "file"), Member(flight, "state")))
                            owners[StringOf(flight, "file")] = *owner;
        // The entry is moved out of the line, and the reference above points into it, so nothing
        // may read it after this step. Its file name was copied before.
        if (Matches(filter, concerned, file)) entries.push_back(std::move(*line.entry));
    }
    return entries;
}

// The opening with time, desk and operator is the same for each kind, then one branch adds what is
// particular to it, and the jury's mark and the reason close the line.
std::string EntryInWords(const Json& entry, Language language) {
    std::string words = StringOf(entry, "local") + " " + Tr(kDesk, language) + StringOf(entry, "desk") +
                        Tr(kOperator, language) + StringOf(entry, "operator") + ": ";
    const std::string kind = StringOf(entry, "kind");
    const std::string file = StringOf(entry, "file");
    if (kind == "flight_added" || kind == "sidecar_written") {
        // Twelve characters of the digest are enough to compare by eye; a shorter or missing
        // digest is shown as far as it goes.
        words += Tr(kind == "flight_added" ? kFlightAdded : kSidecarWritten, language) + file + " (" +
                 Tr(kCompetitor, language) + std::to_string(NumberOf(entry, "competitor").value_or(0)) +
                 Tr(kRoundWord, language) + std::to_string(NumberOf(entry, "round").value_or(0)) +
                 ", SHA-256 " + StringOf(entry, "sha256").substr(0, 12) + ")";
    } else if (kind == "status" || kind == "correction") {
        // The new state comes first and the one before it in the bracket, with "-" for a state the
        // entry does not hold.
        words += Tr(kind == "status" ? kStatus : kCorrection, language) + file + ": " +
                 StateWords(Member(entry, "state")) + Tr(kWas, language) +
                 StateWords(Member(entry, "before")) + ")";
    } else if (kind == "accepted_change") {
        words +=
            Tr(kAccepted, language) + file + " (SHA-256 " + StringOf(entry, "sha256").substr(0, 12) + ")";
    } else if (kind == "manual_result") {
        words += Tr(kManual, language) + StringOf(entry, "action") + ": " + Tr(kCompetitor, language) +
                 std::to_string(NumberOf(entry, "competitor").value_or(0)) + Tr(kRoundWord, language) +
                 std::to_string(NumberOf(entry, "round").value_or(0));
        // The two values tell the three actions apart: an added result has only value_m, a
        // replaced one also previous_value_m, a withdrawn one only the latter. The fields come
        // from AddManualResult and RemoveManualResult.
        if (const Json* value = Member(entry, "value_m"); value && value->is_number())
            words += ", " + FormatOneDecimal(value->get<double>()) + " m";
        if (const Json* value = Member(entry, "previous_value_m"); value && value->is_number())
            words += Tr(kWas, language) + FormatOneDecimal(value->get<double>()) + " m)";
    } else if (kind == "roster") {
        words += Tr(kRoster, language) + StringOf(entry, "action") + ", " +
                 std::to_string(NumberOf(entry, "competitors").value_or(0)) + Tr(kCompetitors, language);
    } else if (kind == "rules") {
        words += Tr(kRules, language);
        // The rules are printed as the JSON the entry holds, so a new rule needs no wording here.
        if (const Json* after = Member(entry, "after")) words += ": " + DumpJson(*after);
        if (const Json* before = Member(entry, "before"))
            words += Tr(kWas, language) + DumpJson(*before) + ")";
    } else if (kind == "penalty" && Member(entry, "penalty_kind")) {
        // The presence of penalty_kind marks a penalty or bonus as given. This branch must stay
        // before the plain "penalty" one, which takes what is left as a withdrawal.
        const bool bonus = StringOf(entry, "penalty_kind") == "bonus";
        words += Tr(bonus ? kBonusGiven : kPenaltyGiven, language) + PenaltyTarget(entry, language) + ": " +
                 PenaltyWords(entry);
    } else if (kind == "penalty") {
        // A withdrawal has no penalty_kind, so a boolean tells bonuses from penalties; without it
        // the entry reads as penalties withdrawn.
        const Json* bonus = Member(entry, "bonus");
        words +=
            Tr(bonus && bonus->is_boolean() && bonus->get<bool>() ? kBonusesWithdrawn : kPenaltiesWithdrawn,
               language) +
            PenaltyTarget(entry, language);
    } else if (kind == "round") {
        words += Tr(kRound, language) + std::to_string(NumberOf(entry, "round").value_or(0));
    } else if (kind == "published") {
        words += Tr(kPublished, language) + file;
    } else if (kind == "signoff") {
        words += Tr(kSignedOff, language) + StringOf(entry, "jury");
    } else if (kind == "baseline") {
        words += Tr(kBaseline, language);
    } else if (kind == "break") {
        words += Tr(kBreak, language);
    } else if (IsDeskKind(kind)) {
        words += DeskWords(kind, entry, language);
    } else {
        // A kind with no branch above is shown by its bare name, so the entry still gets its line.
        words += kind;
    }
    // Independent of the kind: the mark is added only for a boolean true, and the reason after it
    // only when it is not empty.
    if (const Json* jury = Member(entry, "jury_decision"); jury && jury->is_boolean() && jury->get<bool>())
        words += Tr(kJury, language);
    if (const std::string reason = StringOf(entry, "reason"); !reason.empty())
        words += Tr(kReason, language) + reason;
    return words;
}

} // namespace alt::contest
