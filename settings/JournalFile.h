#pragma once

#include "core/Journal.h"

#include <stdexcept>
#include <string>

namespace korvane {

// The journal file could not be read or written; the message names it.
class JournalError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Appends one record as one line, on a line of its own, and puts it on disk
// before returning. Nothing already in the file is ever rewritten.
void AppendToJournal(const std::string& path, const JournalRecord& record);

// Every whole record, numbered from 1; a missing journal is empty. Throws
// JournalError when the file cannot be read.
JournalContents ReadJournal(const std::string& path);

}  // namespace korvane
