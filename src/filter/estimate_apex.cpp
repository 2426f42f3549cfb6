/*
 * Estimates the highest point of an altitude series and the filtered curve that goes with it.
 * SearchApex smooths the readings, masks outliers, repairs dips, builds an envelope and walks
 * along it from near the peak until a descent or a gap ends the search; two optional
 * reconstructions may then replace the answer. SmoothApexCap afterwards works on the envelope and
 * apex index held in ApexSearch, leaving the recorded altitude and confidence alone. EstimateApex
 * runs the two in that order and hands the results out.
 */
#include "filter/estimate_apex.h"

#include "filter/apex_search.h"

#include "filter/apex_refinement.h"
#include "filter/outlier_mask.h"
#include "filter/parabolic_opening.h"
#include "filter/regression_kernel.h"
#include "filter/repair_dips.h"
#include "filter/robust_smooth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace alt::filter {

namespace {

using Index = std::int64_t;
using Mask = std::vector<std::uint8_t>;

// How the apex search ended.
enum class ApexMethod { NoVerdict, SlowClimbIntoGap, DescentConfirmed, FreeFallCap, Ballistic };

// Where data and smooth agree for long enough, the envelope is raised to the smooth.
Mask RaiseToSmooth(std::vector<double>& envelope, const std::vector<double>& series,
                   const std::vector<double>& smooth, const Mask& valid, const FilterParams& p) {
    const auto n = static_cast<Index>(series.size());
    Mask raised(series.size(), 0);
    // At 20 samples per second the default 3 s asks for 60 agreeing samples in a row; one invalid
    // or distant sample ends the run.
    const Index minRun = RoundHalfUp(p.agreeMinSec * p.sampleRate);
    const auto agrees = [&](Index k) {
        return valid[k] && std::fabs(series[k] - smooth[k]) < p.agreeTolerance;
    };
    Index w = 0;
    while (w < n) {
        if (!agrees(w)) {
            ++w;
            continue;
        }
        Index e = w;
        while (e + 1 < n && agrees(e + 1))
            ++e;
        if (e - w + 1 >= minRun) {
            for (Index k = w; k <= e; ++k) {
                if (smooth[k] > envelope[k]) envelope[k] = smooth[k];
                // The whole run is marked, even where the envelope was already higher.
                // MeasureApexNeighbourhood then adds no offset to an apex inside it.
                raised[k] = 1;
            }
        }
        w = e + 1;
    }
    return raised;
}

double PlainMaximum(std::span<const double> series) {
    // This floor is what an empty series returns. NaN readings are passed over, since std::max
    // keeps its first argument when the comparison fails.
    double largest = -1e9;
    for (const double v : series)
        largest = std::max(largest, v);
    return largest;
}

// Median of the residuals below the cap near the apex, and the share of kept samples there.
struct ApexNeighbourhood {
    double offset = 0.0;
    double keptFraction = 0.0;
};

ApexNeighbourhood MeasureApexNeighbourhood(const std::vector<double>& pristine,
                                           const std::vector<double>& envelope, const Mask& kept,
                                           const Mask& raised, Index apex, const FilterParams& p) {
    const auto n = static_cast<Index>(pristine.size());
    const Index half = RoundHalfUp(0.5 * p.sampleRate);
    // The window is clipped at the series ends, and the kept share is taken of the clipped length.
    // It holds at least the apex, so the division below is never by zero.
    const Index lo = std::max<Index>(0, apex - half);
    const Index hi = std::min(n, apex + half + 1);
    Index keptCount = 0;
    std::vector<double> residuals;
    for (Index k = lo; k < hi; ++k) {
        if (!kept[k]) continue;
        ++keptCount;
        const double d = pristine[k] - envelope[k];
        // Readings below the envelope are left out, so the offset can raise the apex but not lower
        // it. Fewer than three remaining residuals give an offset of 0.
        if (d >= 0.0 && d < p.apexOffsetCap) residuals.push_back(d);
    }
    ApexNeighbourhood result;
    result.keptFraction = static_cast<double>(keptCount) / static_cast<double>(hi - lo);
    if (residuals.size() >= 3 && !raised[apex]) result.offset = MedianOf(residuals);
    return result;
}

} // namespace

ApexSearch SearchApex(std::span<const double> series, const FilterParams& p) {
    const double r = p.sampleRate;
    const auto n = static_cast<Index>(series.size());
    ApexSearch search;

    std::vector<double> working(series.begin(), series.end());
    std::vector<double> smooth;
    RobustSmoothTrace trace;
    RobustSmooth(working, p, smooth, trace);
    Mask valid = MarkValidSamples(working, smooth, p);

    if (std::find(valid.begin(), valid.end(), 1) == valid.end()) {
        // Nothing survived the outlier test: the envelope would carry no information.
        search.envelope.assign(series.begin(), series.end());
        search.kept = std::move(valid);
        search.result = ApexResult{PlainMaximum(series), 0};
        return search;
    }
    search.usable = true;

    // This copy and the one of valid below must precede RepairDips, so that the apex offset and
    // the ballistic rebuild work from readings without repairs.
    const std::vector<double> pristine = working;
    Mask kept = valid;
    Mask repaired(series.size(), 0);
    if (p.repairEnabled) {
        RepairDips(working, valid, repaired, smooth, p);
        if (std::find(repaired.begin(), repaired.end(), 1) != repaired.end()) {
            RobustSmoothAgain(working, repaired, p, trace, smooth);
        }
    }
    for (Index i = 0; i < n; ++i) {
        if (repaired[i]) kept[i] = 0;
    }
    // With the kept mask, repaired samples count as excluded and can form the gap that ends the
    // search.
    const Mask& searchMask = p.searchRepairedAsValid ? valid : kept;

    std::vector<double> envelope;
    ParabolicOpening(working, valid, p, envelope);
    const Mask raised = RaiseToSmooth(envelope, working, smooth, valid, p);

    // Launch, peak and the apex search window.
    Index launch = 0;
    // The negated comparison also steps over NaN. If the envelope never exceeds the threshold, the
    // search falls back to index 0.
    while (launch < n && !(envelope[launch] > p.launchThreshold))
        ++launch;
    if (launch == n) launch = 0;
    Index peakIndex = launch;
    for (Index k = launch + 1; k < n; ++k) {
        if (envelope[k] > envelope[peakIndex]) peakIndex = k;
    }
    const double peak = envelope[peakIndex];
    Index start = launch;
    // For a peak of 100 m and the default fraction 0.9, the search starts at the first envelope
    // value of at least 90 m.
    while (start < n && !(envelope[start] >= p.apexStartFraction * peak))
        ++start;
    if (start == n) start = peakIndex; // a negative peak: nothing reaches the fraction of it
    // The window length drops its fraction; it is clipped first so that the conversion stays in range.
    double windowSamples = p.apexWindowSec * r;
    // NaN would pass through std::clamp unchanged, and converting it to an integer is undefined.
    // Zero gives an empty window, so the apex stays at start.
    if (std::isnan(windowSamples)) windowSamples = 0.0;
    windowSamples = std::clamp(windowSamples, -static_cast<double>(n), static_cast<double>(n));
    const Index windowEnd = std::min(n, start + static_cast<Index>(windowSamples));
    const Index baseline = std::max(1, RoundHalfUp(p.climbBaselineSec * r));
    const Index near = RoundHalfUp(p.gapProximitySec * r);

    Index apex = start;
    ApexMethod method = ApexMethod::NoVerdict;
    for (Index c = start; c < windowEnd; ++c) {
        if (searchMask[c]) {
            if (envelope[c] > envelope[apex]) {
                // The running apex moves on accepted samples alone, and on ties the earlier one
                // stays. With an apex at 100 m and the default drop of 2 m, an accepted value
                // below 98 m ends the search.
                apex = c;
            } else if (envelope[c] < envelope[apex] - p.descentConfirmDrop) {
                method = ApexMethod::DescentConfirmed;
                break;
            }
        } else if (c > start && searchMask[c - 1] && c - apex <= near && c + 2 < n && !searchMask[c + 1] &&
                   !searchMask[c + 2]) {
            // The climb rate is measured up to the apex, not up to the gap. A gain of 1.5 m over 6
            // samples at 20 per second is 5 m/s, below the default 8, so the search stops; a
            // faster climb lets it go on past the gap. If apex and b coincide, the rate is 0.
            const Index b = std::max(launch, apex - baseline);
            const double climb =
                (envelope[apex] - envelope[b]) * r / static_cast<double>(std::max<Index>(1, apex - b));
            if (climb < p.slowClimbRate) {
                method = ApexMethod::SlowClimbIntoGap;
                break;
            }
        }
    }

    const ApexNeighbourhood around = MeasureApexNeighbourhood(pristine, envelope, kept, raised, apex, p);
    double apexAltitude = envelope[apex] + around.offset;
    int confidence = 0;
    // With 21 samples around the apex, 17 kept (0.81) confirm a descent with confidence 2, while
    // 16 (0.76) give 1. A search that ran to the end of its window stays at 0.
    if (method == ApexMethod::DescentConfirmed && around.keptFraction >= 0.8) {
        confidence = 2;
    } else if ((method == ApexMethod::SlowClimbIntoGap || method == ApexMethod::DescentConfirmed) &&
               around.keptFraction >= 0.5) {
        confidence = 1;
    }

    if (p.freeFallCapEnabled && method == ApexMethod::SlowClimbIntoGap) {
        const int capped = CapByFreeFall(envelope, kept, static_cast<int>(apex), p);
        if (capped >= 0) {
            apex = capped;
            // The altitude is read from the envelope at the new index, dropping the offset
            // measured around the old apex.
            apexAltitude = envelope[apex];
            method = ApexMethod::FreeFallCap;
            confidence = 0;
        }
    }
    // This runs whatever ended the search and comes last, so a rebuilt apex overrides the
    // free-fall one too.
    if (p.ballisticEnabled) {
        double height = 0.0;
        const int rebuilt = ReconstructBallisticApex(envelope, pristine, kept, static_cast<int>(start),
                                                     static_cast<int>(windowEnd), p, height);
        if (rebuilt >= 0) {
            apex = rebuilt;
            apexAltitude = height;
            method = ApexMethod::Ballistic;
            confidence = 0;
        }
    }
    // The envelope and mask are moved out only here because the steps above still read them.
    search.envelope = std::move(envelope);
    search.kept = std::move(kept);
    search.apex = apex;
    search.result = ApexResult{apexAltitude, confidence};
    return search;
}

void SmoothApexCap(ApexSearch& search, const FilterParams& p) {
    if (!search.usable || !p.capSmoothingEnabled) return;
    // The index returned here must be stored first, since EnforceUnimodal takes it as the position
    // of the summit.
    search.apex = RefineApexCap(search.envelope, search.kept, static_cast<int>(search.apex), p, false);
    EnforceUnimodal(search.envelope, static_cast<int>(search.apex), p.monotoneTolerance);
}

bool EstimateApex(std::span<const double> series, const FilterParams& p, std::vector<double>* envelopeOut,
                  ApexResult* result) {
    if (result) *result = ApexResult{};
    // Writing the rate test as a negation rejects NaN along with zero and negative rates.
    if (series.size() < 16 || !(p.sampleRate > 0.0)) return false;
    ApexSearch search = SearchApex(series, p);
    SmoothApexCap(search, p);
    if (envelopeOut) *envelopeOut = std::move(search.envelope);
    if (result) *result = search.result;
    return true;
}

} // namespace alt::filter
