#pragma once

#include <optional>
#include <stdexcept>
#include <string>

namespace korvane::update {

// The operating system's credential store could not be reached or refused.
class CredentialError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where the FTP password comes from. The program reads it from the
// credential store; tests hand one in.
class PasswordSource {
public:
    virtual ~PasswordSource() = default;
    // The password of `account`, or nothing when none is stored.
    virtual std::optional<std::string> Password(const std::string& account) = 0;
};

// The store's entry for an FTP login: service "korvane", account user@host.
std::string FtpAccount(const std::string& user, const std::string& host);

// The credential store of the operating system (the Secret Service on
// Linux), through QtKeychain. Needs a Qt application object.
class CredentialStore : public PasswordSource {
public:
    std::optional<std::string> Password(const std::string& account) override;
    void Store(const std::string& account, const std::string& password);
};

}  // namespace korvane::update
