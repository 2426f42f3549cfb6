/*
 * Supplies the small numeric steps of the filter and the vector-based entry points to its
 * smoothers. FitWeightedQuadratic sums its points into QuadraticMoments, whose Solve builds the
 * normal equations and calls Solve3x3 back here. RunningMedian and LocalQuadraticSmooth size the
 * output and pass raw arrays to the kernels.
 */
#include "filter/regression_kernel.h"

#include "filter/local_fit_kernel.h"
#include "filter/quadratic_moments.h"
#include "filter/value_order.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace alt::filter {

int RoundHalfUp(double x) {
    const double shifted = x + 0.5;
    if (std::isnan(shifted)) return 0;
    // Saturate before converting: a conversion out of the int range is undefined.
    if (shifted >= 2147483647.0) return INT_MAX;
    if (shifted <= -2147483648.0) return INT_MIN;
    // The cast drops the fraction toward zero: 2.5 is shifted to 3.0 and gives 3, while -1.7 is
    // shifted to -1.2 and gives -1.
    return static_cast<int>(shifted);
}

double MedianOf(std::span<const double> values) {
    if (values.empty()) return 0.0;
    std::vector<double> sorted(values.begin(), values.end());
    std::sort(sorted.begin(), sorted.end(), ValueLess);
    const std::size_t m = sorted.size();
    if (m % 2 == 1) return sorted[m / 2];
    return (sorted[m / 2 - 1] + sorted[m / 2]) / 2.0;
}

double BisquareWeight(double u) {
    const double a = std::fabs(u);
    if (a >= 1.0) return 0.0;
    const double v = 1.0 - a * a;
    return v * v;
}

bool Solve3x3(AugmentedSystem& a, QuadraticCoefficients& solution) {
    for (int i = 0; i < 3; ++i) {
        int pivotRow = i;
        for (int k = i + 1; k < 3; ++k) {
            // SolveLanes repeats this pivot rule and the elimination order in each lane; both must
            // change together or their results stop matching bit for bit.
            if (std::fabs(a[k][i]) > std::fabs(a[pivotRow][i])) pivotRow = k;
        }
        if (pivotRow != i) std::swap(a[i], a[pivotRow]);
        if (std::fabs(a[i][i]) < 1e-300) return false;
        for (int k = i + 1; k < 3; ++k) {
            const double f = a[k][i] / a[i][i];
            for (int l = i; l < 4; ++l)
                a[k][l] -= f * a[i][l];
        }
    }
    QuadraticCoefficients x{};
    // After elimination the last row involves x[2] alone, so solving runs upward and each sum uses
    // values already found.
    for (int j = 2; j >= 0; --j) {
        double sum = 0.0;
        for (int k = j + 1; k < 3; ++k)
            sum += a[j][k] * x[k];
        x[j] = (a[j][3] - sum) / a[j][j];
    }
    solution = x;
    return true;
}

void FitWeightedQuadratic(std::span<const double> x, std::span<const double> y, std::span<const double> w,
                          std::size_t count, QuadraticCoefficients& c) {
    count = std::min({count, x.size(), y.size(), w.size()});
    QuadraticMoments moments;
    for (std::size_t i = 0; i < count; ++i)
        moments.Add(x[i], y[i], w[i]);
    c = moments.Solve();
}

void RunningMedian(const std::vector<double>& series, int halfWidth, std::vector<double>& out) {
    out.resize(series.size());
    // A negative halfWidth counts as 0, which copies the series.
    SortedWindowMedian(series.data(), series.size(), std::max(0, halfWidth), out.data());
}

void LocalQuadraticSmooth(const std::vector<double>& series, const std::vector<double>& robustness,
                          int halfWidth, std::vector<double>& out) {
    const std::size_t n = std::min(series.size(), robustness.size());
    // Entries past the shorter input keep this 0.0, since the fit writes only centres below n.
    out.assign(series.size(), 0.0);
    LocalFitSmooth(series.data(), robustness.data(), n, std::max(0, halfWidth), out.data(), 0,
                   static_cast<std::int64_t>(n));
}

} // namespace alt::filter
