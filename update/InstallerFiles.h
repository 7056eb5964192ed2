#pragma once

#include <string>

namespace korvane::update {

// True when a file exists at the path and another program holds a lock on
// it (flock, or an OFD or POSIX record lock), or it cannot be opened for
// reading and writing. False when there is no file, or it is free.
bool IsFileInUse(const std::string& path);

// True when a file (not a folder) exists at the path and is larger than 0 bytes.
bool FileHasContent(const std::string& path);

// The message telling that a newer installer's chosen file is in use, by language code.
std::string ChooseAnotherDirectoryMessage(const std::string& langCode);

// The message for an installer that ended with a status other than 0.
std::string InstallerExitMessage(const std::string& langCode, int status);

}  // namespace korvane::update
