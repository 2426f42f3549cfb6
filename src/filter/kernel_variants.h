#pragma once
// The ISA copies of the hot kernels (see kernel_isa.h) behind FlagDips, LocalFitSmooth and
// ParabolicOpening, which pick one of them once per process.
#include "filter/filter_params.h"

#include <cstddef>
#include <cstdint>
#include <vector>

#define ALT_DECLARE_FILTER_KERNELS(ns)                                                                       \
    namespace alt::filter::ns {                                                                              \
    void FlagDips(const std::vector<double>& series, std::vector<std::uint8_t>& outlier,                     \
                  const FilterParams& params);                                                               \
    void LocalFitSmooth(const double* y, const double* robustness, std::size_t n, std::int64_t halfWidth,    \
                        double* out, std::int64_t from, std::int64_t to);                                    \
    void ParabolicOpening(const std::vector<double>& series, const std::vector<std::uint8_t>& valid,         \
                          const FilterParams& params, std::vector<double>& out);                             \
    }

ALT_DECLARE_FILTER_KERNELS(isa_baseline)
ALT_DECLARE_FILTER_KERNELS(isa_avx2)
ALT_DECLARE_FILTER_KERNELS(isa_avx512)

#undef ALT_DECLARE_FILTER_KERNELS

namespace alt::filter {
// The copy this process runs: "baseline", "avx2" or "avx512".
const char* FilterKernelIsa();
} // namespace alt::filter
