/*
 * Holds the program's version as one compile-time text constant.
 */
#pragma once

namespace korvane {

inline constexpr const char* CurrentVersion = "1.3.2";

}  // namespace korvane
