#pragma once
// A second apex estimate beside the filter's: a robust local fit of the climb and coast around the top,
// with readings far off the curve rejected in both directions and wild stretches bridged by fits of the
// climb before and the descent after them. It gives the apex, the half-width of an interval meant to hold
// the true apex 95 % of the time, and the doubts that apply.
#include <cstdint>
#include <span>
#include <vector>

#include "analysis/apex_doubts.h"

namespace alt::analysis {

struct RobustApexOptions {
    double samplesPerSecond = 0.0;    // the series' rate; must be positive
    double smoothHalfWindowSec = 0.4; // half window of the local fits (at least 3 samples)
    double outlierSigmas = 6.0;       // a reading this many noise deviations off the curve is rejected ...
    double outlierFloorMetres = 1.0;  // ... and at least this far off
    double wildFloorMetres = 1.0; // a stretch whose typical residual exceeds this (and 3 deviations) is wild
    double nearApexSec = 1.0;     // how close to the top a disturbance counts as near the apex
    double flatTopSec = 6.0;      // a top flat within its band for longer than this: slow climb
    double coverage = 1.96;       // normal quantile of the band (95 %)
};

struct RobustApex {
    bool computed = false; // false without samples or without a positive rate
    double apexMetres = 0.0;
    double bandMetres = 0.0;       // half-width of the 95 % interval
    double apexSeconds = 0.0;      // time of the apex from the first sample
    std::vector<ApexDoubt> doubts; // in the table's order, each at most once
};

// `metres` one altitude per sample; readings that are not finite are left out.
RobustApex ComputeRobustApex(std::span<const double> metres, const RobustApexOptions& options);

// The same on a flight's altitude series in centimetres, read up to its end mark, at `samplesPer10s`.
RobustApex ComputeRobustApexOfSeries(std::span<const int32_t> centimetres, uint32_t samplesPer10s);

} // namespace alt::analysis
