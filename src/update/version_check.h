#pragma once
// The version check: reads the maker's download page, picks the newest package newer than this
// program whose link answers, and fetches its change description. Blocking; run it on a worker thread.
#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "core/language.h"
#include "update/http_client.h"
#include "update/version_text.h"

namespace alt::update {

inline constexpr const char* kDownloadPagePath = "/index.php/downloads/";
inline constexpr const char* kUploadsPath = "/wp-content/uploads/";
inline constexpr std::size_t kPageLimit = 2000000;
inline constexpr std::size_t kChangeLogLimit = 1000000;
inline constexpr int kMaxLinkChecks = 3;
inline constexpr const char* kPackagePrefixes[] = {"Altimeter_Orvek_All_", "Altimetr_Orvek_All_"};
inline constexpr const char* kChangeLogPolish = "Altimeter_zmiany_PL";
inline constexpr const char* kChangeLogEnglish = "Altimeter_changes_EN";

struct VersionCheckResult {
    bool PageLoaded = false; // the download page answered; false means nothing could be learnt
    std::string NewVersion;  // "2026.12e"; empty when nothing newer is offered
    std::string NewFileName; // "Altimeter_Orvek_All_2026.12e.zip"
    std::string ChangeLog;   // UTF-8, possibly empty
};

// One package offered on the page.
struct PageVersion {
    PackageVersion Version;
    std::string FileName;
    std::string Url;
};

// The packages on `page` newer than `own` that have a usable link.
std::vector<PageVersion> CollectCandidates(std::string_view page, const PackageVersion& own,
                                           std::string_view siteRoot);

// The download page of a site.
std::string DownloadPageUrl(const std::string& site);

// "host" of "scheme://user:password@host:port/path": all of an address the log may say.
std::string HostOfUrl(std::string_view url);

// The language (0 Polish, 1 English) as it is at the moment of the call. The check calls it on its own
// thread, so it must be safe there; the user may switch the language while the check runs.
using LanguageReader = std::function<Language()>;

// Runs the whole check against `site` (base address, no trailing slash). The language, read when the
// change description is chosen, 0 prefers the Polish one. Returns early, with what it has, once
// `cancel` is set.
VersionCheckResult RunVersionCheck(const std::string& site, const LanguageReader& languageIndex,
                                   const std::atomic<bool>& cancel, HttpOptions options = {});

// Whether the new-version dialog is due: a version was found and the user has not skipped it.
bool ShouldShowDialog(const VersionCheckResult& result, const std::string& skippedVersion);

} // namespace alt::update
