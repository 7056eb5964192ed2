// The settings file reader and writer: whatever the bytes, a parsed file
// writes back to a text that reads the same, and a value set reads back.

#include "settings/IniDocument.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using korvane::settings::IniDocument;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    IniDocument document = IniDocument::Parse(bytes);
    const std::string written = document.Serialize();
    if (IniDocument::Parse(written).Serialize() != written)
        std::abort();  // a second round trip changes nothing
    document.SetValue("Missing", "EET", "10:12:15.462");
    const auto reread = IniDocument::Parse(document.Serialize()).Value("missing", "eet");
    if (!reread || *reread != "10:12:15.462")
        std::abort();
    return 0;
}
