#pragma once
// Repairs short runs of invalid samples that dip below the smooth: a quadratic through the valid neighbours
// on both sides replaces the run, after the run has grown over neighbours that still lie below that fit.
// Runs that rise above the smooth more than they fall below it stay invalid.
#include "filter/filter_params.h"

#include <cstdint>
#include <vector>

namespace alt::filter {

// Changes `series`, `valid` and `repaired` in place; a repaired sample becomes valid and is flagged.
void RepairDips(std::vector<double>& series, std::vector<std::uint8_t>& valid,
                std::vector<std::uint8_t>& repaired, const std::vector<double>& smooth,
                const FilterParams& params);

} // namespace alt::filter
