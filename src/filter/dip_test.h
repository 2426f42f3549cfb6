#pragma once
// Flags short dips: a sample lying more than dipDepth below a quadratic fitted through its neighbours on
// both sides (leaving a gap around it), when that fit is good (RMS at most dipRmsLimit).
#include "filter/filter_params.h"

#include <cstdint>
#include <vector>

namespace alt::filter {

// Sets outlier[i] = 1 for every dip among the samples not yet flagged. Only samples with a full neighbour
// span on both sides are tested.
void FlagDips(const std::vector<double>& series, std::vector<std::uint8_t>& outlier,
              const FilterParams& params);

} // namespace alt::filter
