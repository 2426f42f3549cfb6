#include "filter/robust_smooth.h"

#include "filter/local_fit_kernel.h"
#include "filter/regression_kernel.h"

#include <algorithm>
#include <utility>

namespace alt::filter {

namespace {

using Index = std::int64_t;
// Half-open index ranges, sorted and disjoint.
using Ranges = std::vector<std::pair<Index, Index>>;

// Early passes tolerate large residuals, later ones tighten to the nominal scales.
constexpr std::array<double, 6> kSchedule{4.0, 2.5, 1.6, 1.0, 1.0, 1.0};

void RobustnessWeights(const std::vector<double>& series, const std::vector<double>& smooth, double factor,
                       const FilterParams& p, Index from, Index to, std::vector<double>& robustness) {
    const double upper = factor * p.upperResidualScale;
    const double lower = p.lowerResidualScale * factor;
    for (Index k = from; k < to; ++k) {
        const double r = series[k] - smooth[k];
        robustness[k] = r > 0.0 ? BisquareWeight(r / upper) : BisquareWeight(r / lower);
    }
}

Ranges RunsOf(const std::vector<std::uint8_t>& flags) {
    Ranges runs;
    const auto n = static_cast<Index>(flags.size());
    for (Index i = 0; i < n; ++i) {
        if (!flags[i]) continue;
        Index e = i;
        while (e < n && flags[e])
            ++e;
        runs.emplace_back(i, e);
        i = e;
    }
    return runs;
}

// Every range grown by `reach` on both sides, clipped to 0 .. n, overlaps merged.
Ranges Grow(const Ranges& ranges, Index reach, Index n) {
    Ranges grown;
    for (const auto& [from, to] : ranges) {
        const Index lo = std::max<Index>(0, from - std::min(reach, n));
        const Index hi = std::min(n, to + std::min(reach, n));
        if (!grown.empty() && lo <= grown.back().second) {
            grown.back().second = std::max(grown.back().second, hi);
        } else {
            grown.emplace_back(lo, hi);
        }
    }
    return grown;
}

} // namespace

namespace {

// The smooth itself; with a trace every intermediate curve is kept. Each pass reads the previous curve only
// for its weights, before it writes, so without a trace every pass can write over the previous one.
bool Smooth(const std::vector<double>& series, const FilterParams& params, std::vector<double>& out,
            RobustSmoothTrace* trace) {
    if (!(params.sampleRate > 0.0)) {
        out = series;
        return false;
    }
    const auto n = static_cast<Index>(series.size());
    const Index h = std::max(2, RoundHalfUp(params.smoothHalfWindowSec * params.sampleRate));
    const Index medianHalfWidth = std::max<Index>(1, h / 2);
    std::vector<double> median;
    RunningMedian(series, static_cast<int>(medianHalfWidth), median);

    std::array<std::vector<double>*, 7> stages{};
    for (std::size_t s = 0; s < stages.size(); ++s) {
        stages[s] = trace && s < 6 ? &trace->stages[s] : &out;
        stages[s]->resize(series.size());
    }
    std::vector<double> robustness(series.size(), 1.0);
    LocalFitSmooth(median.data(), robustness.data(), series.size(), h, stages[0]->data(), 0, n);
    for (std::size_t pass = 0; pass < kSchedule.size(); ++pass) {
        RobustnessWeights(series, *stages[pass], kSchedule[pass], params, 0, n, robustness);
        LocalFitSmooth(series.data(), robustness.data(), series.size(), h, stages[pass + 1]->data(), 0, n);
    }
    if (trace) {
        trace->halfWidth = h;
        trace->medianHalfWidth = medianHalfWidth;
        trace->median = std::move(median);
    }
    return true;
}

} // namespace

bool RobustSmooth(const std::vector<double>& series, const FilterParams& params, std::vector<double>& out,
                  RobustSmoothTrace& trace) {
    return Smooth(series, params, out, &trace);
}

bool RobustSmooth(const std::vector<double>& series, const FilterParams& params, std::vector<double>& out) {
    return Smooth(series, params, out, nullptr);
}

void RobustSmoothAgain(const std::vector<double>& series, const std::vector<std::uint8_t>& changed,
                       const FilterParams& params, RobustSmoothTrace& trace, std::vector<double>& out) {
    const auto n = static_cast<Index>(series.size());
    const Index h = trace.halfWidth;
    std::array<std::vector<double>*, 7> stages{};
    for (std::size_t s = 0; s < 6; ++s)
        stages[s] = &trace.stages[s];
    stages[6] = &out;
    // The running median moves within its half width of a change, each local fit within its own.
    Ranges dirty = Grow(RunsOf(changed), trace.medianHalfWidth, n);
    for (const auto& [from, to] : dirty) {
        for (Index i = from; i < to; ++i) {
            trace.median[i] = WindowMedian(series.data(), series.size(), trace.medianHalfWidth, i);
        }
    }
    std::vector<double> robustness(series.size(), 1.0);
    dirty = Grow(dirty, h, n);
    for (const auto& [from, to] : dirty) {
        LocalFitSmooth(trace.median.data(), robustness.data(), series.size(), h, stages[0]->data(), from, to);
    }
    for (std::size_t pass = 0; pass < kSchedule.size(); ++pass) {
        // The weights change where the series or the previous smooth changed, and the fits reach h beyond
        // them; the new centres' windows read the weights h further still.
        dirty = Grow(dirty, h, n);
        for (const auto& [from, to] : Grow(dirty, h, n)) {
            RobustnessWeights(series, *stages[pass], kSchedule[pass], params, from, to, robustness);
        }
        for (const auto& [from, to] : dirty) {
            LocalFitSmooth(series.data(), robustness.data(), series.size(), h, stages[pass + 1]->data(), from,
                           to);
        }
    }
}

} // namespace alt::filter
