#pragma once
// SHA-256 of a byte string, as lower-case hex: names a flight image independently of its file name.
#include <cstdint>
#include <span>
#include <string>

namespace alt {

std::string Sha256Hex(std::span<const uint8_t> bytes);

} // namespace alt
