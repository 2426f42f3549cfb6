#include "contest/row_columns.h"

#include "contest/contest_setup.h"
#include "core/format.h"
#include "core/language.h"

#include <array>

namespace alt::contest {

namespace {

constexpr unsigned kEverywhere = kInText | kInData | kInWindow;

// Brings integer fields of different types to one type before they become a CellValue.
CellValue Whole(long long value) {
    return value;
}

constexpr TextPair kNoData{TextId::RowColumnsNoData};
constexpr TextPair kOld{TextId::RowColumnsOld};
constexpr TextPair kManual{TextId::RowColumnsManual};
constexpr TextPair kAltered{TextId::RowColumnsAltered};
constexpr TextPair kSidecarUnreadable{TextId::RowColumnsSidecarUnreadable3};
constexpr TextPair kDuplicateOf{TextId::RowColumnsDuplicateOf};

// The judge's mark, or for a file that is no flight what keeps it from being one.
std::string StatusWords(const Row& r, Language language) {
    if (!r.IsFlight()) return ProblemText(r.problem).Pick(language);
    if (r.altered) return kAltered.Pick(language);
    if (r.sidecarUnreadable) return kSidecarUnreadable.Pick(language);
    if (!r.duplicateOf.empty()) return kDuplicateOf.Pick(language) + r.duplicateOf;
    const TextPair* word = nullptr;
    switch (r.ShownStatus()) {
    case RowStatus::Valid:
        return {};
    case RowStatus::Void:
        word = &text::ContestVoid;
        break;
    case RowStatus::NoData:
        word = &kNoData;
        break;
    case RowStatus::Old:
        word = &kOld;
        break;
    case RowStatus::Manual:
        word = &kManual;
        break;
    }
    std::string mark = word->Pick(language);
    if (r.ShownStatus() == RowStatus::Manual && r.manualM) mark += " " + FormatOneDecimal(*r.manualM) + " m";
    if (!r.ShownReason().empty()) mark += ": " + r.ShownReason();
    return mark;
}

constexpr TextPair kRobustInDoubt{TextId::RowColumnsRobustInDoubt};

std::string RobustShown(const Row& r, Language) {
    return RobustApexShown(r);
}

// The robust cell's tip: the estimate and each doubt in words.
std::string RobustTip(const Row& r, Language language) {
    if (!r.RobustInDoubt()) return {};
    std::string tip = kRobustInDoubt.Pick(language);
    for (const analysis::ApexDoubt doubt : r.robustDoubts)
        tip += "\n\u2022 " + std::string(analysis::ApexDoubtText(doubt).Pick(language));
    return tip;
}

Codes RobustDoubtCodes(const Row& r) {
    Codes codes;
    for (const analysis::ApexDoubt doubt : r.robustDoubts)
        codes.list.emplace_back(analysis::ApexDoubtCode(doubt));
    return codes;
}

constexpr TextPair kNotInJournal{TextId::RowColumnsNotInJournal};
constexpr TextPair kNotInJournalTip{TextId::RowColumnsNotInJournalTip};

constexpr TextPair kChangeAccepted{TextId::RowColumnsChangeAccepted};

// The text table's mark column: the status, or for a valid flight whose changed bytes the judge accepted,
// that acceptance with its reason.
std::string VoidMark(const Row& r, Language language) {
    std::string mark = StatusWords(r, language);
    if (mark.empty() && r.IsFlight() && r.changeAccepted && !r.altered) {
        mark = kChangeAccepted.Pick(language);
        if (!r.acceptedReason.empty()) mark += ": " + r.acceptedReason;
    }
    return mark;
}

// The judge's mark alone: a file that is no flight has its problem in a column of its own.
std::string StatusMark(const Row& r, Language language) {
    return r.IsFlight() ? StatusWords(r, language) : std::string();
}

// The flags in words, so that a replaced or corrected row is told by more than a colour.
std::string FlagWords(const Row& r, Language language) {
    static constexpr std::pair<std::string_view, TextPair> kWords[] = {
        {"replaced", {TextId::RowColumnsReplaced}},
        {"corrected", {TextId::RowColumnsCorrected}},
        {"no_round", {TextId::RowColumnsNoRound}},
        {"not_on_roster", {TextId::RowColumnsNotOnRoster}},
        {"altimeter_mismatch", {TextId::RowColumnsAltimeterMismatch}},
        {"altered", {TextId::RowColumnsFileAltered}},
        {"no_target", {TextId::RowColumnsNoTarget}},
        {"sidecar_unreadable", {TextId::RowColumnsSidecarUnreadable4}},
        {"duplicate", {TextId::RowColumnsDuplicate}},
        {"change_accepted", kChangeAccepted},
    };
    std::string words;
    for (const std::string& flag : RowFlags(r))
        for (const auto& [code, word] : kWords)
            if (flag == code) {
                words += words.empty() ? "" : ", ";
                words += word.Pick(language);
                if (code == "corrected")
                    words += " (" + std::to_string(r.originalCompetitor) + ", R" +
                             std::to_string(r.originalRound) + ")";
                if (code == "duplicate") words += " (" + r.duplicateOf + ")";
                if (code == "change_accepted" && !r.acceptedReason.empty()) words += ": " + r.acceptedReason;
            }
    // So that the judge looks at the chart before posting; the doubts in words are the robust cell's tip.
    if (r.IsFlight() && r.RobustInDoubt()) {
        words += words.empty() ? "" : ", ";
        words += kRobustInDoubt.Pick(language);
    }
    if (!r.unexplained.empty()) {
        words += words.empty() ? "" : ", ";
        words += kNotInJournal.Pick(language);
    }
    return words;
}

// The marks cell's tip: each thing the journal does not explain of the row's file or sidecar.
std::string UnexplainedTip(const Row& r, Language language) {
    if (r.unexplained.empty()) return {};
    std::string tip = kNotInJournalTip.Pick(language);
    for (const std::string& finding : r.unexplained)
        tip += "\n\u2022 " + finding;
    return tip;
}

constexpr std::array<RowColumn, 27> kColumns{{
    {.key = "round",
     .heading = {TextId::RowColumnsHeadingRound},
     .textHeader = "Round",
     .places = kEverywhere,
     .align = Align::Right,
     .value = [](const Row& r) { return Whole(r.round); }},
    {.key = "competitor",
     .heading = kCompetitorHeading,
     .textHeader = "Competitor",
     .places = kEverywhere,
     .align = Align::Right,
     .value = [](const Row& r) { return Whole(r.competitor); }},
    {.key = "serial",
     .heading = kSerialHeading,
     .textHeader = "Serial",
     .places = kEverywhere,
     .align = Align::Right,
     .value = [](const Row& r) { return Whole(r.serial); },
     // A result entered by hand came from no altimeter.
     .shown =
         [](const Row& r, Language) {
             return r.status == RowStatus::Manual && r.path.empty() ? std::string()
                                                                    : std::to_string(r.serial);
         }},
    {.key = "raw_max_m",
     .heading = {TextId::RowColumnsHeadingMaxM},
     .textHeader = "Raw max",
     .places = kEverywhere,
     .align = Align::Right,
     .value = [](const Row& r) { return CellValue(Height{r.rawMaxM}); }},
    {.key = "apex_m",
     .heading = {TextId::RowColumnsHeadingApexM},
     .textHeader = "Apex",
     .places = kEverywhere,
     .align = Align::Right,
     .value = [](const Row& r) { return CellValue(Height{r.apexM}); },
     .emphasis = [](const Row& r) { return r.IsDoubtful() ? Emphasis::Doubtful : Emphasis::None; }},
    {.key = "confidence",
     .heading = {TextId::RowColumnsHeadingConfidence},
     .textHeader = "Conf",
     .places = kEverywhere,
     .align = Align::Right,
     .value = [](const Row& r) { return Whole(r.confidence); }},
    // The window's robust apex with its band; its figures are data columns of their own at the end.
    {.key = "robust_apex",
     .heading = {TextId::RowColumnsHeadingRobustApexM2},
     .places = kInWindow,
     .align = Align::Right,
     .value = [](const Row& r) { return CellValue(Height{r.robustApexM}); },
     .shown = RobustShown,
     .emphasis = [](const Row& r) { return r.RobustInDoubt() ? Emphasis::Doubtful : Emphasis::None; },
     .tip = RobustTip},
    {.key = "read_at",
     .heading = kReadAtHeading,
     .textHeader = "Read at",
     .places = kEverywhere,
     .sortBy = SortBy::Text,
     .value = [](const Row& r) { return CellValue(r.readAt); }},
    {.key = "file",
     .heading = kFileHeading,
     .textHeader = "File",
     .places = kEverywhere,
     .sortBy = SortBy::Text,
     .value = [](const Row& r) { return CellValue(r.file); }},
    {.key = "void",
     .heading = {TextId::RowColumnsHeadingVoid},
     .textHeader = "Void",
     .places = kInText | kInData,
     .sortBy = SortBy::Text,
     .value = [](const Row& r) { return CellValue(r.voided); },
     .shown = VoidMark,
     .emphasis = [](const Row& r) { return r.IsFlight() ? Emphasis::None : Emphasis::Problem; }},
    {.key = "void_reason", .places = kInData, .value = [](const Row& r) { return CellValue(r.voidReason); }},
    // The terminal's robust apex with its band and doubt mark, last so that the older columns keep their
    // places; the window shows it beside the apex ("robust_apex"), data has its figures at the end.
    {.key = "robust",
     .heading = {TextId::RowColumnsHeadingRobustApexM3},
     .textHeader = "Robust apex",
     .places = kInText,
     .value = [](const Row& r) { return CellValue(Height{r.robustApexM}); },
     .shown = RobustShown},
    // From the roster and the class rules.
    {.key = "name",
     .heading = {TextId::RowColumnsHeadingName},
     .places = kInData | kInWindow,
     .sortBy = SortBy::Text,
     .value = [](const Row& r) { return CellValue(r.name); }},
    {.key = "club", .places = kInData, .value = [](const Row& r) { return CellValue(r.club); }},
    {.key = "nation", .places = kInData, .value = [](const Row& r) { return CellValue(r.nation); }},
    {.key = "class",
     .heading = {TextId::RowColumnsHeadingClass},
     .places = kInData | kInWindow,
     .sortBy = SortBy::Text,
     .value = [](const Row& r) { return CellValue(r.className); }},
    {.key = "team", .places = kInData, .value = [](const Row& r) { return CellValue(r.team); }},
    {.key = "status",
     .heading = {TextId::RowColumnsHeadingStatus},
     .places = kInData | kInWindow,
     .sortBy = SortBy::Text,
     .value = [](const Row& r) { return CellValue(std::string(StatusCode(r.ShownStatus()))); },
     .shown = StatusMark},
    {.key = "status_reason",
     .places = kInData,
     .value = [](const Row& r) { return CellValue(r.ShownReason()); }},
    {.key = "flags", .places = kInData, .value = [](const Row& r) { return CellValue(Codes{RowFlags(r)}); }},
    {.key = "duplicate_of",
     .places = kInData,
     .value = [](const Row& r) { return CellValue(r.duplicateOf); }},
    {.key = "value",
     .heading = {TextId::RowColumnsHeadingRoundValue},
     .places = kInData | kInWindow,
     .align = Align::Right,
     .value = [](const Row& r) { return CellValue(Height{r.value}); }},
    // The robust estimate, after the older columns so that their places stay.
    {.key = "robust_apex_m",
     .places = kInData,
     .value = [](const Row& r) { return CellValue(Height{r.robustApexM}); }},
    {.key = "robust_band_m",
     .places = kInData,
     .value = [](const Row& r) { return CellValue(Height{r.robustBandM}); }},
    {.key = "robust_doubts",
     .places = kInData,
     .value = [](const Row& r) { return CellValue(RobustDoubtCodes(r)); }},
    // The window's words for the flags, and a file's problem in its own column.
    {.key = "marks",
     .heading = {TextId::RowColumnsHeadingMarks},
     .places = kInWindow,
     .sortBy = SortBy::Text,
     .value = [](const Row&) { return CellValue(); },
     .shown = FlagWords,
     .emphasis = [](const Row& r) { return r.unexplained.empty() ? Emphasis::None : Emphasis::Problem; },
     .tip = UnexplainedTip},
    {.key = "problem",
     .heading = {TextId::RowColumnsHeadingFileProblem},
     .places = kInWindow,
     .sortBy = SortBy::Text,
     .value = [](const Row&) { return CellValue(); },
     .shown =
         [](const Row& r, Language language) {
             return r.IsFlight() ? std::string() : ProblemText(r.problem).Pick(language);
         },
     .emphasis = [](const Row& r) { return r.IsFlight() ? Emphasis::None : Emphasis::Problem; }},
}};

} // namespace

std::string RobustApexShown(const Row& r) {
    if (!r.robustApexM) return {};
    std::string text = FormatOneDecimal(*r.robustApexM);
    if (r.robustBandM) text += " \u00b1 " + FormatOneDecimal(*r.robustBandM);
    if (r.RobustInDoubt()) text += " ?";
    return text;
}

// The table has static storage, so the span stays valid for the whole run.
std::span<const RowColumn> RowColumns() {
    return kColumns;
}

// Keys are compared exactly, including case, and the first match is returned; a repeated key would
// hide the later column.
const RowColumn* FindRowColumn(std::string_view key) {
    for (const RowColumn& column : kColumns)
        if (column.key == key) return &column;
    return nullptr;
}

} // namespace alt::contest
