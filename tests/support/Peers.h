#pragma once

#include <string>
#include <sys/types.h>

namespace korvane::test {

// Python's http.server serving a folder on a free loopback port, for as long
// as the object lives.
class HttpServer {
public:
    explicit HttpServer(const std::string& folder);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    int Port() const { return port_; }
    std::string Host() const { return "127.0.0.1:" + std::to_string(port_); }

private:
    pid_t pid_ = -1;
    int port_ = 0;
};

// A loopback port that accepts connections and never answers.
class SilentServer {
public:
    SilentServer();
    ~SilentServer();
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;
    int Port() const { return port_; }

private:
    int socket_ = -1;
    int port_ = 0;
};

// A loopback port with nothing listening on it.
int ClosedPort();

// The FTP server of tests/support/ftp_server.py (pyftpdlib) serving a folder
// to one user, with the script's options.
class FtpServer {
public:
    FtpServer(const std::string& folder, const std::string& user, const std::string& password,
              const std::string& options = "");
    ~FtpServer();
    FtpServer(const FtpServer&) = delete;
    FtpServer& operator=(const FtpServer&) = delete;
    std::string Host() const { return "127.0.0.1:" + std::to_string(port_); }

private:
    pid_t pid_ = -1;
    int port_ = 0;
};

// Runs a shell command; its exit status.
int Shell(const std::string& command);

// A minisign key pair made for the test in `folder`: key.pub and key.key.
struct MinisignKey {
    explicit MinisignKey(const std::string& folder, const std::string& name = "key");
    // Signs a file into file + ".minisig"; `legacy` for the old format.
    void Sign(const std::string& file, bool legacy = false) const;
    std::string publicKey;  // the base64 line
    std::string secretKeyPath;
};

}  // namespace korvane::test
