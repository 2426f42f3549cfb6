#include "link/udev_rule_notice.h"

#include <filesystem>
#include <system_error>

namespace alt::link {

namespace fs = std::filesystem;

namespace {

bool IsInside(const fs::path& folder, const fs::path& root) {
    const fs::path relative = folder.lexically_relative(root);
    return !relative.empty() && *relative.begin() != "..";
}

} // namespace

UdevRule FindUdevRule(const std::string& programFolder) {
    const fs::path folder = fs::path(programFolder).lexically_normal();
    if (!programFolder.empty()) {
        // Built but not installed: the source tree holds the rule, and the README says how to install it.
        if (IsInside(folder, fs::path(ALTIMETR_BINARY_DIR).lexically_normal()))
            return {(fs::path(ALTIMETR_SOURCE_DIR) / "packaging" / kUdevRuleName).string(), false};
        // Installed as PREFIX/bin/altimetr: the package put the rule into PREFIX/lib/udev/rules.d.
        const fs::path installed = folder.parent_path() / "lib" / "udev" / "rules.d" / kUdevRuleName;
        std::error_code error;
        if (fs::is_regular_file(installed, error)) return {installed.string(), true};
    }
    // Neither: the rule as the README names it in a source tree.
    return {std::string("packaging/") + kUdevRuleName, false};
}

std::string RunningProgramFolder() {
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string() : program.parent_path().string();
}

Notice NoAdapterNotice(const std::string& programFolder) {
    Notice notice = Notice::Message(text::NoAdapterFound, text::CaptionProblem);
#ifdef _WIN32
    // Windows has no udev rule to tell of: there the adapter is a COM port once FTDI's driver is in.
    (void)programFolder;
    notice.lines.push_back(&text::NoAdapterDriverFix);
    return notice;
#else
    const UdevRule rule = FindUdevRule(programFolder);
    notice.lines.push_back(&text::NoAdapterFix);
    notice.lines.push_back(rule.installed ? &text::NoAdapterRuleInstalled : &text::NoAdapterRuleToInstall);
    notice.detail = rule.path;
    return notice;
#endif
}

} // namespace alt::link
