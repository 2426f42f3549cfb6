#pragma once
// Short double vectors (four lanes, two in a baseline-only build) for the hot loops (GCC/Clang vector
// extensions), and the choice of instruction set at run time. Every lane performs exactly the operations the
// scalar code performs for one centre, in the same order, so the results do not depend on the instruction
// set; FMA contraction is off for the whole library.
#include <cstdint>
#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__)) && !defined(ALTIMETR_BASELINE_ISA)
#define ALT_HOT_KERNEL __attribute__((target_clones("avx2", "default")))
#else
#define ALT_HOT_KERNEL
#endif

#if defined(__GNUC__) || defined(__clang__)
#define ALT_INLINE inline __attribute__((always_inline))
#else
#define ALT_INLINE inline
#endif

namespace alt::filter::simd {

#if defined(ALTIMETR_BASELINE_ISA)
// Built for the baseline alone: the 16-byte registers every x86-64 has.
inline constexpr int kLanes = 2;
#else
inline constexpr int kLanes = 4;
#endif
typedef double VecD __attribute__((vector_size(8 * kLanes)));
typedef std::int64_t VecM __attribute__((vector_size(8 * kLanes))); // lane masks: all ones or all zeros

ALT_INLINE VecD Load(const double* p) {
    VecD v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
ALT_INLINE VecM LoadMask(const std::int64_t* p) {
    VecM v;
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

} // namespace alt::filter::simd
