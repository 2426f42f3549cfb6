#pragma once
// Which samples the apex estimate may use: readings too far from the robust smooth, and dips below their
// neighbours, are rejected together with maskRadius samples on each side.
#include "filter/filter_params.h"

#include <cstdint>
#include <vector>

namespace alt::filter {

// 1 = usable. A residual of exactly outlierAbove above or outlierBelow below the smooth is still usable.
std::vector<std::uint8_t> MarkValidSamples(const std::vector<double>& series,
                                           const std::vector<double>& smooth, const FilterParams& params);

} // namespace alt::filter
