#pragma once
// Which copy of the hot kernels a translation unit builds. Each kernel source is compiled once for the
// x86-64 baseline (two-lane vectors, namespace isa_baseline) and, where the run-time choice is available,
// once more through its *_avx2.cpp wrapper for AVX2 (four-lane vectors, namespace isa_avx2) and through its
// *_avx512.cpp wrapper for AVX-512 F/DQ/VL/BW (eight-lane vectors, namespace isa_avx512). The copies live in
// their own namespaces so that their ISA-specific inline helpers never meet at link time.
//
// The AVX2 and AVX-512 copies turn their instruction set on with a target pragma around their own code only,
// rather than with -mavx2 for the whole file: standard-library and shared inline code instantiated there
// (vector, sort, QuadraticMoments) is emitted as COMDAT and may be picked by the linker for the baseline
// copy too, so it must stay baseline. FMA is never asked for (AVX-512F would allow it), and
// -ffp-contract=off keeps every copy from fusing a multiply and an add.

#if defined(__x86_64__) && defined(__GNUC__) && !defined(ALTIMETR_BASELINE_ISA)
#define ALT_FILTER_ISA_DISPATCH 1
#endif

#if defined(ALT_FILTER_AVX512_COPY) && defined(ALT_FILTER_ISA_DISPATCH)
#define ALT_KERNEL_NS isa_avx512
#define ALT_KERNEL_LANES 8
#if defined(__clang__)
// clang-format off
#define ALT_KERNEL_ISA_BEGIN _Pragma("clang attribute push(__attribute__((target(\"avx512f,avx512dq,avx512vl,avx512bw\"))), apply_to = function)")
// clang-format on
#define ALT_KERNEL_ISA_END _Pragma("clang attribute pop")
#else
#define ALT_KERNEL_ISA_BEGIN                                                                                 \
    _Pragma("GCC push_options") _Pragma("GCC target(\"avx512f,avx512dq,avx512vl,avx512bw\")")
#define ALT_KERNEL_ISA_END _Pragma("GCC pop_options")
#endif
#elif defined(ALT_FILTER_AVX2_COPY) && defined(ALT_FILTER_ISA_DISPATCH)
#define ALT_KERNEL_NS isa_avx2
#define ALT_KERNEL_LANES 4
#if defined(__clang__)
#define ALT_KERNEL_ISA_BEGIN                                                                                 \
    _Pragma("clang attribute push(__attribute__((target(\"avx2\"))), apply_to = function)")
#define ALT_KERNEL_ISA_END _Pragma("clang attribute pop")
#else
#define ALT_KERNEL_ISA_BEGIN _Pragma("GCC push_options") _Pragma("GCC target(\"avx2\")")
#define ALT_KERNEL_ISA_END _Pragma("GCC pop_options")
#endif
#else
#define ALT_KERNEL_NS isa_baseline
#define ALT_KERNEL_LANES 2 // the 16-byte registers every x86-64 has
#define ALT_KERNEL_ISA_BEGIN
#define ALT_KERNEL_ISA_END
#endif
