#pragma once

#include "core/Journal.h"
#include "core/Sheet.h"
#include "core/TimingExport.h"

#include <string>
#include <vector>

namespace korvane {

struct DigitState;

namespace cli {

using korvane::RowResult;
using korvane::RowResults;

std::string TableText(const Sheet& sheet, const std::vector<RowResult>& rows);
std::string ResultJson(const Sheet& sheet, const std::vector<RowResult>& rows);

// What an import picked and passed over: text lines, and JSON members to
// add to the calculation's object.
std::string PickText(const Pick& pick);
std::string PickJsonMembers(const Pick& pick);

std::string IncompleteText(const std::string& message, const std::vector<std::string>& fields);
std::string IncompleteJson(const std::string& message, const std::vector<std::string>& fields);

}  // namespace cli
}  // namespace korvane
