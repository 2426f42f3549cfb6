#pragma once
// Parameter record and result of the apex estimate. Every field carries its default; the record is built
// from the sampling rate alone. Accelerations are in m/s^2, speeds in m/s, heights in metres, durations in
// seconds (turned into sample counts with RoundHalfUp). Flags are ints, 0 = off.
#include <cstdint>

namespace alt::filter {

struct FilterParams {
    explicit FilterParams(double samplesPerSecond) : sampleRate(samplesPerSecond) {}

    double sampleRate;                // samples per second; must be positive
    double smoothHalfWindowSec = 0.5; // half window of the robust smoother
    double upperResidualScale = 2.0;  // robust smoother scale above the curve
    double lowerResidualScale = 5.0;  // robust smoother scale below the curve
    double outlierBelow = 2.5;        // a sample this far below the smooth is an outlier
    double outlierAbove = 8.0;       // ... this far above; also the gap-excess limit of the ballistic rebuild
    std::int32_t maskRadius = 1;     // samples excluded on each side of an outlier
    std::int32_t dipTestEnabled = 1; // enables the dip test
    double dipDepth = 4.0;           // depth below the neighbours' fit that marks a dip
    double dipGapSec = 0.2;          // gap left out on each side of the tested sample
    double dipSupportSec = 0.5;      // neighbour span on each side (at least 3 samples)
    double dipRmsLimit = 1.0;        // largest residual RMS of the neighbours' fit
    std::int32_t repairEnabled = 1;  // enables RepairDips
    double repairSupportSec = 0.5;   // neighbours on each side used by the repair (at least 3)
    double repairMaxGapSec = 1.0;    // longest run that is repaired (at least 1 sample)
    double repairExtendSec = 0.4;    // how far a run may grow on each side
    double repairExtendResidual = 0.5;      // a neighbour this far below the fit joins the run
    double repairRmsLimit = 1.0;            // largest residual RMS that accepts a repair
    std::int32_t searchRepairedAsValid = 0; // apex search mask: 1 the valid mask, 0 the kept mask
    double riseAcceleration = 50.0;         // envelope curvature before a vertex
    double fallAcceleration = 14.0;         // envelope curvature at and after a vertex
    double envelopeBackSec = 1.0;           // envelope reach before a vertex
    double envelopeAheadSec = 1.5;          // envelope reach after a vertex
    double agreeTolerance = 1.0;            // smooth and data agree when closer than this
    double agreeMinSec = 3.0;               // shortest agreeing run that raises the envelope
    double launchThreshold = 3.0;           // envelope height that marks launch
    double apexStartFraction = 0.9;         // fraction of the peak where the apex search starts
    double apexWindowSec = 4.0;             // length of the apex search window
    double descentConfirmDrop = 2.0;        // drop below the running apex that confirms the descent
    double slowClimbRate = 8.0;             // climb rate below which a following gap counts
    double climbBaselineSec = 0.3;          // baseline of the climb rate
    double gapProximitySec = 0.7;           // how soon after the apex a gap must start
    double apexOffsetCap = 1.5;             // residuals at or above this are ignored by the apex offset
    std::int32_t freeFallCapEnabled = 1;    // enables CapByFreeFall
    std::int32_t ballisticEnabled = 1;      // enables ReconstructBallisticApex
    double preGapFitSec = 1.0;              // span of the fit before a gap (at least 6 samples)
    double speedFitSec = 0.25;              // span of the local speed fits (at least 3 samples)
    double speedMargin = 3.0;               // margin added to the free-fall speed
    double maxLaunchSpeed = 25.0;           // upward speed at the gap must be below this
    double landingSearchSec = 5.0;          // how far after the gap start a landing point is sought
    double trimResidual = 0.6;              // points this far above the pre-gap fit are trimmed
    double joinSlopeFactor = 2.0;           // factor of the join test
    double noiseFloor = 2.0;                // least median curvature after the gap
    double noiseRatio = 4.0;                // curvature ratio after/before the gap
    std::int32_t capSmoothingEnabled = 1;   // enables RefineApexCap and EnforceUnimodal
    double capDepth = 8.0;                  // depth below the apex that bounds the cap
    double hullGapLimit = 6.0;              // largest hull-to-data gap that allows smoothing
    double capAverageSec = 0.4;             // width of the cap's moving average
    double invalidRunSec = 0.7;             // longest tolerated run of excluded samples
    double apexTolerance = 2.0;             // height tolerance of several apex tests
    double monotoneTolerance = 0.5;         // bump tolerated by EnforceUnimodal
};

struct ApexResult {
    double apexAltitude = 0.0; // metres
    int confidence = 0;        // 0 doubtful, 1 plausible, 2 confirmed
};

} // namespace alt::filter
