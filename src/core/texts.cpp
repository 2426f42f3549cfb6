#include "core/texts.h"

namespace alt {

const std::array<TextPair, 25> CaptionTable = {{
    {"Zerowanie", "Reset"},
    {"Odczyt Altimetru", "Read Altimeter"},
    {"Wysokosc", "Altitude"},
    {"Zapisz", "Save"},
    {"Dysk - Zapis/Odczyt", "Disc - Save/Load"},
    {"Zapisz", "Save"},
    {"Odczyt", "Load"},
    {"   Odczyt danych", "     Load data"},
    {"Ustawienia", "Setup"},
    {"Nr.Zawodnika", "Competitor No."},
    {"Nr.Seryjny", "Serial No."},
    {"Porównanie", "Compare   "},
    {"Wykresy", "Charts"},
    {"Przyspieszenie", "Acceleration  "},
    {"Wartosci", "Values  "},
    {"Altimetr", "Altimeter"},
    {"Altimetr Wszystkie altimetru    Ver. " ALTIMETR_VERSION " FTDI    zgodne z EDIC-FAI",
     "ORVEK All Altimeters (auto-detection)    Ver. " ALTIMETR_VERSION " FTDI   EDIC-FAI compliant"},
    {"Pomiary", "Sampling"},
    {"Temperatura", "Temperature"},
    {"Plik", "File"},
    {"Ustaw Drukarke", "Printer Setup"},
    {"Drukuj", "Print"},
    {"Zapisz Obraz", "Save Picture"},
    {"Export do Excel", "Export to Excel"},
    {"Odczyt z: ", "Read from:"},
}};

namespace text {
const TextPair CaptionProblem{"Altimetr - problem", "Altimeter - error"};
const TextPair CaptionSetup{"Ustawienia", "Setup"};
const TextPair CaptionSave{"Altimetr-Zapis", "Altimeter-Save"};
const TextPair CaptionResetAsk{"ZEROWANIE", "Reset"};
const TextPair CaptionResetDone{"Zerowanie", "Reset"};
const TextPair CaptionIgniterTime{"Czas do odpalenia zapalnika", "Time to fire igniter"};

const TextPair PortError{"Błąd komunikacji z portem ", "Communication Error "};
const TextPair CommError{"Błąd komunikacji", "Communication Error"};
const TextPair NoNewMeasurement{"Brak nowego pomiaru - odczyt poprzedniego pomiaru",
                                "No new measurement-the reading of the previous"};
const TextPair NoMeasurement{"Brak pomiaru   ", "No measurement "};
const TextPair AltimeterGroup{"Altimetr", "Altimeter"};
const TextPair FileGroup{"Plik", "File"};
const TextPair ResetAsk{"Zerowanie. Czy napewno?", "Reset. Sure?"};
const TextPair ResetOk{"Altimetr wyzerowany", "Reset - OK"};
const TextPair ResetError{"Błąd Zerowania", "Reset - Error"};
const TextPair NoAccessRights{
    "Altimetr jest podłączony, ale brak uprawnień do portu. Zainstaluj regułę udev (zobacz README) "
    "i podłącz altimetr ponownie.",
    "The altimeter is attached but this user may not open its port. Install the udev rule (see README) "
    "and plug the altimeter in again."};
const TextPair NoAdapterFound{
    "Nie znaleziono adaptera FT201X. Sprawdź, czy kabel altimetru jest podłączony do portu USB komputera.",
    "No FT201X adapter was found. Check that the altimeter's cable is plugged into a USB port of this "
    "computer."};
const TextPair NoAdapterFix{
    "Jeśli jest podłączony, a nadal go nie widać: dopisz użytkownika do grupy plugdev (sudo usermod -aG "
    "plugdev $USER), zaloguj się ponownie i podłącz altimetr jeszcze raz.",
    "If it is plugged in and still not seen: add your user to the group plugdev (sudo usermod -aG plugdev "
    "$USER), log in again and plug the altimeter in again."};
const TextPair NoAdapterRuleInstalled{
    "Reguła udev, która pozwala grupie plugdev otworzyć adapter, jest "
    "zainstalowana jako ",
    "The udev rule that lets the group plugdev open the adapter is installed "
    "as "};
const TextPair NoAdapterRuleToInstall{
    "Zainstaluj regułę udev, która pozwala grupie plugdev otworzyć adapter "
    "(zobacz README): ",
    "Install the udev rule that lets the group plugdev open the adapter (see "
    "README): "};
const TextPair IncompleteTransfer{"Transmisja niekompletna — brak znacznika końca",
                                  "Incomplete transfer — no end mark"};
const TextPair IncompleteKept{"Uwaga: niekompletna transmisja zapisana do pliku ",
                              "Warning: the incomplete transfer was saved to "};
const TextPair DownloadCancelled{"Odczyt przerwany", "Download cancelled"};

const TextPair NoData{"Brak danych", "No data"};
const TextPair FileExists{"Plik istnieje. Zapisać?", "File exists. Save?"};
const TextPair WrongTemperature{"Zła wartość temperatury", "Wrong temperature"};
const TextPair CannotOpenFile{"Nie można otworzyć pliku ", "Cannot open file "};
const TextPair CannotWriteFile{"Nie można zapisać pliku ", "Cannot write file "};
const TextPair SvgNotBuilt{
    "Ta wersja programu nie zapisuje obrazów SVG (wybierz PNG, BMP lub PDF): ",
    "This build of the program does not write SVG pictures (choose PNG, BMP or PDF): "};
const TextPair StatusOpenedAsSaved{"Wczytano z poprawkami zapisanymi obok (temperatura, próbkowanie): ",
                                   "Opened with the corrections saved beside it (temperature, sampling): "};
const TextPair SettingsFileReplacedValues{
    "Kopia zawiera wartości zastąpione przez reguły pól przy odczycie; nie wczytano ich (podaj je ponownie):",
    "The backup holds values the field rules replaced when it was read; they were not loaded (give them "
    "again):"};
const TextPair SettingsFileNoItem{"Na liście nie ma pozycji z kopii; nie wczytano jej:",
                                  "The list has no item the backup names; it was not loaded:"};
const TextPair ForceLoadsIt{" (--force: wczytaj mimo to)", " (--force: load it anyway)"};
const TextPair SidecarUsed{"Użyto poprawek zapisanych obok lotu (temperatura, próbkowanie): ",
                           "Using the corrections saved beside the flight (temperature, sampling): "};
const TextPair SidecarPlaceTaken{
    "Nie zapisano poprawek lotu; ten plik nie jest plikiem programu i pozostał bez zmian: ",
    "The flight's corrections were not saved; this file is not the program's and was "
    "left as it is: "};
const TextPair InputNotRegular{"To nie jest zwykły plik, nie zostanie odczytany: ",
                               "Not a regular file, it is not read: "};
const TextPair OutputNotRegular{"To nie jest zwykły plik, nie zostanie zastąpiony: ",
                                "Not a regular file, it is not replaced: "};
const TextPair OutputIsInput{"Plik wynikowy jest plikiem wejściowym: ",
                             "The output file is the input file: "};
const TextPair BadSeriesLine{"Błędna wartość w wierszu ", "Not an altitude in line "};
const TextPair SeriesOutOfRange{"Wysokość poza zakresem ±100 km w wierszu ",
                                "Altitude beyond ±100 km in line "};
const TextPair SeriesTooLong{"Seria ma więcej niż 10 milionów wartości: ",
                             "The series has more than 10 million values: "};
const TextPair SeriesEmpty{"Seria nie zawiera żadnej wysokości: ", "The series holds no altitude: "};

const TextPair SetupFailed{"Błąd zapisu", "Setup failed"};
const TextPair FieldEmpty{"Pole nie może być puste", "Field can not be empty"};
const TextPair TooLarge{"Za duza wartosc", "Too large value"};
const TextPair TooSmall{"Za mala wartosc", "Too little value"};
const TextPair DigitsOnly{"Wpisz tylko cyfry ", "Enter only numbers"};
const TextPair IgniterLevel{"Poziom zapalnika musi być wiekszy od wysokosci startu",
                            "The level of the igniter needs to be bigger than the trigger level"};
const TextPair SetupResetOk{"Ustawienia i Reset OK", "Setup & Reset OK"};
const TextPair NoSamplingSelected{"Wybierz częstotliwość próbkowania", "Choose a sampling rate"};
const TextPair NotAnInteger{"Pole musi zawierać liczbę całkowitą", "The field must hold a whole number"};
const TextPair NoZeroingSelected{"Wybierz zerowanie ręczne", "Choose the manual reset setting"};
const TextPair WriteSettingsAsk{"Zapisać te ustawienia w altimetrze?",
                                "Write these settings to the altimeter?"};
const TextPair SetupDefaultAsk{
    "Przywrócić ustawienia fabryczne? Numer zawodnika, poziom wyzwalania i czas "
    "opóźnienia zostaną nadpisane.",
    "Restore factory settings? The competitor number, trigger level and delay will be "
    "overwritten."};
const TextPair SettingsChanges{"Zmiany do zapisania w altimetrze:", "Changes to write to the altimeter:"};
const TextPair SettingsUnchanged{"Ustawienia bez zmian.", "The settings are unchanged."};
const TextPair SettingsWillZero{"Altimetr zostanie wyzerowany. Zapisać?",
                                "The altimeter will be zeroed. Write?"};
const TextPair VerifyFailed{"Ustawienia nie zostały zapisane poprawnie: ",
                            "The altimeter did not store the settings: "};
const TextPair VerifyReadFailed{"odczyt kontrolny nie powiódł się", "reading them back failed"};
const TextPair ReadValueReplaced{
    "Wartość odczytana z altimetru nie przeszła reguł pola i została zastąpiona:",
    "A value read from the altimeter failed the field's rules and was replaced:"};
const TextPair ReadValueReplacedAsk{"Zapisać wartość zastępczą?", "Write the replacement?"};
const TextPair ReadValuesRefused{
    "Nic nie zapisano: wartości odczytane z altimetru nie przeszły reguł pól i zostały zastąpione (podaj te "
    "pola "
    "w „settings set”): ",
    "Nothing written: values read from the altimeter failed the field rules and were replaced (give these "
    "fields to \"settings set\"): "};
const TextPair OutsideRange{"Wartość poza dozwolonym zakresem: ", "Value outside the allowed range: "};
const TextPair NoValue{"(puste)", "(empty)"};
// The dialog shows these two captions in English in both languages.
const TextPair DlgMinLevel{"Min level firing", "Min level firing"};
const TextPair DlgFiringPercent{"Firing the igniter in %", "Firing the igniter in %"};
const TextPair SaveSettingsFile{"Zapisz ustawienia do pliku…", "Save settings to file…"};
const TextPair LoadSettingsFile{"Wczytaj ustawienia z pliku…", "Load settings from file…"};
const TextPair SettingsFileOtherModel{"Plik zawiera ustawienia innego modelu altimetru: ",
                                      "The file holds the settings of another altimeter model: "};
const TextPair SettingsFileInvalid{"To nie jest plik ustawień altimetru: ",
                                   "This is not an altimeter settings file: "};
const TextPair SettingsFileSaved{"Ustawienia zapisane do pliku ", "Settings saved to "};

const std::array<TextPair, 8> SamplingItems = {{
    {"50 pom/sek", "50 mes/sek"},
    {"30 pom/sek", "30 mes/sek"},
    {"20 pom/sek", "20 mes/sek"},
    {"15 pom/sek", "15 mes/sek"},
    {"10 pom/sek", "10 mes/sek"},
    {" 5 pom/sek", " 5 mes/sek"},
    {" 1 pom/sek", " 1 mes/sek"},
    {" 2 sek/pom", " 2 sek/mes"},
}};
const TextPair SamplingItem40{"40 pom/sek", "40 mes/sek"};
const std::array<TextPair, 2> ZeroingItems = {{{"Nie", "No"}, {"Tak", "Yes"}}};

const TextPair DlgTriggerLevel{"Wysokosc Startu", "Height Trigger"};
const TextPair DlgIgniterHeight{"Wysokosc %", "Hight in%"};
const TextPair DlgTemperature{"Temperatura", "Temperature"};
const TextPair DlgManualReset{"Zerowanie ręczne", "Manual reset"};
const TextPair DlgDelay{"Czas Opoznienia", "Delay"};
const TextPair DlgSeconds{"[sek]", "[sec]"};
const TextPair DlgSoftwareVersion{"Wersja programu", "Software version"};
const TextPair DlgDethermalizer{"Determalizator", "Dethermalizer Timer"};
const TextPair DlgStaging{"Odpalanie stopnia", "Staging Time"};

const TextPair UpdCaption{"Altimetr - nowa wersja", "Altimeter - new version"};
const TextPair UpdNewVersion{"Jest nowa wersja programu: ", "A new version is available: "};
const TextPair UpdYourVersion{"Twoja wersja: " ALTIMETR_VERSION "      Plik: ",
                              "Your version: " ALTIMETR_VERSION "      File: "};
const TextPair UpdOpenPage{"Otworz strone do pobrania", "Open download page"};
const TextPair UpdSkip{"Pomin te wersje", "Skip this version"};
const TextPair UpdRemind{"Przypomnij pozniej", "Remind me later"};
const TextPair UpdNoChangeLog{"(Brak opisu zmian na stronie.)", "(No change description on the website.)"};
const TextPair UpdPageUnavailable{"Nie mozna pobrac strony z wersjami programu: ",
                                  "Cannot fetch the page with the program versions: "};
const TextPair UpdNothingNewer{"Brak nowszej wersji programu. Twoja wersja: ",
                               "No newer version is offered. Your version: "};
const TextPair UpdSkipped{"(ta wersja zostala pominieta)", "(this version was skipped)"};

const TextPair NoAdapterDriverFix{
    "Jeśli jest podłączony, a nadal go nie widać: sprawdź w Menedżerze urządzeń, czy w gałęzi „Porty (COM i "
    "LPT)” jest „USB Serial Port”. Jeśli go nie ma, zainstaluj sterownik VCP firmy FTDI (ftdichip.com) i "
    "podłącz altimetr jeszcze raz.",
    "If it is plugged in and still not seen: check in Device Manager that \"Ports (COM & LPT)\" lists a "
    "\"USB Serial Port\". If it does not, install FTDI's VCP driver (ftdichip.com) and plug the altimeter in "
    "again."};
const TextPair PortInUse{
    "Port altimetru jest zajęty przez inny program. Zamknij go (inny program altimetru, terminal) i spróbuj "
    "jeszcze raz.",
    "The altimeter's port is in use by another program. Close that program (another altimeter tool, a "
    "terminal) and try again."};
const TextPair NoAccessRightsFix{
    "Jako administrator: sudo install -m 644 packaging/70-altimetr-ft201x.rules /etc/udev/rules.d/ && "
    "sudo udevadm control --reload-rules && sudo udevadm trigger",
    "As administrator: sudo install -m 644 packaging/70-altimetr-ft201x.rules /etc/udev/rules.d/ && "
    "sudo udevadm control --reload-rules && sudo udevadm trigger"};
const TextPair PortCannotOpen{"Nie można otworzyć portu ", "Cannot open port "};

const TextPair PrintFailed{"Błąd drukowania", "Printing failed"};
const TextPair HelpWindowTitle{"Instrukcja", "User manual"};
const TextPair HelpNoPdfViewer{"Nie znaleziono przeglądarki PDF. Instrukcja jako PDF: ",
                               "No PDF viewer was found. The manual as PDF: "};
const TextPair HelpNoPdfFile{"Brak pliku instrukcji PDF: ", "The manual's PDF file is missing: "};

const TextPair MenuFile{"Plik", "File"};
const TextPair MenuOpen{"Otwórz…", "Open…"};
const TextPair MenuOpenCompare{"Otwórz do porównania…", "Open for comparison…"};
const TextPair MenuSave{"Zapisz…", "Save…"};
const TextPair MenuExportCsv{"Eksport CSV…", "Export CSV…"};
const TextPair MenuSavePicture{"Zapisz obraz…", "Save picture…"};
const TextPair MenuPrint{"Drukuj…", "Print…"};
const TextPair MenuQuit{"Zakończ", "Quit"};
const TextPair MenuRecentFiles{"Ostatnie pliki", "Recent files"};
const TextPair MenuPictureDoubleScale{"Obraz w podwójnej skali (2×)", "Picture at double scale (2×)"};
const TextPair MenuSetupDefault{"Setup Default", "Setup Default"};
const TextPair MenuPrintExport{"Print/Export", "Print/Export"};
const TextPair MenuLanguage{"Język/Language", "Język/Language"};
const TextPair MenuPolish{"Polski", "Polski"};
const TextPair MenuEnglish{"English", "English"};
const TextPair MenuInfo{"Info", "Info"};
const TextPair MenuHelp{"Help", "Help"};
const TextPair RecentFileMissing{"Tego pliku już nie ma; usunięto go z listy ostatnich plików:\n",
                                 "This file no longer exists; it was removed from the recent files:\n"};
const TextPair SaveDownloadedFlight{"Zapisać odczytany lot?", "Save the downloaded flight?"};
const TextPair ButtonSave{"Zapisz", "Save"};
const TextPair ButtonDiscard{"Odrzuć", "Discard"};
const TextPair ButtonCancel{"Anuluj", "Cancel"};
const TextPair ButtonYes{"Tak", "Yes"};
const TextPair ButtonNo{"Nie", "No"};
const TextPair StatusSaved{"Zapisano: ", "Saved: "};
const TextPair StatusOpened{"Wczytano: ", "Opened: "};
const TextPair NotAFlightFile{"To nie wygląda na plik lotu. Wczytać mimo to?",
                              "This does not look like a flight file. Load anyway?"};
const TextPair CancelDownload{"Przerwij", "Cancel"};
const TextPair ContestNamePrompt{"Nazwa zawodów:", "Contest name:"};
const TextPair ContestRound{"Runda", "Round"};
const TextPair ContestShowAsComparison{"Pokaż jako porównanie", "Show as comparison"};
const TextPair ContestMakeVoid{"Unieważnij…", "Mark void…"};
const TextPair ContestMakeValid{"Przywróć jako ważny", "Mark valid again"};
const TextPair ContestVoidReasonPrompt{"Powód unieważnienia:", "Reason for the void mark:"};
const TextPair ContestResultsCsv{"Wyniki (CSV)…", "Results (CSV)…"};
const TextPair ContestPanelTitle{"Zawody: ", "Contest: "};
const TextPair ContestNoContest{"Najpierw otwórz zawody.", "Open a contest first."};
const TextPair ContestOpened{"Otwarto zawody: ", "Contest opened: "};
const TextPair ResultsTitle{"Wyniki zawodów", "Contest results"};
const TextPair ResultsDate{"Data: ", "Date: "};
const TextPair ResultsOverall{"Klasyfikacja ogólna", "Overall ranking"};
const TextPair ResultsSavePdf{"Zapisz PDF…", "Save PDF…"};
const TextPair ResultsPrint{"Drukuj…", "Print…"};
const TextPair ResultsClose{"Zamknij", "Close"};

const TextPair MenuApexMarkers{"Znaczniki wierzchołka", "Apex markers"};
const TextPair MenuStatistics{"Statystyki lotu", "Flight statistics"};
const TextPair MenuSampleBySample{"Porównuj próbka po próbce", "Compare sample by sample"};
const TextPair MenuAlignLaunches{"Wyrównaj starty", "Align launches"};
const TextPair MenuSetCursors{"Kursory A i B", "Cursors A and B"};
const TextPair MenuClearCursors{"Usuń kursory", "Clear cursors"};

const TextPair ReadTime{"czas", "time"};
const TextPair ReadAltitude{"wysokość", "altitude"};
const TextPair ReadClimb{"wznoszenie", "climb"};
const TextPair ReadCompare{"porównanie", "compare"};

const TextPair StatLaunch{"start", "launch"};
const TextPair StatToApex{"do wierzchołka", "to apex"};
const TextPair StatApex{"wierzchołek", "apex"};
const TextPair StatEstimate{"estymacja", "estimate"};
const TextPair StatRobustApex{"odporny szczyt", "robust apex"};
const TextPair StatDoubts{"wątpliwości", "doubts"};
const TextPair StatLanding{"lądowanie", "landing"};
const TextPair StatDuration{"czas lotu", "duration"};
const TextPair StatMaxClimb{"maks. wznoszenie", "max climb"};
const TextPair StatMeanDescent{"śr. opadanie", "mean descent"};
const TextPair StatCurrentFlight{"Altimetr", "Altimeter"};
const TextPair StatCompareFlight{"Porównanie", "Compare"};

const TextPair MenuContest{"Zawody", "Contest"};
const TextPair MenuNewContest{"Nowe zawody…", "New contest…"};
const TextPair MenuOpenContest{"Otwórz zawody…", "Open contest…"};
const TextPair MenuResults{"Wyniki…", "Results…"};
const TextPair ContestVoid{"nieważny", "void"};
const TextPair ContestProblemNotRegular{"To nie jest zwykły plik", "Not a regular file"};
const TextPair ContestLockBroken{
    "Nie można użyć pliku blokady folderu (to nie jest zwykły plik albo brak dostępu): ",
    "The folder's lock file cannot be used (not a regular file, or no access): "};
const TextPair ContestSidecarUnreadable{
    "Plik boczny lotu jest uszkodzony; lot nie jest liczony, dopóki sędzia nie zdecyduje: ",
    "The flight's sidecar is damaged; the flight does not count until the judge decides: "};
const TextPair ContestDuplicateOf{"Te same bajty co ", "The same bytes as "};
const TextPair NoSamples{": brak próbek, plik nie zawiera pomiaru",
                         ": no samples, the file holds no measurement"};
const TextPair JsonNotJson{"to nie jest JSON", "not JSON"};
const TextPair JsonTooDeep{"zagnieżdżenie głębsze niż 64 poziomy", "nested deeper than 64 levels"};
const TextPair JsonTooManyValues{"zbyt wiele wartości", "too many values"};
const TextPair JsonNumberTooLarge{"liczba zbyt duża", "a number too large"};
const TextPair FileTooLarge{"plik jest zbyt duży", "the file is too large"};
const TextPair ContestProblemCannotRead{"Nie można odczytać pliku", "The file cannot be read"};
const TextPair ContestProblemEmpty{"Pusty plik", "The file is empty"};
const TextPair ContestProblemNoMeasurement{"Brak pomiaru", "No measurement"};
const TextPair ContestProblemNoGroundPressure{
    "Żadna z pierwszych próbek nie ma ciśnienia 300–1100 hPa: to nie jest plik lotu",
    "None of the first samples has a pressure of 300–1100 hPa: not a flight file"};
const TextPair ContestProblemAltitudeSpan{
    "Ponad 10 km między najniższym a najwyższym punktem: to nie jest plik lotu",
    "More than 10 km between the lowest and highest point: not a flight file"};
const TextPair ContestReadOnly{"Folder zawodów jest tylko do odczytu: nie można w nim niczego zmienić.",
                               "The contest folder is read-only: nothing in it can be changed."};
const TextPair ContestNotAFolder{"To nie jest folder: ", "Not a folder: "};
const TextPair ContestCannotList{"Nie można odczytać zawartości folderu: ", "Cannot list the folder: "};
const TextPair ContestRoundRange{"Runda musi być liczbą od 1 do 99.",
                                 "The round must be a number from 1 to 99."};
const TextPair ContestAlreadyHeld{"Ten lot jest już w folderze zawodów, w pliku: ",
                                  "This flight is already in the contest folder, in the file: "};
const TextPair ContestAdded{"Dodano do zawodów: ", "Added to the contest: "};
const TextPair ContestNothingRead{"Nie udało się odczytać żadnego lotu.", "Not one flight could be read."};
const TextPair ContestCacheTooLarge{
    "Plik z zapamiętanymi wynikami jest większy, niż potrzeba jakimkolwiek zawodom: pominięto go, wyniki "
    "policzono od nowa: ",
    "The file of remembered results is larger than any contest needs: it was ignored and the results "
    "computed again: "};
} // namespace text

} // namespace alt
