/*
 * Starts and stops the outside peers the tests talk to. Python's http.server and an FTP script run
 * as child processes, and each reports its loopback port on its first line of output. There are
 * also plain sockets for a port that never answers and one with nothing listening, plus a wrapper
 * around the shell and the minisign tool to make keys and signatures. Server objects kill and reap
 * their child in the destructor, so each server lives as long as its object.
 */
#include "Peers.h"

#include <arpa/inet.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace korvane::test {
namespace {

// Binds a TCP socket to a free loopback port.
int BoundSocket(int& port)
{
    // SOCK_CLOEXEC keeps the socket from passing into the servers started with exec.
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The zeroed address leaves port 0, so bind picks a free port and getsockname reads back which
    // one.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The fd check comes first in the chain, so bind never runs on a failed socket.
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("no loopback port");
    port = ntohs(address.sin_port);
    return fd;
}

// Starts a program whose first line on standard output ends with its port.
pid_t StartWithPort(const std::string& command, const char* marker, int& port)
{
    // The child's standard output goes into this pipe so the parent can read the line that
    // announces the port.
    int out[2];
    if (pipe(out) != 0)
        throw std::runtime_error("pipe");
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        // "exec" makes the shell replace itself with the server, so pid is the server's own and
        // Stop's SIGTERM reaches it.
        execl("/bin/sh", "sh", "-c", ("exec " + command).c_str(), static_cast<char*>(nullptr));
        // Reached only if execl fails; 127 is the shell's code for a command that cannot run.
        _exit(127);
    }
    // The parent closes its copy of the write end; the child keeps its own.
    close(out[1]);
    FILE* banner = fdopen(out[0], "r");
    char line[512] = {};
    // fgets blocks until the server prints its first line. The number after the first occurrence
    // of marker is parsed as the port.
    const char* found = fgets(line, sizeof line, banner) ? std::strstr(line, marker) : nullptr;
    if (!found || std::sscanf(found + std::strlen(marker), "%d", &port) != 1)
        throw std::runtime_error("the server did not start: " + command);
    fclose(banner);
    return pid;
}

// Wraps text in single quotes for /bin/sh and turns each embedded quote into '\'' (close, escaped
// quote, reopen); it's becomes 'it'\''s'.
std::string Quote(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Ends a server started by StartWithPort.
void Stop(pid_t pid)
{
    // Skips the kill when no process id was stored.
    if (pid > 0) {
        kill(pid, SIGTERM);
        // waitpid reaps the server so no zombie is left between tests.
        waitpid(pid, nullptr, 0);
    }
}

}  // namespace

HttpServer::HttpServer(const std::string& folder)
{
    // It says "Serving HTTP on 127.0.0.1 port 43117 (http://127.0.0.1:43117/) ...".
    pid_ = StartWithPort("/usr/bin/python3 -u -m http.server 0 --bind 127.0.0.1 --directory " + Quote(folder)
                             + " 2>/dev/null",
                         "port ", port_);
}

HttpServer::~HttpServer()
{
    Stop(pid_);
}

SilentServer::SilentServer()
{
    socket_ = BoundSocket(port_);
    // Nothing calls accept, so the kernel completes queued connections, up to the backlog of 16,
    // and no data is ever sent back.
    listen(socket_, 16);
}

SilentServer::~SilentServer()
{
    close(socket_);
}

int ClosedPort()
{
    int port = 0;
    // The port was free when bound and, once the socket is closed, nothing listens on it.
    close(BoundSocket(port));
    return port;
}

FtpServer::FtpServer(const std::string& folder, const std::string& user, const std::string& password,
                     const std::string& options)
{
    // The script's folder comes from KORVANE_TEST_SUPPORT_DIR at compile time. options is left
    // unquoted so the shell splits it into separate arguments, as with "--cut-after 12000".
    pid_ = StartWithPort("/usr/bin/python3 " KORVANE_TEST_SUPPORT_DIR "/ftp_server.py " + Quote(folder) + " "
                             + Quote(user) + " " + Quote(password) + " " + options + " 2>/dev/null",
                         "PORT ", port_);
}

FtpServer::~FtpServer()
{
    Stop(pid_);
}

int Shell(const std::string& command)
{
    const int status = std::system(command.c_str());
    // A command ended by a signal gives -1 instead of an exit code.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

MinisignKey::MinisignKey(const std::string& folder, const std::string& name)
{
    const std::string pub = folder + "/" + name + ".pub";
    secretKeyPath = folder + "/" + name + ".key";
    // -G makes a key pair, -W stores the secret key without a password and -f overwrites an
    // existing key.
    if (Shell("minisign -G -W -f -p " + Quote(pub) + " -s " + Quote(secretKeyPath) + " >/dev/null 2>&1") != 0)
        throw std::runtime_error("minisign could not make a key");
    FILE* file = fopen(pub.c_str(), "r");
    char line[256] = {};
    fgets(line, sizeof line, file);  // the untrusted comment
    // The second line of the .pub file is the key itself.
    fgets(line, sizeof line, file);
    fclose(file);
    publicKey = line;
    // Strips LF and CR endings so the key can be written into settings as one value.
    while (!publicKey.empty() && (publicKey.back() == '\n' || publicKey.back() == '\r'))
        publicKey.pop_back();
}

void MinisignKey::Sign(const std::string& file, bool legacy) const
{
    // -l asks minisign for the legacy signature format.
    if (Shell("minisign -S " + std::string(legacy ? "-l " : "") + "-s " + Quote(secretKeyPath) + " -m " + Quote(file)
              + " >/dev/null 2>&1") != 0)
        throw std::runtime_error("minisign could not sign " + file);
}

}  // namespace korvane::test
