#pragma once
// Every text of the system as a Polish/English pair, chosen by the window's or the command's language when it
// is shown. Leading and trailing blanks belong to the texts.
#include <array>
#include <string>

#include "core/language.h"
#include "core/text_catalogue.h"
#include "core/version.h"

namespace alt {

// A text of the catalogue (core/text_catalogue.def), shown in the language of the window or the command.
// A pair has no way to be made from one text: every catalogue entry holds one per language.
struct TextPair {
    constexpr TextPair(TextId text) : id(text) {}

    TextId id{};
    constexpr const char* Pick(Language language) const {
        if (pl_) return language == Language::Polish ? pl_ : en_;
        return CatalogueText(id, language);
    }

  private:
    const char* pl_ = nullptr;
    const char* en_ = nullptr;
};

inline std::string Tr(const TextPair& pair, Language language) {
    return pair.Pick(language);
}

// The main window's caption table, pairs 1 .. 25 at index 0 .. 24.
extern const std::array<TextPair, 25> CaptionTable;

// The caption table's pairs by what they caption, so that the window names the text it shows.
namespace caption {
inline const TextPair& Reset = CaptionTable[0];          // "Zerowanie"
inline const TextPair& ReadAltimeter = CaptionTable[1];  // "Odczyt Altimetru"
inline const TextPair& Altitude = CaptionTable[2];       // "Wysokosc", the altitude curve
inline const TextPair& SaveSettings = CaptionTable[3];   // "Zapisz", the settings dialog's button
inline const TextPair& DiscGroup = CaptionTable[4];      // "Dysk - Zapis/Odczyt"
inline const TextPair& SaveFlight = CaptionTable[5];     // "Zapisz"
inline const TextPair& LoadFlight = CaptionTable[6];     // "Odczyt"
inline const TextPair& LoadingData = CaptionTable[7];    // "   Odczyt danych", the download notice
inline const TextPair& Setup = CaptionTable[8];          // "Ustawienia"
inline const TextPair& CompetitorNo = CaptionTable[9];   // "Nr.Zawodnika"
inline const TextPair& SerialNo = CaptionTable[10];      // "Nr.Seryjny"
inline const TextPair& Comparison = CaptionTable[11];    // "Porównanie"
inline const TextPair& Charts = CaptionTable[12];        // "Wykresy"
inline const TextPair& Acceleration = CaptionTable[13];  // "Przyspieszenie"
inline const TextPair& Values = CaptionTable[14];        // "Wartosci"
inline const TextPair& Altimeter = CaptionTable[15];     // "Altimetr"
inline const TextPair& WindowTitle = CaptionTable[16];   // the main window's title bar
inline const TextPair& Sampling = CaptionTable[17];      // "Pomiary"
inline const TextPair& Temperature = CaptionTable[18];   // "Temperatura"
inline const TextPair& File = CaptionTable[19];          // "Plik"
inline const TextPair& PrinterSetup = CaptionTable[20];  // "Ustaw Drukarke"
inline const TextPair& Print = CaptionTable[21];         // "Drukuj"
inline const TextPair& SavePicture = CaptionTable[22];   // "Zapisz Obraz"
inline const TextPair& ExportToExcel = CaptionTable[23]; // "Export do Excel"
inline const TextPair& ReadFrom = CaptionTable[24];      // "Odczyt z: ", the print title
} // namespace caption

namespace text {
// Captions of message boxes
extern const TextPair CaptionProblem;   // "Altimetr - problem"
extern const TextPair CaptionSetup;     // "Ustawienia"
extern const TextPair CaptionSave;      // "Altimetr-Zapis"
extern const TextPair CaptionResetAsk;  // "ZEROWANIE"
extern const TextPair CaptionResetDone; // "Zerowanie"
extern const TextPair CaptionIgniterTime;

// Link and download
extern const TextPair PortError; // "Błąd komunikacji z portem "
extern const TextPair CommError; // "Błąd komunikacji"
extern const TextPair NoNewMeasurement;
extern const TextPair NoMeasurement;  // "Brak pomiaru   "
extern const TextPair AltimeterGroup; // "Altimetr" / "Altimeter"
extern const TextPair FileGroup;      // "Plik" / "File"
extern const TextPair ResetAsk;
extern const TextPair ResetOk;
extern const TextPair ResetError;
extern const TextPair NoAccessRights; // a device exists but may not be opened
extern const TextPair NoAdapterFound; // not one FT201X adapter is listed
extern const TextPair NoAdapterFix;   // the cable and the plugdev group
// The udev rule for the plugdev group, followed by its path: in place, or still to be installed
extern const TextPair NoAdapterRuleInstalled, NoAdapterRuleToInstall;
// Windows: an FT201X without FTDI's driver is no COM port; a COM port is held by one program at a time.
extern const TextPair NoAdapterDriverFix;
extern const TextPair PortInUse;
extern const TextPair IncompleteTransfer; // the stream ended without its end mark, or ran on past its size
extern const TextPair IncompleteKept;     // --keep-partial saved it anyway; followed by the file name
extern const TextPair DownloadCancelled;

// Files
extern const TextPair NoData;
extern const TextPair FileExists;
extern const TextPair WrongTemperature;
extern const TextPair CannotOpenFile;   // followed by the file name
extern const TextPair CannotWriteFile;  // followed by the file name
extern const TextPair SvgNotBuilt;      // a build without SVG pictures; followed by the file name
extern const TextPair InputNotRegular;  // a device, FIFO or folder given as input; followed by its name
extern const TextPair OutputNotRegular; // a device, FIFO or folder given as output; followed by its name
extern const TextPair OutputIsInput;    // followed by the file name
extern const TextPair BadSeriesLine;    // followed by the line number, ": " and the line
extern const TextPair SeriesOutOfRange; // followed by the line number, ": " and the line
extern const TextPair SeriesTooLong;    // followed by the file name
extern const TextPair SeriesEmpty;      // followed by the file name
// A flight file's sidecar changed what is shown (its temperature, the rate of its read); followed by the path
extern const TextPair StatusOpenedAsSaved, SidecarUsed;
// The sidecar's place holds a file that is not one: it is left as it is; followed by its path
extern const TextPair SidecarPlaceTaken;
// After why a file given to the command line is no flight
extern const TextPair ForceLoadsIt;
// A settings backup's values that are not loaded: made up by the rules at its read; an item no list has
extern const TextPair SettingsFileReplacedValues, SettingsFileNoItem;

// Settings
extern const TextPair SetupFailed;
extern const TextPair FieldEmpty;
extern const TextPair TooLarge;
extern const TextPair TooSmall;
extern const TextPair DigitsOnly;
extern const TextPair IgniterLevel;
extern const TextPair SetupResetOk;
extern const TextPair NoSamplingSelected;
extern const TextPair NotAnInteger;
extern const TextPair NoZeroingSelected;
extern const TextPair WriteSettingsAsk;
extern const TextPair SetupDefaultAsk;
// The save's question: the changes (old -> new, one per line after it) and the zeroing
extern const TextPair SettingsChanges, SettingsUnchanged, SettingsWillZero;
extern const TextPair VerifyFailed;         // followed by the fields that differ when read back
extern const TextPair VerifyReadFailed;     // the read-back itself failed (follows VerifyFailed)
extern const TextPair ReadValueReplaced;    // a value read from the altimeter that the field rules replaced
extern const TextPair ReadValueReplacedAsk; // ... write the replacement?
extern const TextPair ReadValuesRefused;    // the command line: followed by the fields
extern const TextPair OutsideRange;         // the command line: followed by NAME=VALUE and the range
extern const TextPair NoValue;              // an empty field in the list of changes
extern const TextPair DlgMinLevel, DlgFiringPercent; // the fixed captions of the Q2B and HX groups
// Settings files
extern const TextPair SaveSettingsFile, LoadSettingsFile; // the dialog's buttons
extern const TextPair SettingsFileOtherModel;             // followed by the file's model
extern const TextPair SettingsFileInvalid;                // followed by the file name
extern const TextPair SettingsFileSaved;                  // followed by the file name

// Sampling-rate list (long form order) and the manual-zeroing list
extern const std::array<TextPair, 8> SamplingItems; // first item for 50 per second
extern const TextPair SamplingItem40;               // first item on old HX devices
extern const std::array<TextPair, 2> ZeroingItems;

// Settings dialog captions
extern const TextPair DlgTriggerLevel, DlgIgniterHeight, DlgTemperature, DlgManualReset, DlgDelay, DlgSeconds,
    DlgSoftwareVersion, DlgDethermalizer, DlgStaging;

// Version check dialog
extern const TextPair UpdCaption, UpdNewVersion, UpdYourVersion, UpdOpenPage, UpdSkip, UpdRemind,
    UpdNoChangeLog;
extern const TextPair UpdPageUnavailable; // followed by the page's address
extern const TextPair UpdNothingNewer;    // followed by the program's own version
extern const TextPair UpdSkipped;         // the offered version was skipped by the user

// Altimeter link: access rights, backends
extern const TextPair NoAccessRightsFix; // the commands that install the udev rule
extern const TextPair PortCannotOpen;    // --port names a device that cannot be opened; followed by the path

// Main window
// The filter buttons and the flight groups' Maximum and Minimum: the same words in Polish and English
extern const TextPair FilterButton, MaximumLabel, MinimumLabel;
extern const TextPair PrintFailed; // the printer (or its PDF file) refused the page
// The manual in the program's own window when no PDF viewer shows it: the title, and the line above
// the text, followed by the PDF's path
extern const TextPair HelpWindowTitle, HelpNoPdfViewer, HelpNoPdfFile;
// The manual's file name in the language, without its .pdf or .md (Altimetr_Orvek_Help_Polski.pdf)
extern const TextPair ManualName;
// The "Plik" menu: the disc commands of the buttons and of "Print/Export" with their keys, and Quit
extern const TextPair MenuFile, MenuOpen, MenuOpenCompare, MenuSave, MenuExportCsv, MenuSavePicture,
    MenuPrint, MenuQuit;
extern const TextPair MenuRecentFiles, MenuPictureDoubleScale;
// Menu texts that stay the same in both languages
extern const TextPair MenuSetupDefault, MenuPrintExport, MenuLanguage, LanguageOwnName, MenuInfo, MenuHelp;
extern const TextPair RecentFileMissing; // followed by the path; it was taken off the list
// A downloaded flight lives only in memory until it is saved
extern const TextPair SaveDownloadedFlight, ButtonSave, ButtonDiscard, ButtonCancel, ButtonYes, ButtonNo;
extern const TextPair StatusSaved, StatusOpened; // the status bar's confirmations; followed by the path
extern const TextPair NotAFlightFile;            // load anyway?
extern const TextPair CancelDownload;            // the button beside the download's progress bar
// The window's contest panel
extern const TextPair ContestNamePrompt, ContestRound, ContestShowAsComparison, ContestMakeVoid,
    ContestMakeValid, ContestVoidReasonPrompt, ContestResultsCsv, ContestPanelTitle, ContestNoContest,
    ContestOpened;
// The results page
extern const TextPair ResultsTitle, ResultsDate, ResultsOverall, ResultsSavePdf, ResultsPrint, ResultsClose;

// Chart analysis: menu items of "Wykresy", the read-out, cursors and flight statistics
extern const TextPair MenuApexMarkers, MenuStatistics, MenuSampleBySample, MenuAlignLaunches, MenuSetCursors,
    MenuClearCursors;
extern const TextPair ReadTime, ReadAltitude, ReadClimb, ReadCompare; // labels of the read-out
extern const TextPair StatLaunch, StatToApex, StatApex, StatEstimate, StatLanding, StatDuration, StatMaxClimb,
    StatMeanDescent;
extern const TextPair StatCurrentFlight, StatCompareFlight; // whose figures a line holds
extern const TextPair StatRobustApex, StatDoubts; // the robust apex with its band, and its doubts in words

// Contest folder: the judge's menu and marks, what a file of the folder cannot be, and why a change
// of the folder was refused
extern const TextPair MenuContest, MenuNewContest, MenuOpenContest, MenuResults, ContestVoid;
extern const TextPair ContestProblemCannotRead, ContestProblemEmpty, ContestProblemNoMeasurement,
    ContestProblemNoGroundPressure, ContestProblemAltitudeSpan;
extern const TextPair ContestReadOnly;      // the folder may be read, not changed
extern const TextPair ContestNotAFolder;    // followed by the path
extern const TextPair ContestCannotList;    // followed by the path
extern const TextPair ContestRoundRange;    // a round outside 1-99
extern const TextPair ContestAlreadyHeld;   // the same flight is already in the folder; followed by its file
extern const TextPair ContestAdded;         // followed by the new file's name
extern const TextPair ContestNothingRead;   // not one flight could be read
extern const TextPair ContestCacheTooLarge; // followed by the cache's path
extern const TextPair ContestProblemNotRegular; // a FIFO, device or folder named like a flight
extern const TextPair ContestLockBroken;        // the folder's lock file cannot be used; followed by its path
extern const TextPair ContestSidecarUnreadable; // a flight's own sidecar is damaged; followed by its path
extern const TextPair ContestDuplicateOf;       // the same bytes as an earlier file; followed by its name
extern const TextPair NoSamples;                // a flight file whose header holds no sample; after its name

// Why a JSON file was refused: which limit it passed
extern const TextPair JsonNotJson, JsonTooDeep, JsonTooManyValues, JsonNumberTooLarge, FileTooLarge;
} // namespace text

inline constexpr const char* kProgramVersion = ALTIMETR_VERSION;

} // namespace alt
