#pragma once
// Hot loops of the smoother behind RunningMedian and LocalQuadraticSmooth, on raw arrays.
#include <cstddef>
#include <cstdint>

namespace alt::filter {

// out[i] = median of x over the window i-h .. i+h clipped to 0 .. n-1.
void SortedWindowMedian(const double* x, std::size_t n, std::int64_t halfWidth, double* out);

// out[i] = c0 of the tricube-weighted local quadratic fit around i (see LocalQuadraticSmooth), for the
// centres from <= i < to only; the windows read the whole series.
void LocalFitSmooth(const double* y, const double* robustness, std::size_t n, std::int64_t halfWidth,
                    double* out, std::int64_t from, std::int64_t to);

// The median of one centre's window, as SortedWindowMedian computes it.
double WindowMedian(const double* x, std::size_t n, std::int64_t halfWidth, std::int64_t centre);

// Tricube weights t[d] for the distances d = 0 .. reach, bandwidth halfWidth + 1.
void TricubeTable(std::int64_t halfWidth, std::int64_t reach, double* t);

} // namespace alt::filter
