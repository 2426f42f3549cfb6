#pragma once
// Reshaping of the envelope around the apex at the end of the apex estimate: a free-fall cap for a slow climb
// into a gap, a ballistic rebuild of an apex hidden by rejected readings, convex-hull smoothing of the apex
// cap, and a pass that makes the curve fall away from the apex on both sides. All work in place on the
// envelope and the kept mask (1 = measured sample that was kept).
#include "filter/filter_params.h"

#include <cstdint>
#include <vector>

namespace alt::filter {

// Smooths the cap around `apex` (samples within capDepth of it) by its upper convex hull and a moving
// average. Returns the new apex index, or `apex` unchanged when a test fails (unless forced: then the
// height and hull-gap tests are skipped).
int RefineApexCap(std::vector<double>& envelope, const std::vector<std::uint8_t>& kept, int apex,
                  const FilterParams& params, bool forced);

// Lowers every sample of the cap after `start` so that it stands no higher above a later kept sample than a
// free fall explains. Returns the new apex index, or -1 when nothing changed.
int CapByFreeFall(std::vector<double>& envelope, const std::vector<std::uint8_t>& kept, int start,
                  const FilterParams& params);

// Rebuilds a climb whose apex readings were rejected: a quadratic before the gap, a ballistic arc to the
// apex and a Hermite fall to the first landing point. Returns the apex index and writes `apexHeight`, or
// returns -1 and changes nothing. `pristine` is the series before dip repair.
int ReconstructBallisticApex(std::vector<double>& envelope, const std::vector<double>& pristine,
                             std::vector<std::uint8_t>& kept, int windowStart, int windowEnd,
                             const FilterParams& params, double& apexHeight);

// Makes the curve fall away from `apex` on both sides: every rise of more than `tolerance` above the running
// reference is bridged by a straight line to the next sample back at or below it.
void EnforceUnimodal(std::vector<double>& envelope, int apex, double tolerance);

} // namespace alt::filter
