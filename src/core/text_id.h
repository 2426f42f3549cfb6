#pragma once
// The identifier of every text the user can see: one entry of core/text_catalogue.def each, in its order.
#include <cstddef>
#include <cstdint>

namespace alt {

enum class TextId : std::uint16_t {
#define ALT_TEXT(id, ...) id,
#include "core/text_catalogue.def"
#undef ALT_TEXT
};

inline constexpr std::size_t kTextCount = 0
#define ALT_TEXT(id, ...) +1
#include "core/text_catalogue.def"
#undef ALT_TEXT
    ;

} // namespace alt
