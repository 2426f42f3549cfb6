#pragma once
// The filter's hot loops written the plain way, one centre at a time, kept as the reference that the fast
// kernels must match bit for bit.
#include "filter/filter_params.h"

#include <cstdint>
#include <vector>

namespace alt::filter::straightforward {

// Running median by sorting every window.
std::vector<double> RunningMedian(const std::vector<double>& series, std::int64_t halfWidth);

// Local quadratic regression, one weighted fit per centre.
std::vector<double> LocalQuadraticSmooth(const std::vector<double>& series,
                                         const std::vector<double>& robustness, std::int64_t halfWidth);

// Dip test, one fit per sample.
void FlagDips(const std::vector<double>& series, std::vector<std::uint8_t>& outlier,
              const FilterParams& params);

// Envelope by scanning every window.
std::vector<double> ParabolicOpening(const std::vector<double>& series,
                                     const std::vector<std::uint8_t>& valid, const FilterParams& params);

} // namespace alt::filter::straightforward
