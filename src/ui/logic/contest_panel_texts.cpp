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
const TextPair ClassMeasureMetres{"w metrach", "in metres"};
const TextPair ClassMeasurePercent{"w procentach", "in per cent"};
const TextPair ClassCountAll{"wszystkie", "all"};
const TextPair ClassRulesHint{
    "Zawodnicy trafiają do klas z listy zawodników (kolumna class). Zawody bez klas liczą najlepszą rundę.",
    "Competitors are put into classes by the roster (its class column). A contest without classes counts "
    "the best round."};
const TextPair ClassTargetsUnreadable{"Cele trzeba podać jako runda:metry, np. 1:250 2:300 — klasa ",
                                      "Give the targets as round:metres, e.g. 1:250 2:300 — class "};
const TextPair ClassRulesRefused{"Nie zapisano klas i punktacji:", "The classes and scoring were not saved:"};

const TextPair MenuImportRoster{"Importuj listę zawodników…", "Import roster…"};
const TextPair RosterImported{"Zaimportowano listę zawodników, liczba zawodników: ",
                              "Roster imported, competitors: "};
const TextPair RosterRefused{"Nie zaimportowano listy zawodników; folder zawodów pozostał bez zmian:",
                             "The roster was not imported; the contest folder was left as it was:"};

} // namespace alt::ui::contest_text
