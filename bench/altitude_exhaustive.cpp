// Every float pressure from 300 to 1100 hPa through AltitudeConverter against the extended-precision
// altitude, for both formulas, four temperatures and three reference pressures. Exits with 1 when any
// result differs in a single bit.
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdio>

#include "core/compensation.h"

// Counts through the pressures as integers, with one converter per combination of formula,
// temperature and reference pressure, and holds each result against the reference function's.
// Differences are tallied per combination for its progress line, then added to the total that
// decides the exit status.
int main() {
    // Positive finite floats sort like their bit patterns, so adding 1 to the pattern gives the
    // next representable pressure and none is skipped.
    const uint32_t first = std::bit_cast<uint32_t>(300.0f);
    const uint32_t last = std::bit_cast<uint32_t>(1100.0f);
    uint64_t checked = 0;
    uint64_t differing = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int32_t formula : {0, 1})
        for (float t : {-20.0f, 0.0f, 20.5f, 45.0f})
            for (float p0 : {850.0f, 1013.25f, 1040.0f}) {
                const auto caseStart = std::chrono::steady_clock::now();
                const alt::AltitudeConverter altitude(p0, t, formula);
                uint64_t caseDiffering = 0;
                for (uint32_t bits = first; bits <= last; ++bits) {
                    const float p = std::bit_cast<float>(bits);
                    const float fast = altitude.Metres(p);
                    const float reference = alt::AltitudeFromPressureReference(p, p0, t, formula);
                    // Comparing patterns also tells +0 from -0, which == would accept as equal.
                    if (std::bit_cast<uint32_t>(fast) != std::bit_cast<uint32_t>(reference)) {
                        // The increment runs for every difference; only the first five per
                        // combination are printed.
                        if (caseDiffering++ < 5)
                            std::printf("  differs: p %.9g gives %.9g instead of %.9g\n", p, fast, reference);
                    }
                }
                // Both ends count: 0x44898000 - 0x43960000 + 1 = 15958017 pressures per
                // combination, 382992408 over all 24.
                checked += last - first + 1;
                differing += caseDiffering;
                // This time includes the reference calculation, so it doesn't measure the
                // converter alone.
                const std::chrono::duration<double> took = std::chrono::steady_clock::now() - caseStart;
                std::printf("formula %d, t %5.1f, p0 %7.2f: %u pressures, %llu differing, %.1f s\n", formula,
                            static_cast<double>(t), static_cast<double>(p0), last - first + 1,
                            static_cast<unsigned long long>(caseDiffering), took.count());
                std::fflush(stdout);
            }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::printf("%llu results checked, %llu differing, %.1f s\n", static_cast<unsigned long long>(checked),
                static_cast<unsigned long long>(differing), took.count());
    return differing == 0 ? 0 : 1;
}
