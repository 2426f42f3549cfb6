#pragma once
// Replaces stretches of an altitude series that a first filter pass shows standing implausibly above the
// apex: anything more than 3 m above the highest point from which the reference never falls faster than a
// free fall within the next second.
#include <span>

namespace alt::filter {

// `series` (metres) is changed in place; `reference` is the first pass's envelope, `samplesPerSecond` the
// rate. Returns the number of samples replaced; 0 for fewer than 16 samples or a non-positive rate.
int RemoveSpikes(std::span<double> series, std::span<const double> reference, double samplesPerSecond);

} // namespace alt::filter
