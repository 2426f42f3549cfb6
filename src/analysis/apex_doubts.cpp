#include "analysis/apex_doubts.h"

#include <cstdlib>

namespace alt::analysis {

const ApexDoubtEntry& ApexDoubtInfo(ApexDoubt doubt) {
    for (const ApexDoubtEntry& entry : kApexDoubts)
        if (entry.doubt == doubt) return entry;
    std::abort(); // every enumerator has its row; a missing one is caught by the tests
}

std::optional<ApexDoubt> ApexDoubtFromCode(std::string_view code) {
    for (const ApexDoubtEntry& entry : kApexDoubts)
        if (code == entry.code) return entry.doubt;
    return std::nullopt;
}

} // namespace alt::analysis
