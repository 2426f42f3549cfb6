#include "contest/contest_folder.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>

#include "contest/flight_name.h"
#include "contest/small_file.h"
#include "core/json.h"
#include "files/measurement_file.h"

namespace alt::contest {

namespace {

constexpr std::string_view kFormat = "altimetr-contest";
constexpr std::size_t kMaxContestFileBytes = 64 * 1024;

bool IsDirectory(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

std::string PathInFolder(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string ContestFileText(const std::string& name) {
    Json out = Json::object();
    out["format"] = std::string(kFormat);
    out["version"] = 1;
    out["name"] = name;
    return DumpJson(out, 2) + "\n";
}

std::optional<std::string> ParseContestFile(const std::string& text) {
    const auto value = ParseJson(text);
    if (!value) return std::nullopt;
    const Json* format = Member(*value, "format");
    const Json* name = Member(*value, "name");
    if (!format || !format->is_string() || format->get_ref<const std::string&>() != kFormat || !name ||
        !name->is_string())
        return std::nullopt;
    return name->get<std::string>();
}

bool FolderIsWritable(const std::string& path) {
    return ::access(path.c_str(), W_OK | X_OK) == 0;
}

std::optional<std::vector<std::string>> ListFlightFiles(const std::string& path) {
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(path.c_str()), ::closedir);
    if (!dir) return std::nullopt;
    std::vector<std::string> names;
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(dir.get());
        if (entry == nullptr) {
            if (errno != 0) return std::nullopt;
            break;
        }
        const std::string name = entry->d_name;
        if (name != "." && name != ".." && HasFlightExtension(name)) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

FolderOpening OpenContestFolder(const std::string& path) {
    FolderOpening opening;
    opening.folder.path = path;
    if (path.empty() || !IsDirectory(path)) {
        opening.problem = FolderProblem::NotAFolder;
        return opening;
    }
    if (::access(path.c_str(), R_OK | X_OK) != 0) {
        opening.problem = FolderProblem::CannotList;
        return opening;
    }
    opening.folder.readOnly = !FolderIsWritable(path);
    if (const auto text = ReadSmallFile(PathInFolder(path, kContestFileName), kMaxContestFileBytes)) {
        if (const auto name = ParseContestFile(*text)) opening.folder.name = *name;
    }
    return opening;
}

CreateOutcome CreateContest(const std::string& path, const std::string& name) {
    if (path.empty()) return CreateOutcome::CannotWrite;
    if (!IsDirectory(path) && ::mkdir(path.c_str(), 0777) != 0) {
        const int error = errno;
        // Another window may have made it meanwhile.
        if (!IsDirectory(path))
            return error == EACCES || error == EROFS ? CreateOutcome::ReadOnly : CreateOutcome::CannotWrite;
    }
    if (!FolderIsWritable(path)) return CreateOutcome::ReadOnly;
    const std::string text = ContestFileText(name);
    if (!files::WriteFileAtomically(PathInFolder(path, kContestFileName),
                                    {reinterpret_cast<const uint8_t*>(text.data()), text.size()}))
        return CreateOutcome::CannotWrite;
    return CreateOutcome::Created;
}

} // namespace alt::contest
