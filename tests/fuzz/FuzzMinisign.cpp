// The minisign public key and signature parsers.

#include "update/Minisign.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    korvane::update::ParsePublicKey(text);
    korvane::update::ParseSignature(text);
    return 0;
}
