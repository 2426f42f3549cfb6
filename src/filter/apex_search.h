#pragma once
// The apex estimate in two stages, so that a caller running it twice on the same series with settings that
// differ only in the cap smoothing can share the first stage.
#include "filter/filter_params.h"

#include <cstdint>
#include <span>
#include <vector>

namespace alt::filter {

struct ApexSearch {
    bool usable = false;            // some sample survived the outlier test
    std::vector<double> envelope;   // the filtered curve
    std::vector<std::uint8_t> kept; // measured samples that were kept
    std::int64_t apex = 0;          // index of the apex in the envelope
    ApexResult result;
};

// Everything EstimateApex does before the cap smoothing; needs at least 16 samples and a positive rate.
// Reads no setting of the cap smoothing.
ApexSearch SearchApex(std::span<const double> series, const FilterParams& params);

// The cap smoothing and the unimodal pass, when enabled; the result stays as it is.
void SmoothApexCap(ApexSearch& search, const FilterParams& params);

} // namespace alt::filter
