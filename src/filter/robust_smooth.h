#pragma once
// LOWESS-style robust smoother: starts from a running median, then six bisquare-reweighted local quadratic
// passes on a fixed schedule, with a fixed residual scale that is tighter above the curve than below it.
#include "filter/filter_params.h"

#include <array>
#include <cstdint>
#include <vector>

namespace alt::filter {

// Reads sampleRate, smoothHalfWindowSec, upperResidualScale and lowerResidualScale. Without a positive
// sampling rate there is no window: returns false and leaves `out` a copy of the series.
bool RobustSmooth(const std::vector<double>& series, const FilterParams& params, std::vector<double>& out);

// The intermediate curves of one robust smooth (the output itself is the last one). Every output sample
// depends only on the input within a fixed reach, so a series that differs in a few samples needs only the
// centres those samples reach recomputed; the result is the same, bit for bit, as a smooth from scratch.
struct RobustSmoothTrace {
    std::int64_t halfWidth = 0;
    std::int64_t medianHalfWidth = 0;
    std::vector<double> median;                // running median of the series
    std::array<std::vector<double>, 6> stages; // initial smooth, then the smooth after passes 1 to 5
};

// RobustSmooth that also keeps its trace.
bool RobustSmooth(const std::vector<double>& series, const FilterParams& params, std::vector<double>& out,
                  RobustSmoothTrace& trace);

// Turns `out`, the traced smooth of a series, into the smooth of `series`, which differs from that series
// only where changed[k] != 0. Same parameters (and a positive rate); updates the trace.
void RobustSmoothAgain(const std::vector<double>& series, const std::vector<std::uint8_t>& changed,
                       const FilterParams& params, RobustSmoothTrace& trace, std::vector<double>& out);

} // namespace alt::filter
