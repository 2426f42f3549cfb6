/*
 * Judges by its name alone which file a left temporary would belong to, and leaves finding and
 * removing it to the platform call.
 */
#include "contest/folder_paths.h"

#include <string_view>

#include "contest/flight_name.h"
#include "platform/file_writes.h"

namespace alt::contest {

void RemoveLeftovers(const std::string& folder) {
    (void)platform::RemoveLeftTemporaries(folder, [](const std::string& name) {
        constexpr std::string_view kSidecarEnd = ".json";
        // The size test comes first, so the subtractions after it cannot wrap below zero; a name
        // that is only ".json" fails it.
        const bool sidecar =
            name.size() > kSidecarEnd.size() &&
            name.compare(name.size() - kSidecarEnd.size(), kSidecarEnd.size(), kSidecarEnd) == 0 &&
            HasFlightExtension(name.substr(0, name.size() - kSidecarEnd.size()));
        return HasFlightExtension(name) || sidecar || name == kContestFileName || name == kCacheFileName ||
               name == "manual-results.json" || name == "penalties.json" || name == "roster.csv" ||
               name == "results.html";
    });
}

} // namespace alt::contest
