#pragma once
// The tool's own settings: the parameter file in the user's data folder and the per-user settings
// (QSettings "Orvek"/"Altimetr") holding the folders last used, the skipped version and the update site.
// Every failure to read or write is silent: defaults are used and a failed write is dropped.
#include <map>
#include <optional>
#include <string>

#include "core/prompts.h"
#include "files/parameter_block.h"
#include "files/stored_parameters.h"

namespace alt::files {

// Value names of the per-user settings.
namespace setting {
inline constexpr const char* kMeasurementFolder = "FolderPomiarow";
inline constexpr const char* kPictureFolder = "FolderObrazow";
inline constexpr const char* kCsvFolder = "FolderCSV";
inline constexpr const char* kSkippedVersion = "PominietaWersja";
inline constexpr const char* kUpdateSite = "UpdateSite";   // base address of the maker's web site
inline constexpr const char* kUpdateCheck = "UpdateCheck"; // 0 switches the version check off
// The chart's check items: "1" on, "0" off, missing: the default.
inline constexpr const char* kApexMarkers = "ApexMarkers";
inline constexpr const char* kStatistics = "FlightStatistics";
inline constexpr const char* kSampleBySample = "CompareSampleBySample";
inline constexpr const char* kAlignLaunches = "AlignLaunches";
inline constexpr const char* kPictureDoubleScale = "PictureDoubleScale"; // "1": pictures at 2x
inline constexpr const char* kPublishResults =
    "PublishResults"; // "1": the contest's results.html kept current
inline constexpr const char* kRecentFiles = "RecentFiles";
inline constexpr const char* kOpenContest = "OpenContest";
// Who makes the window's changes to a contest, as its journal records them.
inline constexpr const char* kJournalDesk = "JournalDesk";
inline constexpr const char* kJournalOperator = "JournalOperator";
// Minutes after which the altimeter register calls an issued altimeter overdue (30 when missing).
inline constexpr const char* kDeskOverdueMinutes = "DeskOverdueMinutes";
// The folders of the window's exports, each its own; the CSV of a flight keeps "FolderCSV".
inline constexpr const char* kEvidenceSheetFolder = "EvidenceSheetFolder";
inline constexpr const char* kResultsPdfFolder = "ResultsPdfFolder";
inline constexpr const char* kResultsCsvFolder = "ResultsCsvFolder";
inline constexpr const char* kResultsJsonFolder = "ResultsJsonFolder";
inline constexpr const char* kResultsPageFolder = "ResultsPageFolder";
inline constexpr const char* kSeasonFolder = "SeasonFolder"; // SEASON.json and the season's standings

// Keys an earlier version kept under Polish names of its own: a value found under the old name is
// read once and moved to the new one.
struct RenamedKey {
    const char* now;
    const char* before;
};
inline constexpr RenamedKey kRenamedKeys[] = {
    {kApexMarkers, "ZnacznikiWierzcholka"},
    {kStatistics, "StatystykiLotu"},
    {kSampleBySample, "PorownujProbkaPoProbce"},
    {kAlignLaunches, "WyrownajStarty"},
    {kPictureDoubleScale, "ObrazPodwojnaSkala"},
    {kPublishResults, "PublikujWyniki"},
    {kRecentFiles, "OstatniePliki"},
    {kOpenContest, "OtwarteZawody"},
};
} // namespace setting

inline constexpr const char* kDefaultUpdateSite = "https://orvek.pl";

// Where the store keeps its things. An empty entry means the platform's place; tests name their own so
// that they never touch the user's real settings.
struct SettingsLocations {
    std::string
        DataFolder; // the parameter file's folder; default: the roaming data folder + "/Orvek/Altimetr"
    // Where an earlier version of this program wrote the parameter file (Windows' local application
    // data); one found there is moved into DataFolder once. Default: none when DataFolder is given,
    // else the platform's local data folder + "/Orvek/Altimetr" where it differs from the roaming one.
    std::string OlderDataFolder;
    std::string ProgramPath;     // the program file; default: the running executable
    std::string SettingsFile;    // an ini file in place of the per-user settings
    std::string DocumentsFolder; // default: DocumentsLocation
};

class SettingsStore {
  public:
    explicit SettingsStore(SettingsLocations locations = {});

    // Full path of the parameter file, resolved at the first call and held for the store's life.
    // Moves one that an earlier version wrote in the older data folder, or else copies an older file
    // (beside the program, or of the program's name in the data folder), on first use.
    const std::string& ParameterFilePath();
    // The defaults overlaid by the file's content (a short file leaves the rest at their defaults).
    ParameterBlock ReadParameterFile();
    // Replaces the file as a whole; a half-written file never stays behind.
    void WriteParameterFile(const ParameterBlock& block);

    // The remembered folder, or the documents folder when none is stored or it no longer exists.
    std::string ReadFolderSetting(const std::string& valueName) const;
    // Stores the folder part of `fileName` (without a trailing separator).
    void WriteFolderSetting(const std::string& valueName, const std::string& fileName) const;

    // Runs a file dialog in the remembered folder, proposing `proposedName`, or when that is empty the
    // name last chosen in the same dialog; the chosen file, or nothing when cancelled or empty. A choice
    // updates the remembered folder.
    std::optional<std::string> ExecuteFileDialog(Prompts& prompts, FileDialogKind kind,
                                                 const std::string& valueName,
                                                 const std::string& proposedName = {});

    std::string ReadSkippedVersion() const;
    void WriteSkippedVersion(const std::string& version) const;

    // Base address of the maker's web site, without a trailing slash.
    std::string UpdateSite() const;
    bool UpdateCheckEnabled() const;

    // Any string value by name; reading gives "" when it is missing or unreadable.
    std::string ReadString(const std::string& valueName) const;
    void WriteString(const std::string& valueName, const std::string& value) const;

    const std::string& DocumentsFolder() const { return documentsFolder_; }

  private:
    std::string ResolveParameterFilePath() const;

    SettingsLocations locations_;
    std::string documentsFolder_;
    std::optional<std::string> parameterFilePath_;
    std::map<FileDialogKind, std::string> lastChosen_; // full name last chosen, per dialog
};

// The folder part of a file name, without a trailing separator ("" when the name has none).
std::string FolderOfFile(const std::string& fileName);
// The name without its folder.
std::string NameOfFile(const std::string& fileName);

} // namespace alt::files
