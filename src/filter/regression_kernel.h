#pragma once
// Numerical building blocks of the smoothing filter: rounding of durations to samples, median, bisquare
// weight, 3x3 solve, weighted quadratic fit, running median and local quadratic regression. Series are in
// their own unit; abscissas are sample offsets, never seconds.
#include <array>
#include <cstddef>
#include <span>
#include <vector>

namespace alt::filter {

// Three rows of (three coefficients | right-hand side), solved in place.
using AugmentedSystem = std::array<std::array<double, 4>, 3>;
// c0, c1, c2 of y = c0 + c1*x + c2*x^2.
using QuadraticCoefficients = std::array<double, 3>;

// x + 0.5 truncated toward zero. NaN gives 0; values beyond the int range saturate at its ends.
int RoundHalfUp(double x);

// Median of a copy sorted ascending; mean of the two middle values for an even count. 0.0 for an empty list.
double MedianOf(std::span<const double> values);

// (1 - u^2)^2 inside |u| < 1, else 0.
double BisquareWeight(double u);

// Gaussian elimination with partial pivoting (ties keep the upper row). False, and the result left
// unwritten, when a pivot falls below 1e-300 in absolute value.
bool Solve3x3(AugmentedSystem& system, QuadraticCoefficients& solution);

// Weighted least squares over the first `count` points (weights exactly 0 take no part), with a ridge of
// 1e-9 on the diagonal. A singular system falls back to the weighted mean (0.0 without weight), flat.
void FitWeightedQuadratic(std::span<const double> x, std::span<const double> y, std::span<const double> w,
                          std::size_t count, QuadraticCoefficients& c);

// c0 + c1*x + c2*x^2, evaluated the one way every step of the filter uses.
inline double EvaluateQuadratic(const QuadraticCoefficients& c, double x) {
    return c[0] + c[1] * x + c[2] * (x * x);
}

// out[i] = median of series[max(0, i-h) .. min(n-1, i+h)]; windows are cut short at the ends.
void RunningMedian(const std::vector<double>& series, int halfWidth, std::vector<double>& out);

// out[i] = value at offset 0 of a local weighted quadratic fit over the window i-h .. i+h (cut short at the
// ends), tricube distance weights with bandwidth h+1 times the robustness weights. Fewer than 5 points
// above weight 0.001 lift every robustness weight to at least 0.05.
void LocalQuadraticSmooth(const std::vector<double>& series, const std::vector<double>& robustness,
                          int halfWidth, std::vector<double>& out);

} // namespace alt::filter
