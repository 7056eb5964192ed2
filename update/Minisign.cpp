/*
 * Checks minisign signatures with libsodium. VerifyFile first parses the configured public key and
 * reads the ".minisig" file beside the installer. It then checks that both name the same key id
 * and verifies the Ed25519 signature over the file, or over its BLAKE2b hash when the signature is
 * prehashed. Last, it verifies the global signature over the signature bytes and the trusted
 * comment. Each failed step returns its own Verdict, and VerdictText gives the English wording for
 * it.
 */
#include "Minisign.h"

#include <sodium.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace korvane::update {
namespace {

std::optional<std::vector<std::uint8_t>> Base64(std::string_view text)
{
    // Room for the decoded bytes: 56 characters give a 45-byte buffer for what decodes to 42. No
    // characters are to be ignored, so any character outside the alphabet makes decoding fail.
    std::vector<std::uint8_t> bytes(text.size() * 3 / 4 + 3);
    std::size_t length = 0;
    if (sodium_base642bin(bytes.data(), bytes.size(), text.data(), text.size(), nullptr, &length, nullptr,
                          sodium_base64_VARIANT_ORIGINAL) != 0)
        return std::nullopt;
    bytes.resize(length);
    return bytes;
}

std::string_view Trim(std::string_view text)
{
    // Strips line ends and blanks at the end, but only blanks at the start.
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    return text;
}

std::vector<std::string_view> Lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    // A final newline yields no empty last line: "a\nb\n" gives "a" and "b".
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);  // only the line end: a trusted comment keeps its blanks
        lines.push_back(line);
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

bool Started()
{
    // sodium_init runs once; a negative result means libsodium cannot be used.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// Reads a whole file in pieces; nothing when it cannot be read.
template <typename Consume>
bool ReadInPieces(const std::string& path, Consume&& consume)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Reads 64 KiB at a time. A read interrupted by a signal is retried; any other error gives
    // false.
    std::vector<unsigned char> buffer(1 << 16);
    bool ok = true;
    for (;;) {
        const ssize_t got = read(fd, buffer.data(), buffer.size());
        if (got < 0) {
            if (errno == EINTR)
                continue;
            ok = false;
            break;
        }
        if (got == 0)
            break;
        consume(buffer.data(), static_cast<std::size_t>(got));
    }
    close(fd);
    return ok;
}

}  // namespace

std::optional<PublicKey> ParsePublicKey(std::string_view text)
{
    // A whole key file: the key is its second line.
    const auto lines = Lines(text);
    // A bare key line is taken as it is; a key file is recognised by its first line.
    std::string_view line = Trim(text);
    if (lines.size() >= 2 && lines[0].starts_with("untrusted comment:"))
        line = Trim(lines[1]);
    const auto bytes = Base64(line);
    if (!bytes || bytes->size() != 42 || (*bytes)[0] != 'E' || (*bytes)[1] != 'd')
        return std::nullopt;
    PublicKey key;
    // The 42 bytes are 2 algorithm bytes, 8 bytes of key id and 32 bytes of key.
    std::memcpy(key.keyId.data(), bytes->data() + 2, 8);
    std::memcpy(key.key.data(), bytes->data() + 10, 32);
    return key;
}

std::optional<Signature> ParseSignature(std::string_view text)
{
    const auto lines = Lines(text);
    constexpr std::string_view kTrusted = "trusted comment: ";
    if (lines.size() < 4 || !lines[0].starts_with("untrusted comment:") || !lines[2].starts_with(kTrusted))
        return std::nullopt;
    const auto signature = Base64(lines[1]);
    const auto global = Base64(lines[3]);
    // The 74 bytes are 2 algorithm bytes, 8 bytes of key id and 64 bytes of signature.
    if (!signature || signature->size() != 74 || !global || global->size() != 64)
        return std::nullopt;
    Signature result;
    if ((*signature)[0] != 'E' || ((*signature)[1] != 'd' && (*signature)[1] != 'D'))
        return std::nullopt;
    // 'D' marks a signature over the file's hash instead of over the file itself.
    result.prehashed = (*signature)[1] == 'D';
    std::memcpy(result.keyId.data(), signature->data() + 2, 8);
    std::memcpy(result.signature.data(), signature->data() + 10, 64);
    result.trustedComment = std::string(lines[2].substr(kTrusted.size()));
    std::memcpy(result.globalSignature.data(), global->data(), 64);
    return result;
}

Verdict VerifyFile(const std::string& path, const std::string& publisherKey)
{
    // When libsodium cannot start, no verification is possible, and that is reported the same way
    // as a missing key.
    if (!Started())
        return Verdict::NoKey;
    const auto key = ParsePublicKey(publisherKey);
    if (!key)
        return Verdict::NoKey;
    if (access(path.c_str(), R_OK) != 0)
        return Verdict::Unreadable;

    std::string signatureText;
    constexpr std::size_t kMaxSignature = 64 * 1024;
    bool tooLong = false;
    // The reader keeps going after the cap but drops the data. An oversized file ends as
    // DamagedSignature; a missing or unreadable one ends as NoSignature.
    if (!ReadInPieces(path + ".minisig", [&](const unsigned char* data, std::size_t size) {
            if (signatureText.size() + size > kMaxSignature)
                tooLong = true;
            else
                signatureText.append(reinterpret_cast<const char*>(data), size);
        }))
        return Verdict::NoSignature;
    const auto signature = tooLong ? std::nullopt : ParseSignature(signatureText);
    if (!signature)
        return Verdict::DamagedSignature;
    // The key ids are compared before any signature check, so a file signed by another key is
    // reported as such rather than as tampered.
    if (signature->keyId != key->keyId)
        return Verdict::OtherKey;

    bool verified = false;
    // A prehashed file is hashed in pieces into a 64-byte BLAKE2b digest, so memory use stays
    // flat. Otherwise the whole file is held in memory.
    if (signature->prehashed) {
        crypto_generichash_state state;
        crypto_generichash_init(&state, nullptr, 0, crypto_generichash_BYTES_MAX);
        if (!ReadInPieces(path, [&](const unsigned char* data, std::size_t size) {
                crypto_generichash_update(&state, data, size);
            }))
            return Verdict::Unreadable;
        unsigned char hash[crypto_generichash_BYTES_MAX];
        crypto_generichash_final(&state, hash, sizeof hash);
        verified = crypto_sign_verify_detached(signature->signature.data(), hash, sizeof hash, key->key.data()) == 0;
    } else {
        std::vector<unsigned char> content;
        if (!ReadInPieces(path, [&](const unsigned char* data, std::size_t size) { content.insert(content.end(), data, data + size); }))
            return Verdict::Unreadable;
        verified = crypto_sign_verify_detached(signature->signature.data(), content.data(), content.size(), key->key.data()) == 0;
    }
    if (!verified)
        return Verdict::Tampered;

    // The global signature covers the file signature's 64 bytes followed by the trusted comment. A
    // changed comment therefore fails here even when the file itself checks out.
    std::vector<unsigned char> signedComment(signature->signature.begin(), signature->signature.end());
    signedComment.insert(signedComment.end(), signature->trustedComment.begin(), signature->trustedComment.end());
    if (crypto_sign_verify_detached(signature->globalSignature.data(), signedComment.data(), signedComment.size(),
                                    key->key.data()) != 0)
        return Verdict::Tampered;
    return Verdict::Authentic;
}

const char* VerdictText(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Authentic: return "authentic: signed by the publisher's key";
    case Verdict::NoKey: return "no publisher key is configured (PublisherKey)";
    case Verdict::NoSignature: return "no signature file (.minisig) beside the installer";
    case Verdict::DamagedSignature: return "the signature file is damaged";
    case Verdict::OtherKey: return "signed by another key than the publisher's";
    case Verdict::Tampered: return "the file is not the one that was signed";
    case Verdict::Unreadable: return "the installer cannot be read";
    }
    // Reached only for a value outside the enum.
    return "";
}

}  // namespace korvane::update
