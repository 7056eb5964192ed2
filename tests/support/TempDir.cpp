/*
 * Test helpers for files and processes. TempDir makes a fresh folder and deletes it with its
 * content, even when files inside were made read-only. CurrentDir switches the working folder for
 * one scope. Plain read, write and list helpers work on raw bytes. RecordLockHolder and
 * RunWithFileSizeLimit each fork a child process: one to hold a lock this process could not hold
 * against itself, the other to fail writes the way a full disk does.
 */
#include "TempDir.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace korvane::test {

TempDir::TempDir()
{
    // mkdtemp replaces the XXXXXX in place, so the string becomes the created folder's path.
    std::string pattern = (fs::temp_directory_path() / "korvane-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    path_ = pattern;
}

TempDir::~TempDir()
{
    std::error_code ignored;
    // Give back write rights first, so that read-only fixtures can go.
    for (const auto& entry : fs::recursive_directory_iterator(path_, ignored))
        fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
}

// The previous folder is saved before the switch so the destructor can return to it.
CurrentDir::CurrentDir(const std::string& path) : previous_(fs::current_path().string())
{
    fs::current_path(path);
}

CurrentDir::~CurrentDir()
{
    std::error_code ignored;
    // Errors are ignored, so a previous folder that has gone does not throw from the destructor.
    fs::current_path(previous_, ignored);
}

std::string ReadFile(const std::string& path)
{
    // Binary mode keeps CR bytes. A file that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    // Truncates and writes the bytes unchanged, so CRLF and LF content stay as given.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

bool FileExists(const std::string& path)
{
    return fs::exists(path);
}

std::string ListFolder(const std::string& path)
{
    // A std::set sorts the names by byte value; dot names come before capitals, as in ".a.bak
    // Korvaneconfig.ini".
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(path))
        names.insert(entry.path().filename().string());
    std::string out;
    for (const auto& name : names)
        out += (out.empty() ? "" : " ") + name;
    return out;
}

}  // namespace korvane::test

namespace korvane::test {

RecordLockHolder::RecordLockHolder(const std::string& path)
{
    int ready[2];
    if (pipe(ready) != 0)
        throw std::runtime_error("pipe");
    // POSIX record locks do not conflict inside their own process, so a child takes the lock.
    pid_ = fork();
    if (pid_ == 0) {
        const int fd = open(path.c_str(), O_RDWR);
        // A zeroed l_start and l_len with SEEK_SET cover the whole file.
        struct flock region {};
        region.l_type = F_WRLCK;
        region.l_whence = SEEK_SET;
        fcntl(fd, F_SETLK, &region);
        char done = 1;
        // One byte on the pipe tells the parent that the lock call has been made.
        if (write(ready[1], &done, 1) != 1)
            _exit(1);
        // The child waits here, holding the lock, until the destructor kills it.
        pause();
        _exit(0);
    }
    char got = 0;
    // The constructor does not return until the child has signalled.
    const bool locked = read(ready[0], &got, 1) == 1;
    close(ready[0]);
    close(ready[1]);
    if (!locked)
        throw std::runtime_error("the lock holder did not start");
}

RecordLockHolder::~RecordLockHolder()
{
    // SIGKILL ends the child, and the lock is released with its process.
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
}

int RunWithFileSizeLimit(long bytes, int (*action)(void*), void* context)
{
    const pid_t child = fork();
    if (child == 0) {
        // With SIGXFSZ ignored, a write past the limit fails with EFBIG ("File too large") instead
        // of killing the child.
        signal(SIGXFSZ, SIG_IGN);
        // Soft and hard limits are both set to bytes.
        const rlimit limit{static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
        setrlimit(RLIMIT_FSIZE, &limit);
        // The action's return value becomes the exit status the parent reads.
        _exit(action(context));
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child killed by a signal gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace korvane::test
