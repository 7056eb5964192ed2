#pragma once

#include "core/SettingsAccess.h"

#include <string>
#include <string_view>

namespace korvane::settings {

inline constexpr const char* kSettingsFileName = "Korvaneconfig.ini";

// The settings file. Every access reads and parses the file anew, and every
// write puts the whole file back on disk before it returns: nothing is
// cached, so the file is the only state. A relative path is resolved against
// the current folder at each access. Failures throw SettingsError.
class SettingsFile : public SettingsAccess {
public:
    explicit SettingsFile(std::string path = kSettingsFileName) : path_(std::move(path)) {}

    std::string ReadSetting(std::string_view section, std::string_view key, std::string_view fallback) override;
    void WriteSetting(std::string_view section, std::string_view key, std::string_view value) override;

    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// Shorthands on "Korvaneconfig.ini" in the current folder.
std::string ReadSetting(std::string_view section, std::string_view key, std::string_view fallback);
void WriteSetting(std::string_view section, std::string_view key, std::string_view value);

}  // namespace korvane::settings
