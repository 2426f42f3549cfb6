#pragma once
// The tool's own settings: the parameter file in the user's data folder and the per-user settings
// (QSettings "Orvek"/"Altimetr") holding the folders last used, the skipped version and the update site.
// Every failure to read or write is silent: defaults are used and a failed write is dropped.
#include <map>
#include <optional>
#include <string>

#include "core/prompts.h"
#include "files/parameter_block.h"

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
inline constexpr const char* kApexMarkers = "ZnacznikiWierzcholka";
inline constexpr const char* kStatistics = "StatystykiLotu";
inline constexpr const char* kSampleBySample = "PorownujProbkaPoProbce";
inline constexpr const char* kAlignLaunches = "WyrownajStarty";
inline constexpr const char* kPictureDoubleScale = "ObrazPodwojnaSkala"; // "1": pictures at 2x
inline constexpr const char* kPublishResults = "PublikujWyniki"; // "1": the contest's results.html kept current
} // namespace setting

inline constexpr const char* kDefaultUpdateSite = "https://orvek.pl";
inline constexpr const char* kParameterFileName = "Altimeter.par";

// Where the store keeps its things. An empty entry means the platform's place; tests name their own so
// that they never touch the user's real settings.
struct SettingsLocations {
    std::string DataFolder;   // the parameter file's folder; default: GenericDataLocation + "/Orvek/Altimetr"
    std::string ProgramPath;  // the program file; default: the running executable
    std::string SettingsFile; // an ini file in place of the per-user settings
    std::string DocumentsFolder; // default: DocumentsLocation
};

class SettingsStore {
  public:
    explicit SettingsStore(SettingsLocations locations = {});

    // Full path of the parameter file, resolved at the first call and held for the store's life.
    // Copies an older file (beside the program, or of the program's name in the data folder) on first use.
    const std::string& ParameterFilePath();
    // The defaults overlaid by the file's content (a short file leaves the rest at their defaults).
    ParameterBlock ReadParameterFile();
    // Replaces the file as a whole; a half-written file never stays behind.
    void WriteParameterFile(const ParameterBlock& block);

    // The remembered folder, or the documents folder when none is stored or it no longer exists.
    std::string ReadFolderSetting(const std::string& valueName) const;
    // Stores the folder part of `fileName` (without a trailing separator).
    void WriteFolderSetting(const std::string& valueName, const std::string& fileName) const;

    // Runs a file dialog in the remembered folder, proposing the name last chosen in the same dialog;
    // the chosen file, or nothing when cancelled or empty. A choice updates the remembered folder.
    std::optional<std::string> ExecuteFileDialog(Prompts& prompts, FileDialogKind kind,
                                                 const std::string& valueName);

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
