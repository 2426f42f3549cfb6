// The fast kernels (vectorised across centres, incremental median) must give the very bits of the plain
// one-centre-at-a-time versions, on ordinary data and on data full of traps: zero and tiny robustness
// weights (minimum-support rule), NaN and infinite readings, exact ties, windows longer than the series.
#include "filter/dip_test.h"
#include "filter/kernel_isa.h"
#include "filter/kernel_variants.h"
#include "filter/parabolic_opening.h"
#include "filter/regression_kernel.h"
#include "straightforward_kernels.h"
#include "synthetic_flight.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace alt::filter {
namespace {

using testing::NoiseSource;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Comparing bit patterns is stricter than == in one way and looser in another: 0.0 and -0.0 count
// as different, while two NaNs with the same bits count as equal. A failed ASSERT leaves this
// helper but not the calling test, which goes on to its next case.
void ExpectSameBits(const std::vector<double>& fast, const std::vector<double>& plain,
                    const std::string& what) {
    // The lengths come first because the loop indexes both vectors by the size of the first.
    ASSERT_EQ(fast.size(), plain.size()) << what;
    for (std::size_t i = 0; i < fast.size(); ++i) {
        ASSERT_EQ(std::bit_cast<std::uint64_t>(fast[i]), std::bit_cast<std::uint64_t>(plain[i]))
            << what << " at " << i << ": " << fast[i] << " vs " << plain[i];
    }
}

// The first four kinds shape the readings; ZeroRobustness leaves those ordinary and acts on the
// weights instead.
enum class Kind { Smooth, Ties, WithNaN, WithInfinity, ZeroRobustness };

std::vector<double> Series(Kind kind, std::size_t n, NoiseSource& noise) {
    std::vector<double> s(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i);
        s[i] = 50.0 + 0.3 * t - 0.001 * t * t + noise.Normalish();
        // Rounding to multiples of 4 makes many readings exactly equal, for example 50.9 and 53.1
        // both become 52. Ties are where an incremental median and a sorting one could pick
        // differently.
        if (kind == Kind::Ties) s[i] = std::round(s[i] / 4.0) * 4.0;
        if (kind == Kind::WithNaN && noise.Uniform() < 0.02) s[i] = kNaN;
        if (kind == Kind::WithInfinity && noise.Uniform() < 0.02) s[i] = noise.Uniform() < 0.5 ? kInf : -kInf;
        // Adding 30 leaves NaN and the infinities as they are, so a spike cannot undo a trap set
        // above.
        if (noise.Uniform() < 0.03) s[i] += 30.0; // spikes
    }
    return s;
}

std::vector<double> Robustness(Kind kind, std::size_t n, NoiseSource& noise) {
    std::vector<double> r(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double u = noise.Uniform();
        // About a fifth of the weights are 0, a tenth 0.04 and a tenth exactly 1; the rest are
        // drawn afresh. The small weights bring some windows near the edge of the minimum-support
        // rule.
        r[i] = u < 0.2 ? 0.0 : u < 0.3 ? 0.04 : u < 0.4 ? 1.0 : noise.Uniform();
        // Blocks of 13 zeros, at 0 .. 12, 39 .. 51 and so on, are long enough to swallow an
        // 11-sample window of half-width 5 whole, so some fits start with no weight at all.
        if (kind == Kind::ZeroRobustness && (i / 13) % 3 == 0) r[i] = 0.0;
    }
    return r;
}

constexpr Kind kKinds[] = {Kind::Smooth, Kind::Ties, Kind::WithNaN, Kind::WithInfinity, Kind::ZeroRobustness};
// The lengths include the empty series and a single sample. With 50 samples and half-width 60 the
// window exceeds the series at both ends for each centre.
constexpr std::size_t kLengths[] = {0, 1, 2, 5, 9, 17, 50, 203, 1000};
constexpr int kHalfWidths[] = {0, 1, 2, 3, 5, 12, 25, 60};

// The suite runs once per copy (ALTIMETR_FILTER_ISA, see CMakeLists.txt); a run must exercise the copy it
// names, or the other copies would pass unchecked.
TEST(FastKernels, TheAskedCopyIsTheOneThatRuns) {
    const char* asked = std::getenv("ALTIMETR_FILTER_ISA");
    // Without a request there is no name to check, so the test is skipped and reports which copy
    // was picked.
    if (asked == nullptr) GTEST_SKIP() << "the dispatcher's own choice: " << FilterKernelIsa();
    const std::string isa = asked;
#if defined(ALT_FILTER_ISA_DISPATCH)
    __builtin_cpu_init();
    const bool avx2 = __builtin_cpu_supports("avx2");
    // The avx512 copy counts as runnable when AVX2 and the four listed AVX-512 subsets are
    // present; one missing subset is enough to skip.
    const bool avx512 = avx2 && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") &&
                        __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512bw");
    if ((isa == "avx2" && !avx2) || (isa == "avx512" && !avx512)) GTEST_SKIP() << "no " << isa << " here";
#else
    // In a build without dispatch no other copy exists, so asking for one is a skip and not a
    // failure.
    if (isa != "baseline") GTEST_SKIP() << "built with the baseline copy only";
#endif
    EXPECT_EQ(std::string(FilterKernelIsa()), isa);
}

TEST(FastKernels, LocalQuadraticSmoothMatchesBitForBit) {
    NoiseSource noise(7);
    for (const Kind kind : kKinds) {
        for (const std::size_t n : kLengths) {
            const std::vector<double> series = Series(kind, n, noise);
            const std::vector<double> robustness = Robustness(kind, n, noise);
            // The same readings and weights serve the eight half-widths, so a mismatch at one
            // width can be set against the others on identical data.
            for (const int h : kHalfWidths) {
                std::vector<double> fast;
                LocalQuadraticSmooth(series, robustness, h, fast);
                ExpectSameBits(fast, straightforward::LocalQuadraticSmooth(series, robustness, h),
                               "smooth kind " + std::to_string(static_cast<int>(kind)) + " n " +
                                   std::to_string(n) + " h " + std::to_string(h));
            }
        }
    }
}

TEST(FastKernels, RunningMedianMatchesBitForBit) {
    NoiseSource noise(8);
    for (const Kind kind : kKinds) {
        for (const std::size_t n : kLengths) {
            std::vector<double> series = Series(kind, n, noise);
            // Even indices get -0.0 and odd ones 0.0, so 0, 11 and 22 alternate. The two compare
            // equal, and the bit comparison alone reveals which one a median returned.
            for (std::size_t i = 0; i < n; i += 11)
                series[i] = i % 2 ? 0.0 : -0.0; // signed zeros
            for (const int h : kHalfWidths) {
                std::vector<double> fast;
                RunningMedian(series, h, fast);
                ExpectSameBits(fast, straightforward::RunningMedian(series, h),
                               "median n " + std::to_string(n) + " h " + std::to_string(h));
            }
        }
    }
}

TEST(FastKernels, DipTestAndEnvelopeMatchAtEveryRate) {
    NoiseSource noise(9);
    for (const Kind kind : kKinds) {
        for (const std::size_t n : {16ul, 50ul, 203ul, 3000ul}) {
            const std::vector<double> series = Series(kind, n, noise);
            // The envelope gets this random mask, about 85 percent valid, and not the flags from
            // the dip test. A difference in one kernel therefore cannot show up as a failure of
            // the other.
            std::vector<std::uint8_t> valid(n);
            for (std::size_t i = 0; i < n; ++i)
                valid[i] = noise.Uniform() < 0.85 ? 1 : 0;
            // The rate sets the window sizes inside the parameters, so this loop takes the place
            // of the half-width list used above.
            for (const double rate : {0.5, 2.0, 5.0, 10.0, 20.0, 50.0}) {
                const FilterParams p(rate);
                std::vector<std::uint8_t> fastFlags(n, 0), plainFlags(n, 0);
                // Both flag vectors start with the same samples already flagged, since the
                // function updates existing flags. The two versions must also agree on how they
                // treat those.
                for (std::size_t i = 0; i < n; i += 17)
                    fastFlags[i] = plainFlags[i] = 1;
                FlagDips(series, fastFlags, p);
                straightforward::FlagDips(series, plainFlags, p);
                ASSERT_EQ(fastFlags, plainFlags) << "n " << n << " rate " << rate;
                std::vector<double> envelope;
                ParabolicOpening(series, valid, p, envelope);
                ExpectSameBits(envelope, straightforward::ParabolicOpening(series, valid, p),
                               "envelope n " + std::to_string(n) + " rate " + std::to_string(rate));
            }
        }
    }
}

} // namespace
} // namespace alt::filter
