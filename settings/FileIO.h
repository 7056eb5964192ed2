#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace korvane::settings {

// A file that could not be read or written. The message names the file (with
// its folder) and the reason.
class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The whole content of a file, or nothing when no file exists at the path.
std::optional<std::string> ReadWholeFile(const std::string& path);

// Replaces the file's content in one step: the new bytes go to a temporary
// file in the same folder, reach the disk, and then take the old file's
// place. A crash at any moment leaves the old file or the new one, whole.
// A read-only file, or one locked by another program, is refused and left
// as it is; so is every other failure.
void ReplaceFileContents(const std::string& path, std::string_view bytes);

// The path with the current folder in front when it names none, for messages.
std::string AbsolutePath(const std::string& path);

}  // namespace korvane::settings
