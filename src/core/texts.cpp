/*
 * Defines the named texts that the rest of the program refers to, each built from a catalogue
 * identifier and holding no wording of its own. Code passes these objects by reference or address,
 * for instance into a Notice, and the language is given only when Pick is called. An unknown
 * identifier does not compile, but a wrong existing one does and shows another entry's text, so
 * the constant and its identifier should keep the same name.
 */
#include "core/texts.h"

namespace alt {

// The index is one below the number in the identifier: CaptionTable[0] holds CaptionTable1 and
// CaptionTable[24] holds CaptionTable25. Swapping two entries compiles, yet changes what a reader
// of either index gets.
const std::array<TextPair, 25> CaptionTable = {{
    {TextId::CaptionTable1},  {TextId::CaptionTable2},  {TextId::CaptionTable3},  {TextId::CaptionTable4},
    {TextId::CaptionTable5},  {TextId::CaptionTable6},  {TextId::CaptionTable7},  {TextId::CaptionTable8},
    {TextId::CaptionTable9},  {TextId::CaptionTable10}, {TextId::CaptionTable11}, {TextId::CaptionTable12},
    {TextId::CaptionTable13}, {TextId::CaptionTable14}, {TextId::CaptionTable15}, {TextId::CaptionTable16},
    {TextId::CaptionTable17}, {TextId::CaptionTable18}, {TextId::CaptionTable19}, {TextId::CaptionTable20},
    {TextId::CaptionTable21}, {TextId::CaptionTable22}, {TextId::CaptionTable23}, {TextId::CaptionTable24},
    {TextId::CaptionTable25},
}};

namespace text {
// A Notice keeps only the address of its caption and reads the text when the box is shown. That
// works because these objects live until the program ends; a temporary pair in their place would
// leave the notice with a dangling pointer.
const TextPair CaptionProblem{TextId::CaptionProblem};
const TextPair CaptionSetup{TextId::CaptionSetup};
const TextPair CaptionSave{TextId::CaptionSave};
const TextPair CaptionResetAsk{TextId::CaptionResetAsk};
const TextPair CaptionResetDone{TextId::CaptionResetDone};
const TextPair CaptionIgniterTime{TextId::CaptionIgniterTime};

// These constants can be shared between source files only through an extern declaration in a
// header: without one, a const object at namespace scope is private to its file. A new text
// therefore needs its catalogue entry, its declaration and its definition here.
const TextPair PortError{TextId::PortError};
const TextPair CommError{TextId::CommError};
// This object's address serves as its identity. WithoutPreviousFlightBox compares the single line
// of a notice with it and answers Ok without showing anything; a copy of the pair, though it has
// the same text, would be passed on to the user.
const TextPair NoNewMeasurement{TextId::NoNewMeasurement};
const TextPair NoMeasurement{TextId::NoMeasurement};
const TextPair AltimeterGroup{TextId::AltimeterGroup};
const TextPair FileGroup{TextId::FileGroup};
const TextPair ResetAsk{TextId::ResetAsk};
const TextPair ResetOk{TextId::ResetOk};
const TextPair ResetError{TextId::ResetError};
const TextPair NoAccessRights{TextId::NoAccessRights};
// A Notice can stack several pairs, one below the other, so a statement and the advice that goes
// with it can be separate entries and be combined as the case needs.
const TextPair NoAdapterFound{TextId::NoAdapterFound};
const TextPair NoAdapterFix{TextId::NoAdapterFix};
const TextPair NoAdapterRuleInstalled{TextId::NoAdapterRuleInstalled};
const TextPair NoAdapterRuleToInstall{TextId::NoAdapterRuleToInstall};
const TextPair IncompleteTransfer{TextId::IncompleteTransfer};
const TextPair IncompleteKept{TextId::IncompleteKept};
const TextPair DownloadCancelled{TextId::DownloadCancelled};

// A file name or value does not go into the pair itself: Notice::detail is appended to the last
// line unchanged. A text used in that place has to read correctly with something added at its end,
// in every language.
const TextPair NoData{TextId::NoData};
const TextPair FileExists{TextId::FileExists};
const TextPair WrongTemperature{TextId::WrongTemperature};
const TextPair CannotOpenFile{TextId::CannotOpenFile};
const TextPair CannotWriteFile{TextId::CannotWriteFile};
const TextPair SvgNotBuilt{TextId::SvgNotBuilt};
const TextPair StatusOpenedAsSaved{TextId::StatusOpenedAsSaved};
const TextPair SettingsFileReplacedValues{TextId::SettingsFileReplacedValues};
const TextPair SettingsFileNoItem{TextId::SettingsFileNoItem};
const TextPair ForceLoadsIt{TextId::ForceLoadsIt};
const TextPair SidecarUsed{TextId::SidecarUsed};
const TextPair SidecarPlaceTaken{TextId::SidecarPlaceTaken};
const TextPair InputNotRegular{TextId::InputNotRegular};
const TextPair OutputNotRegular{TextId::OutputNotRegular};
const TextPair OutputIsInput{TextId::OutputIsInput};
const TextPair BadSeriesLine{TextId::BadSeriesLine};
const TextPair SeriesOutOfRange{TextId::SeriesOutOfRange};
const TextPair SeriesTooLong{TextId::SeriesTooLong};
const TextPair SeriesEmpty{TextId::SeriesEmpty};

// The definitions may stand in any order, as each one names its identifier. The order in the
// catalogue matters more: it sets the identifier values, and a column given to
// InstallExtraLanguage has to follow it.
const TextPair SetupFailed{TextId::SetupFailed};
const TextPair FieldEmpty{TextId::FieldEmpty};
const TextPair TooLarge{TextId::TooLarge};
const TextPair TooSmall{TextId::TooSmall};
const TextPair DigitsOnly{TextId::DigitsOnly};
const TextPair IgniterLevel{TextId::IgniterLevel};
const TextPair SetupResetOk{TextId::SetupResetOk};
const TextPair NoSamplingSelected{TextId::NoSamplingSelected};
const TextPair NotAnInteger{TextId::NotAnInteger};
const TextPair NoZeroingSelected{TextId::NoZeroingSelected};
const TextPair WriteSettingsAsk{TextId::WriteSettingsAsk};
const TextPair SetupDefaultAsk{TextId::SetupDefaultAsk};
const TextPair SettingsChanges{TextId::SettingsChanges};
const TextPair SettingsUnchanged{TextId::SettingsUnchanged};
const TextPair SettingsWillZero{TextId::SettingsWillZero};
const TextPair VerifyFailed{TextId::VerifyFailed};
const TextPair VerifyReadFailed{TextId::VerifyReadFailed};
const TextPair ReadValueReplaced{TextId::ReadValueReplaced};
const TextPair ReadValueReplacedAsk{TextId::ReadValueReplacedAsk};
const TextPair ReadValuesRefused{TextId::ReadValuesRefused};
const TextPair OutsideRange{TextId::OutsideRange};
const TextPair NoValue{TextId::NoValue};
// The dialog shows these two captions in English in both languages.
const TextPair DlgMinLevel{TextId::DlgMinLevel};
// Even a caption that is the same in both languages has one text for each in the catalogue,
// because Row refuses an entry with fewer texts than languages.
const TextPair DlgFiringPercent{TextId::DlgFiringPercent};
const TextPair SaveSettingsFile{TextId::SaveSettingsFile};
const TextPair LoadSettingsFile{TextId::LoadSettingsFile};
const TextPair SettingsFileOtherModel{TextId::SettingsFileOtherModel};
const TextPair SettingsFileInvalid{TextId::SettingsFileInvalid};
const TextPair SettingsFileSaved{TextId::SettingsFileSaved};

// Eight entries, as many as the long sampling list has items; the short list has six. A position
// in those lists stands for a sampling code, so moving an entry could show one rate's text for
// another's code.
const std::array<TextPair, 8> SamplingItems = {{
    {TextId::SamplingItems1},
    {TextId::SamplingItems2},
    {TextId::SamplingItems3},
    {TextId::SamplingItems4},
    {TextId::SamplingItems5},
    {TextId::SamplingItems6},
    {TextId::SamplingItems7},
    {TextId::SamplingItems8},
}};
// Kept outside the array because it is an alternative text, not a ninth item: some models show 40
// per second in the first item on old hardware. As an array entry it would shift the positions of
// those after it.
const TextPair SamplingItem40{TextId::SamplingItem40};
// The outer braces are for std::array, the next for the plain array inside it and the innermost
// for each pair. Index 0 is ZeroingItems1 and index 1 is ZeroingItems2.
const std::array<TextPair, 2> ZeroingItems = {{{TextId::ZeroingItems1}, {TextId::ZeroingItems2}}};

// Captions that differ by language come from the catalogue like these, unlike ModelInfo::title,
// which is a plain string because it is the same in both.
const TextPair DlgTriggerLevel{TextId::DlgTriggerLevel};
const TextPair DlgIgniterHeight{TextId::DlgIgniterHeight};
const TextPair DlgTemperature{TextId::DlgTemperature};
const TextPair DlgManualReset{TextId::DlgManualReset};
const TextPair DlgDelay{TextId::DlgDelay};
const TextPair DlgSeconds{TextId::DlgSeconds};
const TextPair DlgSoftwareVersion{TextId::DlgSoftwareVersion};
const TextPair DlgDethermalizer{TextId::DlgDethermalizer};
const TextPair DlgStaging{TextId::DlgStaging};

// Another file's namespace-scope object may take the address of these at start-up, but should not
// count on reading them then: the order in which files initialise their dynamically initialised
// objects is not fixed.
const TextPair UpdCaption{TextId::UpdCaption};
const TextPair UpdNewVersion{TextId::UpdNewVersion};
const TextPair UpdYourVersion{TextId::UpdYourVersion};
const TextPair UpdOpenPage{TextId::UpdOpenPage};
const TextPair UpdSkip{TextId::UpdSkip};
const TextPair UpdRemind{TextId::UpdRemind};
const TextPair UpdNoChangeLog{TextId::UpdNoChangeLog};
const TextPair UpdPageUnavailable{TextId::UpdPageUnavailable};
const TextPair UpdNothingNewer{TextId::UpdNothingNewer};
const TextPair UpdSkipped{TextId::UpdSkipped};

const TextPair NoAdapterDriverFix{TextId::NoAdapterDriverFix};
const TextPair PortInUse{TextId::PortInUse};
const TextPair NoAccessRightsFix{TextId::NoAccessRightsFix};
const TextPair PortCannotOpen{TextId::PortCannotOpen};

const TextPair PrintFailed{TextId::PrintFailed};
const TextPair FilterButton{TextId::FilterButton};
const TextPair MaximumLabel{TextId::MaximumLabel};
const TextPair MinimumLabel{TextId::MinimumLabel};
const TextPair HelpWindowTitle{TextId::HelpWindowTitle};
const TextPair HelpNoPdfViewer{TextId::HelpNoPdfViewer};
const TextPair HelpNoPdfFile{TextId::HelpNoPdfFile};
const TextPair ManualName{TextId::ManualName};

// No language is stored in any of these, so after a switch the same objects give the new wording.
// A string picked earlier does not follow and has to be picked again.
const TextPair MenuFile{TextId::MenuFile};
const TextPair MenuOpen{TextId::MenuOpen};
const TextPair MenuOpenCompare{TextId::MenuOpenCompare};
const TextPair MenuSave{TextId::MenuSave};
const TextPair MenuExportCsv{TextId::MenuExportCsv};
const TextPair MenuSavePicture{TextId::MenuSavePicture};
const TextPair MenuPrint{TextId::MenuPrint};
const TextPair MenuQuit{TextId::MenuQuit};
const TextPair MenuRecentFiles{TextId::MenuRecentFiles};
const TextPair MenuPictureDoubleScale{TextId::MenuPictureDoubleScale};
const TextPair MenuSetupDefault{TextId::MenuSetupDefault};
const TextPair MenuPrintExport{TextId::MenuPrintExport};
const TextPair MenuLanguage{TextId::MenuLanguage};
// Each language's name in itself: the language menu's item for it, whatever the window's language.
const TextPair LanguageOwnName{TextId::LanguageOwnName};
const TextPair MenuInfo{TextId::MenuInfo};
const TextPair MenuHelp{TextId::MenuHelp};
const TextPair RecentFileMissing{TextId::RecentFileMissing};
const TextPair SaveDownloadedFlight{TextId::SaveDownloadedFlight};
// There are more button texts than answers: by the rules in prompts.h, Save and yes both come back
// as Answer::Ok, while no comes back as Answer::Cancel. The caller has to know which set of
// buttons it asked for to read the answer rightly.
const TextPair ButtonSave{TextId::ButtonSave};
const TextPair ButtonDiscard{TextId::ButtonDiscard};
const TextPair ButtonCancel{TextId::ButtonCancel};
const TextPair ButtonYes{TextId::ButtonYes};
const TextPair ButtonNo{TextId::ButtonNo};
const TextPair StatusSaved{TextId::StatusSaved};
const TextPair StatusOpened{TextId::StatusOpened};
const TextPair NotAFlightFile{TextId::NotAFlightFile};
const TextPair CancelDownload{TextId::CancelDownload};
// Prompts::AskText and Prompts::Message take finished strings, not pairs, so a text meant for them
// has to be picked in the current language before the call. Only a Notice carries the pair itself
// further.
const TextPair ContestNamePrompt{TextId::ContestNamePrompt};
const TextPair ContestRound{TextId::ContestRound};
const TextPair ContestShowAsComparison{TextId::ContestShowAsComparison};
const TextPair ContestMakeVoid{TextId::ContestMakeVoid};
const TextPair ContestMakeValid{TextId::ContestMakeValid};
const TextPair ContestVoidReasonPrompt{TextId::ContestVoidReasonPrompt};
const TextPair ContestResultsCsv{TextId::ContestResultsCsv};
const TextPair ContestPanelTitle{TextId::ContestPanelTitle};
const TextPair ContestNoContest{TextId::ContestNoContest};
const TextPair ContestOpened{TextId::ContestOpened};
const TextPair ResultsTitle{TextId::ResultsTitle};
const TextPair ResultsDate{TextId::ResultsDate};
const TextPair ResultsOverall{TextId::ResultsOverall};
const TextPair ResultsSavePdf{TextId::ResultsSavePdf};
const TextPair ResultsPrint{TextId::ResultsPrint};
const TextPair ResultsClose{TextId::ResultsClose};

const TextPair MenuApexMarkers{TextId::MenuApexMarkers};
const TextPair MenuStatistics{TextId::MenuStatistics};
const TextPair MenuSampleBySample{TextId::MenuSampleBySample};
const TextPair MenuAlignLaunches{TextId::MenuAlignLaunches};
const TextPair MenuSetCursors{TextId::MenuSetCursors};
const TextPair MenuClearCursors{TextId::MenuClearCursors};

// Taking one of these by reference costs no lookup; the catalogue is needed only for the wording.
const TextPair ReadTime{TextId::ReadTime};
const TextPair ReadAltitude{TextId::ReadAltitude};
const TextPair ReadClimb{TextId::ReadClimb};
const TextPair ReadCompare{TextId::ReadCompare};

const TextPair StatLaunch{TextId::StatLaunch};
const TextPair StatToApex{TextId::StatToApex};
const TextPair StatApex{TextId::StatApex};
const TextPair StatEstimate{TextId::StatEstimate};
const TextPair StatRobustApex{TextId::StatRobustApex};
const TextPair StatDoubts{TextId::StatDoubts};
const TextPair StatLanding{TextId::StatLanding};
const TextPair StatDuration{TextId::StatDuration};
const TextPair StatMaxClimb{TextId::StatMaxClimb};
const TextPair StatMeanDescent{TextId::StatMeanDescent};
const TextPair StatCurrentFlight{TextId::StatCurrentFlight};
const TextPair StatCompareFlight{TextId::StatCompareFlight};

const TextPair MenuContest{TextId::MenuContest};
const TextPair MenuNewContest{TextId::MenuNewContest};
const TextPair MenuOpenContest{TextId::MenuOpenContest};
const TextPair MenuResults{TextId::MenuResults};
const TextPair ContestVoid{TextId::ContestVoid};
const TextPair ContestProblemNotRegular{TextId::ContestProblemNotRegular};
const TextPair ContestLockBroken{TextId::ContestLockBroken};
const TextPair ContestSidecarUnreadable{TextId::ContestSidecarUnreadable};
const TextPair ContestDuplicateOf{TextId::ContestDuplicateOf};
// Removing an entry takes its catalogue line away too, and every later identifier then moves down
// by one. The constants here follow when rebuilt, but a number stored outside the program would
// name another text.
const TextPair NoSamples{TextId::NoSamples};
const TextPair JsonNotJson{TextId::JsonNotJson};
const TextPair JsonTooDeep{TextId::JsonTooDeep};
const TextPair JsonTooManyValues{TextId::JsonTooManyValues};
const TextPair JsonNumberTooLarge{TextId::JsonNumberTooLarge};
const TextPair FileTooLarge{TextId::FileTooLarge};
const TextPair ContestProblemCannotRead{TextId::ContestProblemCannotRead};
const TextPair ContestProblemEmpty{TextId::ContestProblemEmpty};
const TextPair ContestProblemNoMeasurement{TextId::ContestProblemNoMeasurement};
const TextPair ContestProblemNoGroundPressure{TextId::ContestProblemNoGroundPressure};
const TextPair ContestProblemAltitudeSpan{TextId::ContestProblemAltitudeSpan};
const TextPair ContestReadOnly{TextId::ContestReadOnly};
const TextPair ContestNotAFolder{TextId::ContestNotAFolder};
const TextPair ContestCannotList{TextId::ContestCannotList};
const TextPair ContestRoundRange{TextId::ContestRoundRange};
const TextPair ContestAlreadyHeld{TextId::ContestAlreadyHeld};
const TextPair ContestAdded{TextId::ContestAdded};
const TextPair ContestNothingRead{TextId::ContestNothingRead};
const TextPair ContestCacheTooLarge{TextId::ContestCacheTooLarge};
} // namespace text

} // namespace alt
