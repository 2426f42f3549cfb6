/*
 * Words the problems met in reading a contest folder as sentences in the asked language. A code
 * picks a fixed text through a switch, Tr renders it, and the functions join file name, line or
 * class and detail around it. SetupProblemTexts gathers the sentences for the whole setup and
 * relies on one convention: an empty string from a function that words a single problem means
 * there is nothing to tell. No state is kept between calls, so their order does not matter.
 */
#include "commands/setup_problem_texts.h"

#include "contest/contest_folder.h"
#include "core/texts.h"

namespace alt::commands {

namespace {

using contest::RosterProblemCode;
using contest::RulesProblemCode;

// Each pair is built from a text id alone; the language is chosen later, when Tr is called.
// RosterText and RulesText hand out references to these constants, which stay valid because the
// constants live as long as the program.
const TextPair kRosterNoHeader{TextId::RosterNoHeader};
const TextPair kRosterTwiceInHeader{TextId::RosterTwiceInHeader};
const TextPair kRosterBadNumber{TextId::RosterBadNumber};
const TextPair kRosterBadAltimeter{TextId::RosterBadAltimeter};
const TextPair kRosterDuplicate{TextId::RosterDuplicate};
const TextPair kRosterUnknownClass{TextId::RosterUnknownClass};
const TextPair kRosterTooManyFields{TextId::RosterTooManyFields};
const TextPair kRosterOpenQuote{TextId::RosterOpenQuote};
const TextPair kRosterTextAfterQuote{TextId::RosterTextAfterQuote};
const TextPair kRosterNotUtf8{TextId::RosterNotUtf8};
const TextPair kRosterLineNotUtf8{TextId::RosterLineNotUtf8};
const TextPair kRosterReadAsWindows1250{TextId::RosterReadAsWindows1250};
// Three pieces of one sentence, joined by RosterProblemWhat: the first goes before the serial
// number, the second before the list of holders, the third between a holder's competitor number
// and line. The code adds the closing bracket after the line, so a translation of the third piece
// has to open it.
const TextPair kRosterSharedAltimeter1{TextId::RosterSharedAltimeter1};
const TextPair kRosterSharedAltimeter2{TextId::RosterSharedAltimeter2};
const TextPair kRosterSharedAltimeter3{TextId::RosterSharedAltimeter3};
const TextPair kRosterTooLong{TextId::RosterTooLong};
const TextPair kRosterTooManyEntries{TextId::RosterTooManyEntries};
const TextPair kRosterLine{TextId::RosterLine};
const TextPair kRosterMoreProblems{TextId::RosterMoreProblems};
const TextPair kRosterCannotRead{TextId::RosterCannotRead};
const TextPair kRosterTooLarge{TextId::RosterTooLarge};
const TextPair kRosterCannotWrite{TextId::RosterCannotWrite};

const TextPair kRulesClass{TextId::RulesClass};
const TextPair kRulesNotList{TextId::RulesNotList};
const TextPair kRulesTooMany{TextId::RulesTooMany};
const TextPair kRulesNotObject{TextId::RulesNotObject};
const TextPair kRulesBadId{TextId::RulesBadId};
const TextPair kRulesSameId{TextId::RulesSameId};
const TextPair kRulesBadRule{TextId::RulesBadRule};
const TextPair kRulesBadValue{TextId::RulesBadValue};
const TextPair kRulesBadDecimals{TextId::RulesBadDecimals};
const TextPair kRulesBadCount{TextId::RulesBadCount};
const TextPair kRulesBadMeasure{TextId::RulesBadMeasure};
const TextPair kRulesBadTargets{TextId::RulesBadTargets};
const TextPair kRulesNoTargets{TextId::RulesNoTargets};
const TextPair kRulesBadTarget{TextId::RulesBadTarget};
const TextPair kRulesBadMissing{TextId::RulesBadMissing};
const TextPair kRulesBadPenalty{TextId::RulesBadPenalty};
const TextPair kRulesNoPenalty{TextId::RulesNoPenalty};
const TextPair kRulesBadDrop{TextId::RulesBadDrop};
const TextPair kRulesNoDrop{TextId::RulesNoDrop};
const TextPair kRulesDropElsewhere{TextId::RulesDropElsewhere};
const TextPair kRulesBadFlyoff{TextId::RulesBadFlyoff};
const TextPair kRulesBadFlyoffPlaces{TextId::RulesBadFlyoffPlaces};
const TextPair kRulesFlyoffIsNormal{TextId::RulesFlyoffIsNormal};
const TextPair kRulesBadDays{TextId::RulesBadDays};
const TextPair kRulesRoundTwice{TextId::RulesRoundTwice};
const TextPair kRulesBadTeams{TextId::RulesBadTeams};

const TextPair kContestFileUnreadable{TextId::ContestFileUnreadable};

const TextPair kPenaltiesCannotRead{TextId::SetupProblemTextsPenaltiesCannotRead};
const TextPair kPenaltiesNotOurs{TextId::SetupProblemTextsPenaltiesNotOurs};
const TextPair kPenaltiesTooMany{TextId::SetupProblemTextsPenaltiesTooMany};
const TextPair kPenaltiesEntry{TextId::SetupProblemTextsPenaltiesEntry};
const TextPair kPenaltiesWithdrawnEntry{TextId::SetupProblemTextsPenaltiesWithdrawnEntry};
const TextPair kPenaltiesNoneCounted{TextId::SetupProblemTextsPenaltiesNoneCounted};

// The text of each code; the detail follows it.
const TextPair& RosterText(RosterProblemCode code) {
    // There is no default label, so a compiler that warns about unhandled enumerators will point
    // here when a code is added. The return after the switch covers only a value that matches no
    // case.
    switch (code) {
    case RosterProblemCode::NoHeader:
        return kRosterNoHeader;
    case RosterProblemCode::ColumnTwice:
        return kRosterTwiceInHeader;
    case RosterProblemCode::BadNumber:
        return kRosterBadNumber;
    case RosterProblemCode::BadAltimeter:
        return kRosterBadAltimeter;
    case RosterProblemCode::Duplicate:
        return kRosterDuplicate;
    case RosterProblemCode::UnknownClass:
        return kRosterUnknownClass;
    case RosterProblemCode::TooManyFields:
        return kRosterTooManyFields;
    case RosterProblemCode::OpenQuote:
        return kRosterOpenQuote;
    case RosterProblemCode::TextAfterQuote:
        return kRosterTextAfterQuote;
    case RosterProblemCode::NotUtf8:
        return kRosterNotUtf8;
    case RosterProblemCode::LineNotUtf8:
        return kRosterLineNotUtf8;
    case RosterProblemCode::FieldTooLong:
        return kRosterTooLong;
    case RosterProblemCode::TooManyEntries:
        return kRosterTooManyEntries;
    case RosterProblemCode::MoreProblems:
        return kRosterMoreProblems;
    case RosterProblemCode::NotRegular:
        return text::ContestProblemNotRegular;
    case RosterProblemCode::TooLarge:
        return kRosterTooLarge;
    case RosterProblemCode::CannotRead:
        return kRosterCannotRead;
    case RosterProblemCode::CannotWrite:
        return kRosterCannotWrite;
    case RosterProblemCode::ReadAsWindows1250:
        return kRosterReadAsWindows1250;
    case RosterProblemCode::SharedAltimeter:
        // Only the opening piece; RosterProblemWhat recognises this code and adds the serial
        // number and the holders.
        return kRosterSharedAltimeter1;
    }
    return kRosterCannotRead;
}

// Works as RosterText does, for the rules in contest.json. RulesProblemText adds the detail
// straight after the text, so the words must read on into it.
const TextPair& RulesText(RulesProblemCode code) {
    switch (code) {
    case RulesProblemCode::ClassesNotList:
        return kRulesNotList;
    case RulesProblemCode::TooManyClasses:
        return kRulesTooMany;
    case RulesProblemCode::ClassNotObject:
        return kRulesNotObject;
    case RulesProblemCode::BadId:
        return kRulesBadId;
    case RulesProblemCode::SameId:
        return kRulesSameId;
    case RulesProblemCode::BadRule:
        return kRulesBadRule;
    case RulesProblemCode::BadValue:
        return kRulesBadValue;
    case RulesProblemCode::BadDecimals:
        return kRulesBadDecimals;
    case RulesProblemCode::BadCount:
        return kRulesBadCount;
    case RulesProblemCode::BadMeasure:
        return kRulesBadMeasure;
    case RulesProblemCode::BadTargets:
        return kRulesBadTargets;
    case RulesProblemCode::NoTargets:
        return kRulesNoTargets;
    case RulesProblemCode::BadTarget:
        return kRulesBadTarget;
    case RulesProblemCode::BadMissing:
        return kRulesBadMissing;
    case RulesProblemCode::BadPenalty:
        return kRulesBadPenalty;
    case RulesProblemCode::NoPenalty:
        return kRulesNoPenalty;
    case RulesProblemCode::BadDrop:
        return kRulesBadDrop;
    case RulesProblemCode::NoDrop:
        return kRulesNoDrop;
    case RulesProblemCode::DropElsewhere:
        return kRulesDropElsewhere;
    case RulesProblemCode::BadFlyoff:
        return kRulesBadFlyoff;
    case RulesProblemCode::BadFlyoffPlaces:
        return kRulesBadFlyoffPlaces;
    case RulesProblemCode::FlyoffIsNormal:
        return kRulesFlyoffIsNormal;
    case RulesProblemCode::BadDays:
        return kRulesBadDays;
    case RulesProblemCode::RoundTwice:
        return kRulesRoundTwice;
    case RulesProblemCode::BadTeams:
        return kRulesBadTeams;
    }
    return kRulesNotObject;
}

// Words what is wrong with contest.json as a whole, while RulesProblemText words its classes and
// rules. None gives an empty string, not the bare file name, or SetupProblemTexts would list a
// problem that does not exist.
std::string ContestFileProblemText(const contest::SetupProblems& problems, Language language) {
    using contest::ContestFileProblem;
    std::string said = contest::kContestFileName;
    switch (problems.contestFile) {
    case ContestFileProblem::None:
        return {};
    case ContestFileProblem::NotRegular:
        return said + ": " + Tr(text::ContestProblemNotRegular, language);
    case ContestFileProblem::TooLarge:
        return said + ": " + Tr(text::FileTooLarge, language);
    case ContestFileProblem::NotJson:
        return said + ": " + Tr(JsonProblemText(problems.contestJson), language);
    case ContestFileProblem::CannotRead:
    case ContestFileProblem::NotObject:
        // No colon is added here, unlike in the cases above, so the text itself has to bring
        // whatever separates it from the file name.
        return said + Tr(kContestFileUnreadable, language);
    }
    return {};
}

} // namespace

std::string RosterProblemWhat(const contest::RosterProblem& problem, Language language) {
    std::string text = Tr(RosterText(problem.code), language);
    if (problem.code != RosterProblemCode::SharedAltimeter) return text + problem.detail;
    std::string who;
    // `who` is empty only before the first holder, so the comma goes between holders and not in
    // front of them.
    for (const contest::AltimeterHolder& holder : problem.holders)
        who += (who.empty() ? "" : ", ") + std::to_string(holder.competitor) +
               Tr(kRosterSharedAltimeter3, language) + std::to_string(holder.line) + ")";
    return text + std::to_string(problem.serial) + Tr(kRosterSharedAltimeter2, language) + who;
}

std::string RosterProblemText(const std::string& file, const contest::RosterProblem& problem,
                              Language language) {
    std::string text = file;
    if (problem.line > 0) text += Tr(kRosterLine, language) + std::to_string(problem.line);
    return text + ": " + RosterProblemWhat(problem, language);
}

std::string RosterProblemText(const contest::RosterProblem& problem, Language language) {
    return RosterProblemText(problem.file, problem, language);
}

std::vector<std::string> RosterProblemTexts(const std::vector<contest::RosterProblem>& problems,
                                            Language language) {
    std::vector<std::string> texts;
    // None of these texts can come out empty, since each has at least the colon after the file
    // part, so SetupProblemTexts takes them without a check.
    for (const contest::RosterProblem& problem : problems)
        texts.push_back(RosterProblemText(problem, language));
    return texts;
}

std::string RulesProblemText(const contest::RulesProblem& problem, Language language) {
    std::string text = std::string(contest::kContestFileName) + ": ";
    // A classIndex of 0 leaves the class part out, for a problem not tied to one class. Index 2
    // with an empty classId gives kRulesClass and "2: ", without the brackets.
    if (problem.classIndex > 0) {
        text += Tr(kRulesClass, language) + std::to_string(problem.classIndex);
        if (!problem.classId.empty()) text += " (" + problem.classId + ")";
        text += ": ";
    }
    text += Tr(RulesText(problem.code), language) + problem.detail;
    // The day and round are fields of their own and not part of the detail, so they are joined
    // here: day 2, round 5 ends the sentence with "2: 5".
    if (problem.code == RulesProblemCode::FlyoffIsNormal)
        text += std::to_string(problem.day) + ": " + std::to_string(problem.round);
    if (problem.code == RulesProblemCode::RoundTwice) text += std::to_string(problem.round);
    return text;
}

std::vector<std::string> RulesProblemTexts(const std::vector<contest::RulesProblem>& problems,
                                           Language language) {
    std::vector<std::string> texts;
    for (const contest::RulesProblem& problem : problems)
        texts.push_back(RulesProblemText(problem, language));
    return texts;
}

// None returns at once, because whatever reaches the end gets kPenaltiesNoneCounted added. The
// other cases break instead of returning for the same reason: one bad entry leaves every penalty
// uncounted, and the user has to be told so.
std::string PenaltiesProblemText(const contest::Penalties& read, Language language) {
    using contest::PenaltiesProblem;
    std::string said = std::string(contest::kPenaltiesFileName) + ": ";
    switch (read.problem) {
    case PenaltiesProblem::None:
        return {};
    case PenaltiesProblem::NotRegular:
        said += Tr(text::ContestProblemNotRegular, language);
        break;
    case PenaltiesProblem::TooLarge:
        said += Tr(text::FileTooLarge, language);
        break;
    case PenaltiesProblem::CannotRead:
        said += Tr(kPenaltiesCannotRead, language);
        break;
    case PenaltiesProblem::NotJson:
        said += Tr(JsonProblemText(read.json), language);
        break;
    case PenaltiesProblem::NotOurs:
        said += Tr(kPenaltiesNotOurs, language);
        break;
    case PenaltiesProblem::TooMany:
        said += Tr(kPenaltiesTooMany, language);
        break;
    case PenaltiesProblem::BadEntry:
        said += Tr(kPenaltiesEntry, language) + std::to_string(read.entry) + " (" + read.badKey + ")";
        break;
    // A withdrawn entry may come without a key to name; badKey is then empty and the brackets are
    // left out, so entry 3 ends in "3" and not in "3 ()".
    case PenaltiesProblem::BadWithdrawn:
        said += Tr(kPenaltiesWithdrawnEntry, language) + std::to_string(read.entry) +
                (read.badKey.empty() ? std::string() : " (" + read.badKey + ")");
        break;
    }
    return said + Tr(kPenaltiesNoneCounted, language);
}

// The words come from the contest module; going through this one function keeps SetupProblemTexts
// and the standings saying the same.
std::string ManualProblemText(const contest::ContestSetup& setup, Language language) {
    return contest::ManualResultsProblemText(setup.problems.manual, language);
}

std::vector<std::string> SetupProblemTexts(const contest::ContestSetup& setup, Language language) {
    std::vector<std::string> texts = RosterProblemTexts(setup.problems.roster, language);
    // The three single texts are added only when not empty, so the list has no blank entries and
    // an empty list means there is no problem to tell.
    if (std::string manual = ManualProblemText(setup, language); !manual.empty())
        texts.push_back(std::move(manual));
    if (std::string file = ContestFileProblemText(setup.problems, language); !file.empty())
        texts.push_back(std::move(file));
    // The range-based loop keeps the returned vector alive until it ends, so its strings can be
    // moved out instead of copied.
    for (std::string& rules : RulesProblemTexts(setup.problems.rules, language))
        texts.push_back(std::move(rules));
    if (std::string penalties = PenaltiesProblemText(setup.penalties, language); !penalties.empty())
        texts.push_back(std::move(penalties));
    return texts;
}

} // namespace alt::commands
