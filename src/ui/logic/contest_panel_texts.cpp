#include "ui/logic/contest_panel_texts.h"

namespace alt::ui::contest_text {

const TextPair ContestNotYetContest{
    "Ten folder nie jest jeszcze folderem zawodów. Program będzie w nim zapisywał loty, wyniki i ustawienia "
    "zawodów. Otworzyć go jako zawody?\n",
    "This folder is not a contest folder yet. The program will write flights, results and the contest's "
    "settings into it. Open it as a contest?\n"};
const TextPair ContestOpenCaption{"Otwórz zawody", "Open contest"};
const TextPair ContestRoundTaken1{"Zawodnik ", "Competitor "};
const TextPair ContestRoundTaken2{" ma już zaliczony lot w rundzie ",
                                  " already has a counted flight in round "};
const TextPair ContestRoundTaken3{
    ".\nDodać ten odczyt jako powtórkę lotu? Wtedy liczy się on, a poprzedni zostaje oznaczony jako "
    "zastąpiony.",
    ".\nAdd this read as a re-flight? It then counts, and the earlier one is marked as replaced."};
const TextPair ContestRoundNotKept{"Nie można zapisać rundy w pliku zawodów: ",
                                   "The round cannot be kept in the contest file: "};
const TextPair MenuPublishResults{"Publikuj wyniki", "Publish results"};
const TextPair ContestPublishFailed{"Nie można opublikować wyników: ", "Cannot publish the results: "};
const TextPair ContestFolderChanged{"Folder zawodów zmienił się: wczytano go ponownie",
                                    "The contest folder changed: it was read again"};

const TextPair ContestFileNotOurs{"Plik zawodów należy do innego programu; pozostawiono go bez zmian: ",
                                  "The contest file belongs to another program; it was left as it is: "};

const TextPair MenuClassRules{"Klasy i punktacja…", "Classes and scoring…"};
const TextPair ClassRulesAdd{"Dodaj klasę", "Add class"};
const TextPair ClassRulesRemove{"Usuń klasę", "Remove class"};
const TextPair ClassRulesTeamSize{"Drużyny: liczy się zawodników", "Teams: members counted"};
const TextPair ClassRulesNoTeams{"bez drużyn", "no teams"};
const TextPair ClassColumnId{"Klasa", "Class"};
const TextPair ClassColumnRule{"Punktacja", "Scoring"};
const TextPair ClassColumnValue{"Wartość lotu", "Flight value"};
const TextPair ClassColumnDecimals{"Miejsca po przecinku", "Decimals"};
const TextPair ClassColumnCount{"Liczone rundy", "Rounds counted"};
const TextPair ClassColumnTargets{"Cele (runda:m)", "Targets (round:m)"};
const TextPair ClassColumnMeasure{"Odległość od celu", "Distance to target"};
const TextPair ClassRuleBest{"najlepsza runda", "best round"};
const TextPair ClassRuleSum{"suma najlepszych", "sum of the best"};
const TextPair ClassRuleTarget{"wysokość docelowa", "target altitude"};
const TextPair ClassValueApex{"szacowany wierzchołek", "estimated apex"};
const TextPair ClassValueRaw{"surowe maksimum", "raw maximum"};
const TextPair ClassValueRobust{"odporny szczyt", "robust apex"};
const TextPair ClassMeasureMetres{"w metrach", "in metres"};
const TextPair ClassMeasurePercent{"w procentach", "in per cent"};
const TextPair ClassCountAll{"wszystkie", "all"};
// A target class's round not flown: after every complete series, or a penalty distance for each.
const TextPair ClassMissingLast{"za pełnymi seriami", "after complete series"};
const TextPair ClassMissingPenalty{"kara", "penalty"};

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

const TextPair& TextOf(contest::TargetMeasure measure) {
    switch (measure) {
    case contest::TargetMeasure::Metres:
        return ClassMeasureMetres;
    case contest::TargetMeasure::Percent:
        return ClassMeasurePercent;
    }
    return ClassMeasureMetres;
}

const TextPair& TextOf(contest::MissingRound missing) {
    switch (missing) {
    case contest::MissingRound::Last:
        return ClassMissingLast;
    case contest::MissingRound::Penalty:
        return ClassMissingPenalty;
    }
    return ClassMissingLast;
}
const TextPair ClassRulesHint{
    "Zawodnicy trafiają do klas z listy zawodników (kolumna class). Zawody bez klas liczą najlepszą rundę.",
    "Competitors are put into classes by the roster (its class column). A contest without classes counts "
    "the best round."};
const TextPair ClassFlyoffUnreadable{"Kolejki dogrywki trzeba podać jako numery, np. 11 12 — klasa ",
                                     "Fly-off rounds are given as numbers, e.g. 11 12 — class "};
const TextPair RowPenalty{"Kara / premia…", "Penalty / bonus…"};
const TextPair PenaltyKindPrompt{
    "Rodzaj: metres, percent, points, zero (na lot), total (punkty od sumy), bonus (punkty do sumy) "
    "albo remove (wycofaj kary lotu):",
    "Kind: metres, percent, points, zero (on the flight), total (points off the total), bonus (points "
    "added to it) or remove (withdraw the flight's penalties):"};
const TextPair PenaltyKindUnknown{"Nieznany rodzaj kary: ", "Unknown kind of penalty: "};
const TextPair PenaltyAmountPrompt{"Ile (metrów, procent lub punktów, od 0):",
                                   "How much (metres, per cent or points, from 0):"};
const TextPair PenaltyAmountRange{
    "Kara to liczba od 0 do 100000 (procent: do 100), z kropką dziesiętną.",
    "A penalty is a number from 0 to 100000 (per cent: up to 100), with a decimal point."};
const TextPair PenaltyNoneToWithdraw{"Ten lot nie ma kar do wycofania; nic nie zmieniono.",
                                     "This flight has no penalty to withdraw; nothing was changed."};
const TextPair ClassRuleDrop{"bez najsłabszych", "all but the worst"};
const TextPair ClassColumnFlyoff{"Dogrywka", "Fly-off"};
const TextPair ClassColumnFlyoffPlaces{"Miejsc w dogrywce", "Fly-off places"};
const TextPair ClassTargetsUnreadable{"Cele trzeba podać jako runda:metry, np. 1:250 2:300 — klasa ",
                                      "Give the targets as round:metres, e.g. 1:250 2:300 — class "};
const TextPair ClassRulesRefused{"Nie zapisano klas i punktacji:", "The classes and scoring were not saved:"};

const TextPair RowConfirmValid{"Ważny (potwierdź lot)", "Valid (confirm the flight)"};
const TextPair RowNoData{"Brak danych…", "No data…"};
const TextPair RowCorrect{"Popraw numer i rundę…", "Correct number and round…"};
const TextPair RowAcceptChange{"Zaakceptuj zmieniony plik…", "Accept the changed file…"};
const TextPair MenuManualResult{"Wynik wpisany ręcznie…", "Manual result…"};
const TextPair ReasonPrompt{"Powód:", "Reason:"};
const TextPair CompetitorPrompt{"Numer zawodnika:", "Competitor number:"};
const TextPair RoundPrompt{"Runda:", "Round:"};
const TextPair ValuePrompt{"Wynik [m]:", "Result [m]:"};
const TextPair ReasonNeeded{"Zmiana wymaga powodu; nic nie zmieniono.",
                            "A change needs a reason; nothing was changed."};
const TextPair CorrectionRange{
    "Numer zawodnika musi być liczbą od 0 do 999999, a runda od 1 do 9999; nic nie zmieniono.",
    "The competitor number must be a number from 0 to 999999 and the round from 1 to "
    "9999; nothing was changed."};
const TextPair ManualRange{
    "Numer zawodnika musi być liczbą od 0 do 999999, runda od 1 do 9999, a wynik liczbą metrów "
    "od -100000 do 100000; nic nie zapisano.",
    "The competitor number must be a number from 0 to 999999, the round from 1 to 9999 and "
    "the result a number of metres from -100000 to 100000; nothing was written."};
const TextPair ManualTooMany{"Folder ma już 5000 wyników wpisanych ręcznie; nic nie zapisano.",
                             "The folder already holds 5000 manual results; nothing was written."};
const TextPair SidecarNotOurs{
    "W miejscu opisu lotu leży plik, którego Altimetr nie zapisał; pozostaje bez zmian: ",
    "The flight's sidecar place holds a file Altimetr did not write; it is left as it is: "};
const TextPair FlightAltered{
    "Plik lotu zmienił się od odczytu; najpierw zaakceptuj go („Zaakceptuj zmieniony plik…”): ",
    "The flight file changed since it was read; accept it first (“Accept the changed "
    "file…”): "};
const TextPair FlightNotAltered{"Plik lotu zgadza się z odczytem; nie ma czego akceptować: ",
                                "The flight file matches what was read; there is nothing to accept: "};
const TextPair ManualNotOurs{
    "Wyniku nie dodano: pliku wyników wpisanych ręcznie nie da się odczytać w całości; pozostaje bez zmian: ",
    "The result was not added: the manual results file cannot be read whole; it is left as it is: "};
const TextPair ManualAdded{"Dodano wynik wpisany ręcznie: ", "Manual result added: "};
const TextPair RowCorrectManual{"Popraw wynik wpisany ręcznie…", "Correct the manual result…"};
const TextPair RowWithdrawManual{"Wycofaj wynik wpisany ręcznie…", "Withdraw the manual result…"};
const TextPair RowCompetitor{"Zawodnik ", "Competitor "};
const TextPair RowRound{", runda ", ", round "};
const TextPair RowFile{", plik ", ", file "};
const TextPair RowManualValue{", wynik wpisany ręcznie ", ", manual result "};
const TextPair ManualReplace1{" ma już w tej rundzie wynik wpisany ręcznie ",
                              " already has a manual result in this round: "};
const TextPair ManualReplace2{" m.\nZastąpić go wynikiem ", " m.\nReplace it with "};
const TextPair ManualReplace3{" m? Poprzedni zostaje w pliku jako wycofany.",
                              " m? The earlier one stays in the file as withdrawn."};
const TextPair ManualReplaced{"Zastąpiono wynik wpisany ręcznie: ", "Manual result replaced: "};
const TextPair ManualWithdrawn{"Wycofano wynik wpisany ręcznie: ", "Manual result withdrawn: "};
const TextPair ManualNotFound{"Tego wyniku wpisanego ręcznie już nie ma w folderze; nic nie zmieniono: ",
                              "That manual result is no longer in the folder; nothing was changed: "};
const TextPair ReflightNotAdded{"Lotu nie dodano do zawodów; pozostaje w oknie, niezapisany.",
                                "The flight was not added to the contest; it stays in the window, unsaved."};
const TextPair PublishedAt{"Publikowanie wyników włączone; strona jest zapisywana w pliku: ",
                           "Publishing results is on; the page is written to: "};
const TextPair PublishWhenOpened{
    "Publikowanie wyników włączone; strona będzie zapisywana w folderze otwartych zawodów (results.html).",
    "Publishing results is on; the page will be written into the open contest's folder (results.html)."};

const TextPair MenuImportRoster{"Importuj listę zawodników…", "Import roster…"};
const TextPair RosterImported{"Zaimportowano listę zawodników, liczba zawodników: ",
                              "Roster imported, competitors: "};
const TextPair ManualResultsUnread{"Nie wszystkie wyniki wpisane ręcznie dało się odczytać:\n",
                                   "Not every manual result could be read:\n"};
const TextPair RosterRefused{"Nie zaimportowano listy zawodników; folder zawodów pozostał bez zmian:",
                             "The roster was not imported; the contest folder was left as it was:"};

} // namespace alt::ui::contest_text
