#pragma once
// The weighted moment sums of a quadratic least-squares fit and their solution. Every fit of the filter
// accumulates its points through Add, in the order it collects them, so that a fast kernel summing the same
// points in the same order produces the same bits.
#include "filter/regression_kernel.h"

namespace alt::filter {

struct QuadraticMoments {
    double s0 = 0.0, s1 = 0.0, s2 = 0.0, s3 = 0.0, s4 = 0.0;
    double t0 = 0.0, t1 = 0.0, t2 = 0.0;

    void Add(double x, double y, double w) {
        if (w == 0.0) return;
        const double xx = x * x;
        const double wx = w * x;
        const double wxx = w * xx;
        s0 += w;
        s1 += wx;
        s2 += wxx;
        s3 += wxx * x;
        s4 += wxx * xx;
        t0 += w * y;
        t1 += wx * y;
        t2 += wxx * y;
    }

    // Normal equations with a ridge of 1e-9 on the diagonal; weighted mean when singular.
    QuadraticCoefficients Solve() const {
        constexpr double kRidge = 1e-9;
        AugmentedSystem system{
            {{s0 + kRidge, s1, s2, t0}, {s1, s2 + kRidge, s3, t1}, {s2, s3, s4 + kRidge, t2}}};
        QuadraticCoefficients c{};
        if (Solve3x3(system, c)) return c;
        return {s0 > 0.0 ? t0 / s0 : 0.0, 0.0, 0.0};
    }
};

} // namespace alt::filter
