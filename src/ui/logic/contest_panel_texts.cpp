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

} // namespace alt::ui::contest_text
