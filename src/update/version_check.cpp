#include "update/version_check.h"

#include <algorithm>

#include "core/log.h"
#include "core/texts.h"
#include "update/change_log.h"
#include "update/page_links.h"

namespace alt::update {

std::vector<PageVersion> CollectCandidates(std::string_view page, const PackageVersion& own,
                                           std::string_view siteRoot) {
    std::vector<PageVersion> candidates;
    for (std::string_view prefix : kPackagePrefixes) {
        for (std::size_t at = page.find(prefix); at != std::string_view::npos;
             at = page.find(prefix, at + prefix.size())) {
            const std::size_t versionStart = at + prefix.size();
            const auto version = ParseVersion(page, versionStart);
            if (!version) continue;
            // The version's text is counted as seven characters plus the suffix, so this must
            // change together with the form ParseVersion accepts.
            const std::size_t zipStart = versionStart + 7 + version->Suffix.size();
            if (page.substr(zipStart, 4) != ".zip") continue;
            const std::size_t end = zipStart + 4;
            if (CompareVersions(*version, own) <= 0) continue;
            std::string url = ExtractLink(page, at, end, siteRoot);
            if (url.empty()) continue;
            candidates.push_back({*version, std::string(page.substr(at, end - at)), std::move(url)});
        }
    }
    return candidates;
}

std::string DownloadPageUrl(const std::string& site) {
    return site + kDownloadPagePath;
}

namespace {

// Picks the newest candidate whose link answers, trying at most kMaxLinkChecks links.
const PageVersion* ChooseCandidate(std::vector<PageVersion>& candidates, HttpClient& http) {
    for (int attempt = 0; attempt < kMaxLinkChecks && !candidates.empty(); ++attempt) {
        auto newest = candidates.begin();
        for (auto it = candidates.begin(); it != candidates.end(); ++it)
            if (CompareVersions(it->Version, newest->Version) > 0) newest = it;
        // The result points into `candidates`, so the vector must stay unchanged while it is used.
        if (http.CheckUrl(newest->Url)) return &*newest;
        // Cancelling also makes CheckUrl fail, which says nothing about the link.
        if (http.Cancelled()) return nullptr;
        // Copied, because erase_if moves elements about while the comparison still needs these
        // values. The same version under another address stays and gets its turn.
        const PageVersion dead = *newest;
        std::erase_if(candidates, [&](const PageVersion& c) {
            return CompareVersions(c.Version, dead.Version) == 0 && c.Url == dead.Url;
        });
    }
    return nullptr;
}

// For Polish the order is the link on the page (Polish, else English), the fixed Polish address,
// then the fixed English one; otherwise only the English ones are tried. Empty when none loads.
std::string FetchChangeLog(std::string_view page, const std::string& site, Language languageIndex,
                           HttpClient& http) {
    const bool polish = languageIndex == Language::Polish;
    const std::string root = SiteRoot(site);
    std::string link;
    if (polish) link = FindChangeLogLink(page, kChangeLogPolish, root);
    if (link.empty()) link = FindChangeLogLink(page, kChangeLogEnglish, root);

    std::string bytes;
    bool loaded = !link.empty() && http.DownloadToBuffer(link, bytes, kChangeLogLimit);
    if (!loaded && polish)
        loaded =
            http.DownloadToBuffer(site + kUploadsPath + kChangeLogPolish + ".txt", bytes, kChangeLogLimit);
    if (!loaded)
        loaded =
            http.DownloadToBuffer(site + kUploadsPath + kChangeLogEnglish + ".txt", bytes, kChangeLogLimit);
    return loaded ? DecodeChangeLog(bytes) : std::string();
}

} // namespace

std::string HostOfUrl(std::string_view url) {
    const std::size_t scheme = url.find("://");
    std::string_view rest = scheme == std::string_view::npos ? url : url.substr(scheme + 3);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    // A user name and password written into the address are not the host.
    if (const std::size_t at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);
    if (!rest.empty() && rest.front() == '[') return std::string(rest.substr(0, rest.find(']') + 1));
    return std::string(rest.substr(0, rest.find(':')));
}

VersionCheckResult RunVersionCheck(const std::string& site, const LanguageReader& languageIndex,
                                   const std::atomic<bool>& cancel, HttpOptions options) {
    VersionCheckResult result;
    options.Cancel = &cancel;
    HttpClient http(std::move(options));
    if (!http.Valid()) {
        ALT_LOG(Update, Warning) << "version check: no HTTP client";
        return result;
    }
    // The host alone: an address may carry a user name, a password or a token.
    ALT_LOG(Update, Info) << "version check at " << HostOfUrl(site);

    std::string page;
    // A page cut short (the server closed early, stalled, or the time ran out) could hide the newest
    // version: it counts as not fetched, never as "nothing newer".
    bool complete = false;
    if (!http.DownloadToBuffer(DownloadPageUrl(site), page, kPageLimit, &complete) || !complete) {
        ALT_LOG(Update, Warning) << "version check: the download page was not read in full";
        return result;
    }
    result.PageLoaded = true;

    const auto own = ParseVersion(kProgramVersion);
    if (!own) return result;
    std::vector<PageVersion> candidates = CollectCandidates(page, *own, SiteRoot(site));
    const PageVersion* chosen = ChooseCandidate(candidates, http);
    if (chosen == nullptr) {
        ALT_LOG(Update, Info) << "version check: nothing newer than " << kProgramVersion;
        return result;
    }
    ALT_LOG(Update, Info) << "version check: " << chosen->Version.Text() << " is newer";
    result.NewVersion = chosen->Version.Text();
    result.NewFileName = chosen->FileName;
    result.ChangeLog = FetchChangeLog(page, site, languageIndex(), http);
    if (http.Cancelled()) return {};
    return result;
}

// Only an identical version text is held back; a different one is shown again.
bool ShouldShowDialog(const VersionCheckResult& result, const std::string& skippedVersion) {
    return !result.NewVersion.empty() && result.NewVersion != skippedVersion;
}

} // namespace alt::update
