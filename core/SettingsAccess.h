#pragma once

#include <string>
#include <string_view>

namespace korvane {

// Where the sheet is kept between runs. The calculation only needs to read
// and write single text values; the settings library provides the INI file.
class SettingsAccess {
public:
    virtual ~SettingsAccess() = default;
    virtual std::string ReadSetting(std::string_view section, std::string_view key, std::string_view fallback) = 0;
    virtual void WriteSetting(std::string_view section, std::string_view key, std::string_view value) = 0;
};

}  // namespace korvane
