#pragma once
// Envelope of an altitude series: a grey-scale opening with a downward parabola that is steeper before its
// vertex (rise acceleration) than after it (fall acceleration). Upward spikes narrower than the parabola are
// cut off, smooth stretches pass unchanged; invalid samples take no part and are interpolated afterwards.
#include "filter/filter_params.h"

#include <cstdint>
#include <vector>

namespace alt::filter {

// Reads sampleRate, riseAcceleration, fallAcceleration, envelopeBackSec and envelopeAheadSec. With no valid
// sample the output stays at -1e18 everywhere.
void ParabolicOpening(const std::vector<double>& series, const std::vector<std::uint8_t>& valid,
                      const FilterParams& params, std::vector<double>& out);

} // namespace alt::filter
