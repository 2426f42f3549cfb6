/*
 * Puts together the names proposed for exported files from a contest's name, a folder's path or a
 * flight's path. Every piece taken from the user's data goes through FileNameSafe, and an empty
 * stem drops its joining dash too. Only EvidenceFileName reaches the disc, through StemOfFolder,
 * which opens the contest folder for its name.
 */
#include "ui/logic/export_names.h"

#include <string_view>

#include "contest/contest_folder.h"

namespace alt::ui {

namespace {

// The last part of a path, '/' or '\\' separated, without a trailing separator.
std::string LastPart(std::string path) {
    // The size test keeps a lone "/" from being emptied; "a/b//" shrinks to "a/b" and gives "b".
    while (path.size() > 1 && (path.back() == '/' || path.back() == '\\'))
        path.pop_back();
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string WithoutSuffix(const std::string& name) {
    const std::size_t dot = name.find_last_of('.');
    // A dot in first place is part of the name: ".lot" stays whole, while "a.b.dat" gives "a.b".
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

std::string StemOfFolder(const std::string& folder) {
    const contest::FolderOpening opened = contest::OpenContestFolder(folder);
    const std::string name =
        opened.problem == contest::FolderProblem::None ? opened.folder.name : std::string();
    return FileNameSafe(name.empty() ? LastPart(folder) : name);
}

} // namespace

std::string FileNameSafe(const std::string& name) {
    std::string safe;
    for (const char c : name) {
        // Bytes of UTF-8 letters may be negative as plain char and would then count as control
        // characters below 0x20.
        const auto u = static_cast<unsigned char>(c);
        const bool forbidden =
            u < 0x20 || u == 0x7F || std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos;
        safe += forbidden ? '_' : c;
    }
    // Trimming follows the replacement, so a '_' put in at an end stays: " a?. " gives "a_".
    const std::size_t first = safe.find_first_not_of(" .");
    if (first == std::string::npos) return {};
    const std::size_t last = safe.find_last_not_of(" .");
    return safe.substr(first, last - first + 1);
}

std::string ContestFileStem(const ContestView& view) {
    if (!view.folder) return {};
    const std::string name = FileNameSafe(view.folder->name);
    return name.empty() ? FileNameSafe(LastPart(view.folder->path)) : name;
}

std::string ResultsFileName(const ContestView& view, const std::string& extension) {
    const std::string stem = ContestFileStem(view);
    return (stem.empty() ? std::string() : stem + "-") + "results" + extension;
}

std::string EvidenceFileName(const std::string& flightPath, bool inContest, uint32_t competitor, int round) {
    if (!inContest) return FileNameSafe(WithoutSuffix(LastPart(flightPath))) + ".pdf";
    const std::string stem = StemOfFolder(contest::FolderOf(flightPath));
    std::string name = (stem.empty() ? std::string() : stem + "-") + "Z" + std::to_string(competitor);
    // Round 0 or less leaves the round out: "Puchar-Z117.pdf" instead of "Puchar-Z117-R2.pdf".
    if (round > 0) name += "-R" + std::to_string(round);
    return name + ".pdf";
}

} // namespace alt::ui
