// The version document of the update server.

#include "core/Version.h"
#include "update/VersionCheck.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string body(reinterpret_cast<const char*>(data), size);
    try {
        // An UpdateError from the document reader ends this part; a version that is read is then
        // checked as a file-name component and compared.
        const std::string version = korvane::update::VersionFromDocument(body);
        korvane::update::IsFileNameComponent(version);
        korvane::update::IsNewerVersion(korvane::CurrentVersion, version);
    } catch (const korvane::update::UpdateError&) {
    }
    // The raw body also goes straight to the comparison and the host-port parser outside the try,
    // so any throw there ends the run.
    korvane::update::IsNewerVersion(body, korvane::CurrentVersion);
    korvane::update::ParseHostPort(body, 21);
    return 0;
}
