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
    enum class Action { Read, Write };
    SettingsError(Action action, std::string path, std::string reason);
    Action WhatFailed() const { return action_; }
    const std::string& Path() const { return path_; }
    const std::string& Reason() const { return reason_; }

private:
    Action action_;
    std::string path_;
    std::string reason_;
};

// The reasons a write is refused before anything is written.
inline constexpr const char* kReadOnlyReason = "the file is read-only";
inline constexpr const char* kLockedReason = "the file is locked by another program";
inline constexpr const char* kFolderReason = "it is a folder";

// The whole content of a file, or nothing when no file exists at the path.
std::optional<std::string> ReadWholeFile(const std::string& path);

// Replaces the file's content in one step: the new bytes go to a temporary
// file in the same folder, reach the disk, and then take the old file's
// place. A crash at any moment leaves the old file or the new one, whole.
// A read-only file, or one locked by another program, is refused and left
// as it is; so is every other failure.
void ReplaceFileContents(const std::string& path, std::string_view bytes);

// Writes all the bytes to a descriptor, going on after interruptions.
bool WriteAll(int fd, std::string_view bytes);

// The path with the current folder in front when it names none, for messages.
std::string AbsolutePath(const std::string& path);

}  // namespace korvane::settings
