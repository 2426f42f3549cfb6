/*
 * Names the texts of the contest panel as constants, each built from a TextId alone, so no wording
 * stands here. The four TextOf overloads go from a scoring setting to the constant that words it,
 * for the lists of the class rules dialog. They return references to these constants, which live
 * until the program ends, so a caller may hold on to the result. Nothing here depends on a
 * language: that is chosen where a text is shown.
 */
#include "ui/logic/contest_panel_texts.h"

namespace alt::ui::contest_text {

// A const at namespace scope is private to its source file unless an earlier declaration says
// extern. The included header has that declaration for these names; a constant added here without
// one there could not be used by the window or the publishing code.
const TextPair ContestNotYetContest{TextId::ContestNotYetContest};
const TextPair ContestOpenCaption{TextId::ContestOpenCaption};
const TextPair ContestRoundTaken1{TextId::ContestRoundTaken1};
const TextPair ContestRoundTaken2{TextId::ContestRoundTaken2};
const TextPair ContestRoundTaken3{TextId::ContestRoundTaken3};
const TextPair ContestRoundNotKept{TextId::ContestRoundNotKept};
const TextPair MenuPublishResults{TextId::MenuPublishResults};
// PublishContestResults shows this with the page's path as the notice's detail, and sets
// publishFailed so that further failures stay silent. A page written, or the menu item switched,
// clears the flag and lets the notice appear again.
const TextPair ContestPublishFailed{TextId::ContestPublishFailed};
const TextPair ContestFolderChanged{TextId::ContestFolderChanged};

const TextPair ContestFileNotOurs{TextId::ContestFileNotOurs};

const TextPair MenuClassRules{TextId::MenuClassRules};
const TextPair ClassRulesAdd{TextId::ClassRulesAdd};
const TextPair ClassRulesRemove{TextId::ClassRulesRemove};
const TextPair ClassRulesTeamSize{TextId::ClassRulesTeamSize};
const TextPair ClassRulesNoTeams{TextId::ClassRulesNoTeams};
const TextPair ClassColumnId{TextId::ClassColumnId};
const TextPair ClassColumnRule{TextId::ClassColumnRule};
const TextPair ClassColumnValue{TextId::ClassColumnValue};
const TextPair ClassColumnDecimals{TextId::ClassColumnDecimals};
const TextPair ClassColumnCount{TextId::ClassColumnCount};
const TextPair ClassColumnTargets{TextId::ClassColumnTargets};
const TextPair ClassColumnMeasure{TextId::ClassColumnMeasure};
const TextPair ClassRuleBest{TextId::ClassRuleBest};
const TextPair ClassRuleSum{TextId::ClassRuleSum};
const TextPair ClassRuleTarget{TextId::ClassRuleTarget};
const TextPair ClassValueApex{TextId::ClassValueApex};
const TextPair ClassValueRaw{TextId::ClassValueRaw};
const TextPair ClassValueRobust{TextId::ClassValueRobust};
const TextPair ClassMeasureMetres{TextId::ClassMeasureMetres};
const TextPair ClassMeasurePercent{TextId::ClassMeasurePercent};
const TextPair ClassCountAll{TextId::ClassCountAll};
// A target class's round not flown: after every complete series, or a penalty distance for each.
const TextPair ClassMissingLast{TextId::ClassMissingLast};
const TextPair ClassMissingPenalty{TextId::ClassMissingPenalty};

// The enum's type picks the overload; these are scoped enums, so a bare list index does not
// convert and must be cast to the right one first. With no default label, a compiler that checks
// switches can warn when a new value has no case.
const TextPair& TextOf(contest::ScoringRule rule) {
    switch (rule) {
    case contest::ScoringRule::Best:
        return ClassRuleBest;
    case contest::ScoringRule::Sum:
        return ClassRuleSum;
    case contest::ScoringRule::Target:
        return ClassRuleTarget;
    case contest::ScoringRule::Drop:
        return ClassRuleDrop;
    }
    return ClassRuleBest; // not reached: every value is listed
}

// Says which height of a round counts, so Robust gives ClassValueRobust. Leaving the function
// without a return would be undefined behaviour, hence the last line: a number outside the listed
// values, such as one cast from an integer, is worded as Apex.
const TextPair& TextOf(contest::RoundValue value) {
    switch (value) {
    case contest::RoundValue::Apex:
        return ClassValueApex;
    case contest::RoundValue::Raw:
        return ClassValueRaw;
    case contest::RoundValue::Robust:
        return ClassValueRobust;
    }
    return ClassValueApex;
}

// A value that matches neither case is worded as metres, so a wrong cast shows up as a believable
// word and not as an error.
const TextPair& TextOf(contest::TargetMeasure measure) {
    switch (measure) {
    case contest::TargetMeasure::Metres:
        return ClassMeasureMetres;
    case contest::TargetMeasure::Percent:
        return ClassMeasurePercent;
    }
    return ClassMeasureMetres;
}

// The fallback is Last, the first case, as in the other overloads.
const TextPair& TextOf(contest::MissingRound missing) {
    switch (missing) {
    case contest::MissingRound::Last:
        return ClassMissingLast;
    case contest::MissingRound::Penalty:
        return ClassMissingPenalty;
    }
    return ClassMissingLast;
}
const TextPair ClassRulesHint{TextId::ClassRulesHint};
const TextPair ClassFlyoffUnreadable{TextId::ClassFlyoffUnreadable};
const TextPair RowPenalty{TextId::RowPenalty};
const TextPair PenaltyKindPrompt{TextId::PenaltyKindPrompt};
const TextPair PenaltyKindUnknown{TextId::PenaltyKindUnknown};
const TextPair PenaltyAmountPrompt{TextId::PenaltyAmountPrompt};
const TextPair PenaltyAmountRange{TextId::PenaltyAmountRange};
const TextPair PenaltyNoneToWithdraw{TextId::PenaltyNoneToWithdraw};
// Used by TextOf above its definition; that compiles because the header has already declared it,
// so the order of the constants in this file is free.
const TextPair ClassRuleDrop{TextId::ClassRuleDrop};
const TextPair ClassColumnFlyoff{TextId::ClassColumnFlyoff};
const TextPair ClassColumnFlyoffPlaces{TextId::ClassColumnFlyoffPlaces};
const TextPair ClassTargetsUnreadable{TextId::ClassTargetsUnreadable};
const TextPair ClassRulesRefused{TextId::ClassRulesRefused};

const TextPair RowConfirmValid{TextId::RowConfirmValid};
const TextPair RowNoData{TextId::RowNoData};
const TextPair RowCorrect{TextId::RowCorrect};
const TextPair RowAcceptChange{TextId::RowAcceptChange};
const TextPair MenuManualResult{TextId::MenuManualResult};
const TextPair ReasonPrompt{TextId::ReasonPrompt};
const TextPair CompetitorPrompt{TextId::CompetitorPrompt};
const TextPair RoundPrompt{TextId::RoundPrompt};
const TextPair ValuePrompt{TextId::ValuePrompt};
const TextPair ReasonNeeded{TextId::ReasonNeeded};
const TextPair CorrectionRange{TextId::CorrectionRange};
const TextPair ManualRange{TextId::ManualRange};
const TextPair ManualTooMany{TextId::ManualTooMany};
const TextPair SidecarNotOurs{TextId::SidecarNotOurs};
const TextPair FlightAltered{TextId::FlightAltered};
const TextPair FlightNotAltered{TextId::FlightNotAltered};
const TextPair ManualNotOurs{TextId::ManualNotOurs};
const TextPair ManualAdded{TextId::ManualAdded};
const TextPair RowCorrectManual{TextId::RowCorrectManual};
const TextPair RowWithdrawManual{TextId::RowWithdrawManual};
const TextPair RowCompetitor{TextId::RowCompetitor};
const TextPair RowRound{TextId::RowRound};
const TextPair RowFile{TextId::RowFile};
const TextPair RowManualValue{TextId::RowManualValue};
// The three pieces make one question around two values: the first stands between the competitor
// and the old value, the second between old and new, the third closes it. Reword them together, in
// each language, or the sentence falls apart.
const TextPair ManualReplace1{TextId::ManualReplace1};
const TextPair ManualReplace2{TextId::ManualReplace2};
const TextPair ManualReplace3{TextId::ManualReplace3};
const TextPair ManualReplaced{TextId::ManualReplaced};
const TextPair ManualWithdrawn{TextId::ManualWithdrawn};
const TextPair ManualNotFound{TextId::ManualNotFound};
const TextPair ReflightNotAdded{TextId::ReflightNotAdded};
// PublishingSwitched shows this only when the page was just written, and PublishWhenOpened when
// publishing is on but no contest is open.
const TextPair PublishedAt{TextId::PublishedAt};
const TextPair PublishWhenOpened{TextId::PublishWhenOpened};

const TextPair MenuImportRoster{TextId::MenuImportRoster};
const TextPair RosterImported{TextId::RosterImported};
const TextPair ManualResultsUnread{TextId::ManualResultsUnread};
const TextPair RosterRefused{TextId::RosterRefused};

} // namespace alt::ui::contest_text
