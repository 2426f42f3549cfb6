#pragma once
// The reset command: zeroes the altimeter.
#include "link/outcome.h"

namespace alt::link {

class Adapter;

// The zeroing frame on the connection the caller opened once the user confirmed. Ok when the altimeter
// acknowledged it; otherwise the connection is closed and the outcome says what came instead.
Outcome ResetAltimeter(Adapter& adapter);

} // namespace alt::link
