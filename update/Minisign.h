#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvane::update {

// A minisign public key: the key id and the Ed25519 key.
struct PublicKey {
    std::array<std::uint8_t, 8> keyId{};
    std::array<std::uint8_t, 32> key{};
};

// A minisign signature file.
struct Signature {
    bool prehashed = false;  // "ED": the BLAKE2b-512 hash of the file is signed
    std::array<std::uint8_t, 8> keyId{};
    std::array<std::uint8_t, 64> signature{};
    std::string trustedComment;
    std::array<std::uint8_t, 64> globalSignature{};
};

// The key from its base64 line ("RW..."), or from a whole public key file.
std::optional<PublicKey> ParsePublicKey(std::string_view text);

// The four lines of a .minisig file; nothing when they are not one.
std::optional<Signature> ParseSignature(std::string_view text);

enum class Verdict {
    Authentic,
    NoKey,             // no publisher key is configured, or it is not a key
    NoSignature,       // no .minisig beside the file
    DamagedSignature,  // a .minisig that is not one
    OtherKey,          // signed, but by another key
    Tampered,          // the file (or the trusted comment) is not what was signed
    Unreadable,        // the file itself cannot be read
};

// Verifies a file against its signature file (path + ".minisig") with the
// publisher's key; both signatures, the file's and the trusted comment's,
// must hold.
Verdict VerifyFile(const std::string& path, const std::string& publisherKey);

// In words, for a message and the command line.
const char* VerdictText(Verdict verdict);

}  // namespace korvane::update
