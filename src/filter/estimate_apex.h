#pragma once
// The apex estimate of one altitude series: reject readings against a robust smooth, repair short dips,
// build an envelope of bounded curvature, search the apex in a window after launch and refine it.
#include "filter/filter_params.h"

#include <span>
#include <vector>

namespace alt::filter {

// Returns false, leaves `envelope` untouched and clears `result`, when the series has fewer than 16 samples
// or the sampling rate is not positive. Otherwise fills `envelope` (when given; resized to the series) with
// the filtered curve and `result` (when given) with the apex altitude and its confidence, and returns true.
// When no sample survives the outlier test, the result is the plain maximum of the series with confidence 0
// and the envelope is a copy of the series.
bool EstimateApex(std::span<const double> series, const FilterParams& params, std::vector<double>* envelope,
                  ApexResult* result);

} // namespace alt::filter
