/*
 * Ten rows of hand and electronic times with known results, the missing rider's bib and hand time,
 * and a helper that copies them into a sheet. Several tests share it.
 */
#pragma once

#include "core/Sheet.h"

namespace korvane::test {

// One sheet row: bib number, hand time and electronic time, as text.
struct ExampleRow {
    const char* bib;
    const char* hand;        // to 1/100
    const char* electronic;  // to 1/1000
};

// Ten rows whose differences sum to 0.081: correction 0.008, and the EET
// 10:12:15.462 for the missing hand time 10:12:15.47.
inline constexpr ExampleRow kWorkedExample[kRowCount] = {
    {"1", "10:00:01.23", "10:00:01.215"}, {"2", "10:01:12.40", "10:01:12.386"},
    {"3", "10:02:25.01", "10:02:25.020"}, {"4", "10:03:40.55", "10:03:40.531"},
    {"5", "10:04:58.72", "10:04:58.709"}, {"6", "10:06:10.08", "10:06:10.077"},
    {"7", "10:07:21.66", "10:07:21.648"}, {"8", "10:08:33.90", "10:08:33.912"},
    {"9", "10:09:47.31", "10:09:47.295"}, {"10", "10:11:02.14", "10:11:02.126"},
};
// Bib and hand time of the missing rider, whose EET the example works out.
inline constexpr const char* kExampleMissingBib = "42";
inline constexpr const char* kExampleMissingHandTime = "10:12:15.47";

// Overwrites all kRowCount rows and the missing rider's fields. Other fields of the sheet stay as
// they were.
inline void FillWorkedExample(Sheet& sheet)
{
    // Rows are numbered from 1, hence the n - 1 index into the table.
    for (int n = 1; n <= kRowCount; ++n) {
        sheet.Field(n, RowColumn::Bib) = kWorkedExample[n - 1].bib;
        sheet.Field(n, RowColumn::Hand) = kWorkedExample[n - 1].hand;
        sheet.Field(n, RowColumn::Electronic) = kWorkedExample[n - 1].electronic;
    }
    sheet.TEMissingBib = kExampleMissingBib;
    sheet.TEMissingHandTime = kExampleMissingHandTime;
}

}  // namespace korvane::test
