/*
 * Looks at a cell's first character alone; an '=' further in changes nothing.
 */
#include "contest/formula_guard.h"

namespace alt::contest {

std::string FormulaSafe(std::string text) {
    // front() is undefined on an empty string.
    if (text.empty()) return text;
    switch (text.front()) {
    case '=':
    case '+':
    case '-':
    case '@':
    case '\t':
    case '\r':
        text.insert(text.begin(), '\'');
        break;
    default:
        break;
    }
    return text;
}

} // namespace alt::contest
