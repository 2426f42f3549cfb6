#pragma once
// Writing a file that must not replace another: whole or not at all, and never over a file of the
// same name, even one another window made a moment ago.
#include <cstdint>
#include <span>
#include <string>

namespace alt::contest {

enum class NewFileOutcome { Written, NameTaken, CannotWrite };

NewFileOutcome WriteNewFile(const std::string& path, std::span<const uint8_t> data);

} // namespace alt::contest
