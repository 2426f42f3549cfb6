#pragma once
// Short double vectors (four lanes in the AVX2 copy of the kernels, two in the baseline copy, see
// kernel_isa.h) for the hot loops (GCC/Clang vector extensions). Every lane performs exactly the operations
// the scalar code performs for one centre, in the same order, so the results do not depend on the instruction
// set; FMA contraction is off for the whole library.
#include "filter/kernel_isa.h"

#include <cstdint>
#include <cstring>

#if defined(__GNUC__) || defined(__clang__)
#define ALT_INLINE inline __attribute__((always_inline))
#else
#define ALT_INLINE inline
#endif

ALT_KERNEL_ISA_BEGIN
namespace alt::filter::ALT_KERNEL_NS::simd {

inline constexpr int kLanes = ALT_KERNEL_LANES;
typedef double VecD __attribute__((vector_size(8 * kLanes)));
typedef std::int64_t VecM __attribute__((vector_size(8 * kLanes))); // lane masks: all ones or all zeros

ALT_INLINE VecD Load(const double* p) {
    VecD v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
ALT_INLINE void Store(double* p, VecD v) {
    std::memcpy(p, &v, sizeof v);
}
ALT_INLINE VecD Splat(double s) {
    VecD v;
    for (int lane = 0; lane < kLanes; ++lane)
        v[lane] = s;
    return v;
}
ALT_INLINE VecM SplatMask(std::int64_t s) {
    VecM v;
    for (int lane = 0; lane < kLanes; ++lane)
        v[lane] = s;
    return v;
}
// a where the mask is set, else b.
ALT_INLINE VecD Select(VecM mask, VecD a, VecD b) {
    return reinterpret_cast<VecD>((reinterpret_cast<VecM>(a) & mask) | (reinterpret_cast<VecM>(b) & ~mask));
}
// a where the mask is set, else +0.0.
ALT_INLINE VecD KeepOrZero(VecM mask, VecD a) {
    return reinterpret_cast<VecD>(reinterpret_cast<VecM>(a) & mask);
}
ALT_INLINE VecD Abs(VecD v) {
    return reinterpret_cast<VecD>(reinterpret_cast<VecM>(v) & SplatMask(0x7FFFFFFFFFFFFFFFll));
}
ALT_INLINE bool AnyLane(VecM mask) {
    std::int64_t any = 0;
    for (int lane = 0; lane < kLanes; ++lane)
        any |= mask[lane];
    return any != 0;
}

} // namespace alt::filter::ALT_KERNEL_NS::simd
ALT_KERNEL_ISA_END
