#pragma once

#include <QString>

#include <exception>

namespace korvane::ui {

// The message of an error for the error box, in the language in force.
QString DescribeError(const std::exception& error);

}  // namespace korvane::ui
