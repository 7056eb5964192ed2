/*
 * Implements SettingsAccess on an INI file by reading and parsing it on every call, through
 * ReadWholeFile and IniDocument, and writing it back through ReplaceFileContents. The free
 * functions make a SettingsFile on the default name for each call.
 */
#include "SettingsFile.h"

#include "FileIO.h"
#include "IniDocument.h"

namespace korvane::settings {
namespace {

IniDocument Load(const std::string& path)
{
    const auto bytes = ReadWholeFile(path);
    // A missing file reads as an empty document, so reads return the fallback and the first write
    // creates the file.
    return bytes ? IniDocument::Parse(*bytes) : IniDocument();
}

}  // namespace

std::string SettingsFile::ReadSetting(std::string_view section, std::string_view key, std::string_view fallback)
{
    // The fallback is used only when the section or key is absent; a stored empty value comes back
    // empty.
    const auto value = Load(path_).Value(section, key);
    return value ? *value : std::string(fallback);
}

void SettingsFile::WriteSetting(std::string_view section, std::string_view key, std::string_view value)
{
    // The file is loaded again right before the change, so the written text holds its latest
    // content plus this one value.
    IniDocument document = Load(path_);
    document.SetValue(section, key, value);
    ReplaceFileContents(path_, document.Serialize());
}

std::string ReadSetting(std::string_view section, std::string_view key, std::string_view fallback)
{
    return SettingsFile().ReadSetting(section, key, fallback);
}

void WriteSetting(std::string_view section, std::string_view key, std::string_view value)
{
    SettingsFile().WriteSetting(section, key, value);
}

}  // namespace korvane::settings
