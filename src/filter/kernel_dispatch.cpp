// FlagDips, LocalFitSmooth and ParabolicOpening run the AVX2 copy of their kernel where the processor has
// AVX2 and the baseline copy elsewhere; both give the same bits.
#include "filter/dip_test.h"
#include "filter/kernel_isa.h"
#include "filter/kernel_variants.h"
#include "filter/local_fit_kernel.h"
#include "filter/parabolic_opening.h"

#include <cstdlib>
#include <string_view>

namespace alt::filter {

namespace {

#if defined(ALT_FILTER_ISA_DISPATCH)
// Decided once per process. ALTIMETR_FILTER_ISA=baseline forces the baseline copy, so that it can be tested
// and measured on an AVX2 machine.
bool UseAvx2() {
    static const bool useAvx2 = [] {
        const char* forced = std::getenv("ALTIMETR_FILTER_ISA");
        if (forced != nullptr && std::string_view(forced) == "baseline") return false;
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return useAvx2;
}
#define ALT_KERNEL_COPY(call) (UseAvx2() ? isa_avx2::call : isa_baseline::call)
#else
#define ALT_KERNEL_COPY(call) isa_baseline::call
#endif

} // namespace

void FlagDips(const std::vector<double>& series, std::vector<std::uint8_t>& outlier,
              const FilterParams& params) {
    ALT_KERNEL_COPY(FlagDips(series, outlier, params));
}

void LocalFitSmooth(const double* y, const double* robustness, std::size_t n, std::int64_t halfWidth,
                    double* out, std::int64_t from, std::int64_t to) {
    ALT_KERNEL_COPY(LocalFitSmooth(y, robustness, n, halfWidth, out, from, to));
}

void ParabolicOpening(const std::vector<double>& series, const std::vector<std::uint8_t>& valid,
                      const FilterParams& params, std::vector<double>& out) {
    ALT_KERNEL_COPY(ParabolicOpening(series, valid, params, out));
}

} // namespace alt::filter
