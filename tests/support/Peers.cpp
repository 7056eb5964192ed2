#include "Peers.h"

#include <arpa/inet.h>
#include <csignal>
#include <cstdio>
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
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("no loopback port");
    port = ntohs(address.sin_port);
    return fd;
}

}  // namespace

HttpServer::HttpServer(const std::string& folder)
{
    int out[2];
    if (pipe(out) != 0)
        throw std::runtime_error("pipe");
    pid_ = fork();
    if (pid_ == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        execl("/usr/bin/python3", "python3", "-u", "-m", "http.server", "0", "--bind", "127.0.0.1", "--directory",
              folder.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    // "Serving HTTP on 127.0.0.1 port 43117 (http://127.0.0.1:43117/) ..."
    FILE* banner = fdopen(out[0], "r");
    char line[512] = {};
    if (!fgets(line, sizeof line, banner) || std::sscanf(std::strstr(line, "port") ? std::strstr(line, "port") : "",
                                                         "port %d", &port_) != 1)
        throw std::runtime_error("http.server did not start");
    fclose(banner);  // the server's later lines go nowhere
}

HttpServer::~HttpServer()
{
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

SilentServer::SilentServer()
{
    socket_ = BoundSocket(port_);
    listen(socket_, 16);
}

SilentServer::~SilentServer()
{
    close(socket_);
}

int ClosedPort()
{
    int port = 0;
    close(BoundSocket(port));
    return port;
}

}  // namespace korvane::test
