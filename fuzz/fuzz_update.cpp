// Any bytes as the maker's download page and as a change description: the page searched for packages
// and change descriptions as the version check does, the description decoded for the new-version
// window. Whatever the site serves, nothing may crash or read past the page, and the decoded text is
// always UTF-8.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/utf8.h"
#include "update/change_log.h"
#include "update/page_links.h"
#include "update/version_check.h"
#include "update/version_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace alt::update;
    const std::string_view page(reinterpret_cast<const char*>(data), size);
    const std::string root = SiteRoot("https://orvek.pl");
    const PackageVersion own{2026, 12, "d"};
    for (const PageVersion& candidate : CollectCandidates(page, own, root)) {
        if (CompareVersions(candidate.Version, own) <= 0 || candidate.Url.empty()) __builtin_trap();
        (void)candidate.Version.Text();
    }
    (void)FindChangeLogLink(page, kChangeLogPolish, root);
    (void)FindChangeLogLink(page, kChangeLogEnglish, root);
    (void)SiteRoot(page.substr(0, 256));
    if (!alt::IsValidUtf8(DecodeChangeLog(page))) __builtin_trap();
    return 0;
}
