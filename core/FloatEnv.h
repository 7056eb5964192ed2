#pragma once

#include <cfloat>

// The arithmetic rounds intermediate results in the x87 extended format;
// a different long double would change results near halves.
static_assert(LDBL_MANT_DIG == 64, "Korvane needs the 80-bit x87 long double");

namespace korvane {

// Puts the floating-point unit into the mode every calculation assumes:
// round to nearest with ties to even, and 64-bit significands for x87
// intermediates. Called once at the start of every executable.
void InitFloatingPoint();

}  // namespace korvane
