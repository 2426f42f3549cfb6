#include "commands/setup_problem_texts.h"

#include "contest/contest_folder.h"
#include "core/texts.h"

namespace alt::commands {

namespace {

using contest::RosterProblemCode;
using contest::RulesProblemCode;

const TextPair kRosterNoHeader{"brak wiersza nagłówka z kolumną competitor (albo numer)",
                               "no header row with the column competitor (or numer)"};
const TextPair kRosterTwiceInHeader{"kolumna występuje dwa razy w nagłówku: ",
                                    "a column appears twice in the header: "};
const TextPair kRosterBadNumber{"numer zawodnika nie jest liczbą od 1 do 999999: ",
                                "the competitor number is not a number from 1 to 999999: "};
const TextPair kRosterBadAltimeter{"numer seryjny wysokościomierza nie jest liczbą: ",
                                   "the altimeter's serial number is not a number: "};
const TextPair kRosterDuplicate{"numer zawodnika występuje już w wierszu ",
                                "the competitor number is already on line "};
const TextPair kRosterUnknownClass{"nieznana klasa: ", "unknown class: "};
const TextPair kRosterTooManyFields{"więcej pól niż kolumn w nagłówku",
                                    "more fields than the header has columns"};
const TextPair kRosterOpenQuote{"cudzysłów nie jest zamknięty", "a quote is not closed"};
const TextPair kRosterTextAfterQuote{"tekst po zamykającym cudzysłowie", "text after a closing quote"};
const TextPair kRosterNotUtf8{"tekst nie jest w UTF-8 ani w Windows-1250",
                              "the text is not UTF-8 and not Windows-1250"};
const TextPair kRosterLineNotUtf8{"wiersz nie jest poprawnym UTF-8 (reszta pliku jest)",
                                  "the line is not valid UTF-8 (the rest of the file is)"};
const TextPair kRosterReadAsWindows1250{"tekst nie jest w UTF-8, odczytano go jako Windows-1250",
                                        "the text is not UTF-8; read as Windows-1250"};
const TextPair kRosterSharedAltimeter1{"wysokościomierz ", "the altimeter "};
const TextPair kRosterSharedAltimeter2{" przydzielono kilku zawodnikom: ",
                                       " is handed to several competitors: "};
const TextPair kRosterSharedAltimeter3{" (wiersz ", " (line "};
const TextPair kRosterTooLong{"pole dłuższe niż 200 znaków", "a field longer than 200 characters"};
const TextPair kRosterTooManyEntries{"za dużo zawodników (najwyżej 100000)",
                                     "too many competitors (at most 100000)"};
const TextPair kRosterLine{", wiersz ", ", line "};
const TextPair kRosterMoreProblems{"dalsze błędy pominięto", "further problems left out"};
const TextPair kRosterCannotRead{"nie można odczytać pliku", "the file cannot be read"};
const TextPair kRosterTooLarge{"plik jest większy niż 4 MB", "the file is larger than 4 MB"};
const TextPair kRosterCannotWrite{"nie można zapisać pliku", "the file cannot be written"};

const TextPair kRulesClass{"klasa ", "class "};
const TextPair kRulesNotList{"\"classes\" nie jest listą", "\"classes\" is not a list"};
const TextPair kRulesTooMany{"za dużo klas (najwyżej 100)", "too many classes (at most 100)"};
const TextPair kRulesNotObject{"nie jest obiektem", "is not an object"};
const TextPair kRulesBadId{"brak nazwy \"id\" (tekst do 40 znaków)",
                           "no \"id\" (a text of up to 40 characters)"};
const TextPair kRulesSameId{"nazwa powtórzona", "the id is given twice"};
const TextPair kRulesBadRule{"nieznana reguła (best, sum, drop, target): ",
                             "unknown rule (best, sum, drop, target): "};
const TextPair kRulesBadValue{"nieznana wartość (apex, raw, robust): ",
                              "unknown value (apex, raw, robust): "};
const TextPair kRulesBadDecimals{"\"decimals\" musi być liczbą od 0 do 3",
                                 "\"decimals\" must be a number from 0 to 3"};
const TextPair kRulesBadCount{"\"count\" musi być liczbą od 1 do 99",
                              "\"count\" must be a number from 1 to 99"};
const TextPair kRulesBadMeasure{"nieznana miara (metres, percent): ", "unknown measure (metres, percent): "};
const TextPair kRulesBadTargets{"\"targets\" musi przypisać kolejkom 1-99 wysokości większe od 0",
                                "\"targets\" must give rounds 1-99 heights above 0"};
const TextPair kRulesNoTargets{"reguła target bez \"targets\" ani \"target\"",
                               "the target rule without \"targets\" or \"target\""};
const TextPair kRulesBadTarget{"\"target\" musi być wysokością większą od 0",
                               "\"target\" must be a height above 0"};
const TextPair kRulesBadMissing{"nieznana reguła brakującej kolejki (last, penalty): ",
                                "unknown rule for a missing round (last, penalty): "};
const TextPair kRulesBadPenalty{"\"missing_penalty\" musi być liczbą od 0 do 100000",
                                "\"missing_penalty\" must be a number from 0 to 100000"};
const TextPair kRulesNoPenalty{"\"missing\": \"penalty\" bez \"missing_penalty\"",
                               "\"missing\": \"penalty\" without \"missing_penalty\""};
const TextPair kRulesBadDrop{"\"drop\" musi być liczbą od 0 do 98", "\"drop\" must be a number from 0 to 98"};
const TextPair kRulesNoDrop{"reguła drop bez \"drop\"", "the drop rule without \"drop\""};
const TextPair kRulesDropElsewhere{"\"drop\" należy tylko do reguły drop",
                                   "\"drop\" belongs to the drop rule only"};
const TextPair kRulesBadFlyoff{"\"flyoff\" musi być listą różnych kolejek 1-99",
                               "\"flyoff\" must be a list of different rounds 1-99"};
const TextPair kRulesBadFlyoffPlaces{"\"flyoff_places\" musi być liczbą od 1 do 99",
                                     "\"flyoff_places\" must be a number from 1 to 99"};
const TextPair kRulesFlyoffIsNormal{"kolejka dogrywki jest też zwykłą kolejką dnia ",
                                    "a fly-off round is also a normal round of day "};
const TextPair kRulesBadDays{"\"days\" musi przypisać dniom 1-99 listy kolejek 1-99",
                             "\"days\" must give days 1-99 lists of rounds 1-99"};
const TextPair kRulesRoundTwice{"\"days\": kolejka w dwóch dniach: ", "\"days\": a round in two days: "};
const TextPair kRulesBadTeams{"\"teams\" musi mieć \"size\" od 1 do 20",
                              "\"teams\" must have a \"size\" from 1 to 20"};

const TextPair kContestFileUnreadable{": nie można odczytać pliku", ": the file cannot be read"};

const TextPair kPenaltiesCannotRead{"nie można odczytać pliku", "the file cannot be read"};
const TextPair kPenaltiesNotOurs{"to nie jest plik kar Altimetra", "not a penalties file of Altimetr"};
const TextPair kPenaltiesTooMany{"więcej niż 5000 wpisów", "more than 5000 entries"};
const TextPair kPenaltiesEntry{"wpis ", "entry "};
const TextPair kPenaltiesWithdrawnEntry{"wycofany wpis ", "withdrawn entry "};
const TextPair kPenaltiesNoneCounted{"; żadna kara ani premia nie jest liczona, a plik pozostaje bez zmian",
                                     "; no penalty or bonus is counted and the file is left as it is"};

// The text of each code; the detail follows it.
const TextPair& RosterText(RosterProblemCode code) {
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
        return kRosterSharedAltimeter1;
    }
    return kRosterCannotRead;
}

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
        return said + Tr(kContestFileUnreadable, language);
    }
    return {};
}

} // namespace

std::string RosterProblemWhat(const contest::RosterProblem& problem, Language language) {
    std::string text = Tr(RosterText(problem.code), language);
    if (problem.code != RosterProblemCode::SharedAltimeter) return text + problem.detail;
    std::string who;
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
    for (const contest::RosterProblem& problem : problems)
        texts.push_back(RosterProblemText(problem, language));
    return texts;
}

std::string RulesProblemText(const contest::RulesProblem& problem, Language language) {
    std::string text = std::string(contest::kContestFileName) + ": ";
    if (problem.classIndex > 0) {
        text += Tr(kRulesClass, language) + std::to_string(problem.classIndex);
        if (!problem.classId.empty()) text += " (" + problem.classId + ")";
        text += ": ";
    }
    text += Tr(RulesText(problem.code), language) + problem.detail;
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
    case PenaltiesProblem::BadWithdrawn:
        said += Tr(kPenaltiesWithdrawnEntry, language) + std::to_string(read.entry) +
                (read.badKey.empty() ? std::string() : " (" + read.badKey + ")");
        break;
    }
    return said + Tr(kPenaltiesNoneCounted, language);
}

std::string ManualProblemText(const contest::ContestSetup& setup, Language language) {
    return contest::ManualResultsProblemText(setup.problems.manual, language);
}

std::vector<std::string> SetupProblemTexts(const contest::ContestSetup& setup, Language language) {
    std::vector<std::string> texts = RosterProblemTexts(setup.problems.roster, language);
    if (std::string manual = ManualProblemText(setup, language); !manual.empty())
        texts.push_back(std::move(manual));
    if (std::string file = ContestFileProblemText(setup.problems, language); !file.empty())
        texts.push_back(std::move(file));
    for (std::string& rules : RulesProblemTexts(setup.problems.rules, language))
        texts.push_back(std::move(rules));
    if (std::string penalties = PenaltiesProblemText(setup.penalties, language); !penalties.empty())
        texts.push_back(std::move(penalties));
    return texts;
}

} // namespace alt::commands
