// FlagDips, LocalFitSmooth and ParabolicOpening run the AVX-512 copy of their kernel where the processor has
// AVX-512 F/DQ/VL/BW, the AVX2 copy where it has AVX2, and the baseline copy elsewhere; all give the same
// bits.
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
enum class KernelIsa { Baseline, Avx2, Avx512 };

// Decided once per process: the widest copy the processor runs. ALTIMETR_FILTER_ISA=baseline or avx2 caps the
// choice, so that every copy can be tested and measured on one machine; avx512 (or anything else) leaves it.
KernelIsa ChosenIsa() {
    static const KernelIsa isa = [] {
        __builtin_cpu_init();
        const bool avx512 = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") &&
                            __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512bw");
        const bool avx2 = __builtin_cpu_supports("avx2") != 0;
        KernelIsa best = avx512 && avx2 ? KernelIsa::Avx512 : avx2 ? KernelIsa::Avx2 : KernelIsa::Baseline;
        const char* forced = std::getenv("ALTIMETR_FILTER_ISA");
        if (forced != nullptr && std::string_view(forced) == "baseline") best = KernelIsa::Baseline;
        if (forced != nullptr && std::string_view(forced) == "avx2" && best == KernelIsa::Avx512)
            best = KernelIsa::Avx2;
        return best;
    }();
    return isa;
}
#define ALT_KERNEL_COPY(call)                                                                                \
    switch (ChosenIsa()) {                                                                                   \
    case KernelIsa::Avx512:                                                                                  \
        return isa_avx512::call;                                                                             \
    case KernelIsa::Avx2:                                                                                    \
        return isa_avx2::call;                                                                               \
    case KernelIsa::Baseline:                                                                                \
        break;                                                                                               \
    }                                                                                                        \
    return isa_baseline::call
#else
#define ALT_KERNEL_COPY(call) return isa_baseline::call
#endif

} // namespace

const char* FilterKernelIsa() {
#if defined(ALT_FILTER_ISA_DISPATCH)
    switch (ChosenIsa()) {
    case KernelIsa::Avx512:
        return "avx512";
    case KernelIsa::Avx2:
        return "avx2";
    case KernelIsa::Baseline:
        break;
    }
#endif
    return "baseline";
}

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
