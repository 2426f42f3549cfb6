#pragma once
// QuadraticMoments for one independent fit per vector lane, one per lane, with the same arithmetic per lane.
#include "filter/simd.h"

ALT_KERNEL_ISA_BEGIN
namespace alt::filter::ALT_KERNEL_NS::simd {

struct MomentsVec {
    VecD s0{}, s1{}, s2{}, s3{}, s4{};
    VecD t0{}, t1{}, t2{};
};

struct QuadraticVec {
    VecD c0, c1, c2;
};

// What QuadraticMoments::Solve returns, lane by lane: the same pivot choices (ties keep the upper row),
// the same elimination and back substitution, the same weighted-mean fallback.
ALT_INLINE QuadraticVec SolveLanes(const MomentsVec& m) {
    const VecD ridge = Splat(1e-9);
    VecD a[3][4] = {
        {m.s0 + ridge, m.s1, m.s2, m.t0}, {m.s1, m.s2 + ridge, m.s3, m.t1}, {m.s2, m.s3, m.s4 + ridge, m.t2}};
    VecM failed = SplatMask(0);
    for (int i = 0; i < 3; ++i) {
        VecD largest = Abs(a[i][i]);
        VecM pivot = SplatMask(i);
        for (int k = i + 1; k < 3; ++k) {
            const VecD candidate = Abs(a[k][i]);
            const VecM greater = candidate > largest;
            largest = Select(greater, candidate, largest);
            pivot = (greater & SplatMask(k)) | (~greater & pivot);
        }
        for (int k = i + 1; k < 3; ++k) {
            const VecM swap = pivot == SplatMask(k);
            for (int l = 0; l < 4; ++l) {
                const VecD upper = a[i][l];
                a[i][l] = Select(swap, a[k][l], upper);
                a[k][l] = Select(swap, upper, a[k][l]);
            }
        }
        failed |= Abs(a[i][i]) < Splat(1e-300);
        for (int k = i + 1; k < 3; ++k) {
            const VecD f = a[k][i] / a[i][i];
            for (int l = i; l < 4; ++l)
                a[k][l] -= f * a[i][l];
        }
    }
    VecD x[3];
    for (int j = 2; j >= 0; --j) {
        VecD sum = Splat(0.0);
        for (int k = j + 1; k < 3; ++k)
            sum += a[j][k] * x[k];
        x[j] = (a[j][3] - sum) / a[j][j];
    }
    const VecD mean = Select(m.s0 > Splat(0.0), m.t0 / m.s0, Splat(0.0));
    return {Select(failed, mean, x[0]), Select(failed, Splat(0.0), x[1]), Select(failed, Splat(0.0), x[2])};
}

} // namespace alt::filter::ALT_KERNEL_NS::simd
ALT_KERNEL_ISA_END
