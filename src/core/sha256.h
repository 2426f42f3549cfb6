#pragma once
// SHA-256 of a byte string, as lower-case hex: names a flight image independently of its file name.
#include <cstdint>
#include <span>
#include <string>

namespace alt {

// The processor's SHA instructions (x86 SHA extensions) where it has them, else the portable code;
// decided once per process. Both give the same digest.
std::string Sha256Hex(std::span<const uint8_t> bytes);

// The two ways of computing it, for the tests and the benchmarks.
enum class Sha256Engine { Portable, ShaInstructions };
bool Sha256EngineAvailable(Sha256Engine engine);
// With the engine given; one the processor lacks computes with the portable code.
std::string Sha256Hex(std::span<const uint8_t> bytes, Sha256Engine engine);
// The engine Sha256Hex(bytes) uses here.
Sha256Engine ChosenSha256Engine();

} // namespace alt
