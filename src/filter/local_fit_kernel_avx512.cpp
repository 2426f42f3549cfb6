// The AVX-512 copy of local_fit_kernel.cpp (see kernel_isa.h); empty where the run-time choice is not built.
#define ALT_FILTER_AVX512_COPY
#include "filter/kernel_isa.h"

#if defined(ALT_FILTER_ISA_DISPATCH)
#include "filter/local_fit_kernel.cpp"
#endif
