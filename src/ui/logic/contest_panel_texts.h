#pragma once
// The contest panel's questions and notices that only the window asks.
#include "contest/scoring.h"
#include "core/texts.h"

namespace alt::ui::contest_text {

// Opening a folder that holds no contest.json yet: the program writes into it from then on.
extern const TextPair ContestNotYetContest; // followed by the path
extern const TextPair ContestOpenCaption;
// A read into a round that already counts a flight of the same competitor.
extern const TextPair ContestRoundTaken1, ContestRoundTaken2, ContestRoundTaken3;
extern const TextPair ContestRoundNotKept; // the round could not be kept in contest.json
// "Publikuj wyniki": results.html rewritten after every change of the contest.
extern const TextPair MenuPublishResults;
extern const TextPair ContestPublishFailed; // followed by the page's path; said once until it works again
extern const TextPair ContestFolderChanged; // the panel read the folder again after another program's change
// contest.json is another program's: left as it is; followed by its path.
extern const TextPair ContestFileNotOurs;

// "Klasy i punktacja…": the dialog of the classes' scoring rules.
extern const TextPair MenuClassRules, ClassRulesAdd, ClassRulesRemove, ClassRulesTeamSize, ClassRulesNoTeams;
extern const TextPair ClassColumnId, ClassColumnRule, ClassColumnValue, ClassColumnDecimals, ClassColumnCount,
    ClassColumnTargets, ClassColumnMeasure;
extern const TextPair ClassRuleBest, ClassRuleSum, ClassRuleTarget, ClassValueApex, ClassValueRaw,
    ClassValueRobust, ClassMeasureMetres, ClassMeasurePercent, ClassCountAll;
extern const TextPair ClassMissingLast, ClassMissingPenalty;
// The words the dialog's lists show for each value, in the enum's order (contest/scoring.h).
const TextPair& TextOf(contest::ScoringRule rule);
const TextPair& TextOf(contest::RoundValue value);
const TextPair& TextOf(contest::TargetMeasure measure);
const TextPair& TextOf(contest::MissingRound missing);
extern const TextPair ClassRulesHint;
extern const TextPair ClassTargetsUnreadable; // followed by the class and what was typed
extern const TextPair ClassFlyoffUnreadable;  // followed by the class and what was typed
extern const TextPair ClassRuleDrop, ClassColumnFlyoff, ClassColumnFlyoffPlaces;
extern const TextPair RowPenalty, PenaltyKindPrompt, PenaltyKindUnknown, PenaltyAmountPrompt,
    PenaltyAmountRange, PenaltyNoneToWithdraw;
extern const TextPair ClassRulesRefused; // above the list of problems

// The judge's words on a row, and a result entered by hand.
extern const TextPair RowConfirmValid, RowNoData, RowCorrect, RowAcceptChange, MenuManualResult;
extern const TextPair ReasonPrompt, CompetitorPrompt, RoundPrompt, ValuePrompt;
extern const TextPair ReasonNeeded, CorrectionRange, ManualRange, ManualTooMany;
extern const TextPair SidecarNotOurs, FlightAltered, FlightNotAltered, ManualNotOurs; // followed by the path
extern const TextPair ManualAdded; // followed by the competitor and round
extern const TextPair RowCorrectManual;
extern const TextPair RowWithdrawManual;
// "Competitor 7, round 2, file NAME" naming the row a dialog acts on.
extern const TextPair RowCompetitor, RowRound, RowFile, RowManualValue;
// "Competitor 7" + 1 + "150.0" + 2 + "160.0" + 3: asked before a manual result replaces another.
extern const TextPair ManualReplace1, ManualReplace2, ManualReplace3;
extern const TextPair ManualReplaced;  // followed by the competitor and round
extern const TextPair ManualWithdrawn; // followed by the competitor and round
extern const TextPair ManualNotFound;  // followed by the competitor and round
extern const TextPair ReflightNotAdded;
extern const TextPair PublishedAt; // followed by the page's path
extern const TextPair PublishWhenOpened;

// "Importuj listę zawodników…": roster.csv from a spreadsheet's file.
extern const TextPair MenuImportRoster, RosterImported, RosterRefused;
extern const TextPair ManualResultsUnread; // above what of manual-results.json could not be read

} // namespace alt::ui::contest_text
