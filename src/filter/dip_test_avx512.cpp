// The AVX-512 copy of dip_test.cpp (see kernel_isa.h); empty where the run-time choice is not built.
#define ALT_FILTER_AVX512_COPY
#include "filter/kernel_isa.h"

#if defined(ALT_FILTER_ISA_DISPATCH)
#include "filter/dip_test.cpp"
#endif
