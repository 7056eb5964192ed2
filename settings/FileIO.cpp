#include "FileIO.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace korvane::settings {
namespace {

using Action = SettingsError::Action;

[[noreturn]] void Fail(Action action, const std::string& path, const std::string& reason)
{
    throw SettingsError(action, AbsolutePath(path), reason);
}

[[noreturn]] void FailWithErrno(Action action, const std::string& path, int error)
{
    Fail(action, path, std::strerror(error));
}

// A file made from a mkstemp template; removed again unless Keep() is called.
class TemporaryFile {
public:
    TemporaryFile() = default;
    ~TemporaryFile() { Discard(); }

    // Makes a new file from the template, discarding any earlier one.
    void Create(std::string pathTemplate)
    {
        Discard();
        path_ = std::move(pathTemplate);
        fd_ = mkostemp(path_.data(), O_CLOEXEC);
        created_ = fd_ >= 0;
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    bool Created() const { return created_; }
    int Fd() const { return fd_; }
    const std::string& Path() const { return path_; }
    int Close()
    {
        if (fd_ < 0)
            return 0;
        const int result = close(fd_);
        fd_ = -1;
        return result;
    }
    void Keep() { kept_ = true; }

private:
    void Discard()
    {
        Close();
        if (created_ && !kept_)
            unlink(path_.c_str());
        created_ = false;
    }

    std::string path_;
    int fd_ = -1;
    bool created_ = false;
    bool kept_ = false;
};

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};


// Another program's lock, of either kind Linux offers, refuses the write.
bool LockedByAnother(int fd)
{
    if (flock(fd, LOCK_EX | LOCK_NB) != 0)
        return errno == EWOULDBLOCK;
    struct flock region {};
    region.l_type = F_WRLCK;
    region.l_whence = SEEK_SET;
    if (fcntl(fd, F_OFD_SETLK, &region) != 0)
        return errno == EAGAIN || errno == EACCES;
    return false;
}

std::string FolderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The temporary files of a write are named "." + file name + "." + six
// characters, as mkstemp completes them.
constexpr std::size_t kTemporarySuffixLength = 6;

std::string TemporaryPrefix(const std::string& target)
{
    std::string prefix(1, '.');
    return prefix.append(NameOf(target)).append(1, '.');
}

bool IsTemporaryName(std::string_view name, std::string_view prefix)
{
    if (name.size() != prefix.size() + kTemporarySuffixLength || !name.starts_with(prefix))
        return false;
    for (char c : name.substr(prefix.size()))
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

// A writer holds an exclusive flock on its temporary file from creation to
// rename, and the kernel drops it when the writer dies. So a temporary file
// whose lock can be taken is left over from an interrupted write, and one
// whose lock is held belongs to a write under way in another instance.
void RemoveStaleTemporaries(const std::string& target)
{
    const std::string folder = FolderOf(target);
    const std::string prefix = TemporaryPrefix(target);
    DIR* listing = opendir(folder.c_str());
    if (!listing)
        return;
    while (const dirent* entry = readdir(listing)) {
        if (!IsTemporaryName(entry->d_name, prefix))
            continue;
        const std::string path = folder + "/" + entry->d_name;
        const Descriptor file(open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
        if (file.Get() < 0 || flock(file.Get(), LOCK_EX | LOCK_NB) != 0)
            continue;
        // Only the file we locked: the name may have been taken over meanwhile.
        struct stat opened {}, named {};
        if (fstat(file.Get(), &opened) == 0 && S_ISREG(opened.st_mode) && lstat(path.c_str(), &named) == 0
            && opened.st_dev == named.st_dev && opened.st_ino == named.st_ino)
            unlink(path.c_str());
    }
    closedir(listing);
}

// Creates the temporary file of a write and locks it (see above). A cleaner
// in another instance may remove the file between its creation and the
// lock; then a new one is made.
bool CreateLockedTemporary(TemporaryFile& temporary, const std::string& target)
{
    for (int attempt = 0; attempt < 8; ++attempt) {
        temporary.Create(FolderOf(target) + "/" + TemporaryPrefix(target) + "XXXXXX");
        if (!temporary.Created())
            return false;
        struct stat opened {}, named {};
        if (flock(temporary.Fd(), LOCK_EX) == 0 && fstat(temporary.Fd(), &opened) == 0
            && lstat(temporary.Path().c_str(), &named) == 0 && opened.st_dev == named.st_dev
            && opened.st_ino == named.st_ino)
            return true;
    }
    errno = EAGAIN;
    return false;
}

mode_t DefaultFileMode()
{
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

}  // namespace

SettingsError::SettingsError(Action action, std::string path, std::string reason)
    : std::runtime_error(std::string("Cannot ") + (action == Action::Read ? "read" : "write") + " the settings file \""
                         + path + "\": " + reason),
      action_(action), path_(std::move(path)), reason_(std::move(reason))
{
}

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

std::string AbsolutePath(const std::string& path)
{
    if (!path.empty() && path.front() == '/')
        return path;
    char folder[PATH_MAX];
    if (!getcwd(folder, sizeof folder))
        return path;
    return std::string(folder) + "/" + path;
}

std::optional<std::string> ReadWholeFile(const std::string& path)
{
    const Descriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0) {
        if (errno == ENOENT)
            return std::nullopt;
        FailWithErrno(Action::Read, path, errno);
    }
    std::string content;
    char buffer[65536];
    for (;;) {
        const ssize_t got = read(file.Get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            FailWithErrno(Action::Read, path, errno);
        }
        if (got == 0)
            break;
        content.append(buffer, static_cast<std::size_t>(got));
    }
    return content;
}

void ReplaceFileContents(const std::string& path, std::string_view bytes)
{
    // Write beside the file a link points to, so the link stays a link.
    std::string target = path;
    struct stat info {};
    if (lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        if (char* resolved = realpath(path.c_str(), nullptr)) {
            target = resolved;
            std::free(resolved);
        }
    }

    const bool exists = stat(target.c_str(), &info) == 0;
    if (!exists && errno != ENOENT)
        FailWithErrno(Action::Write, path, errno);
    if (exists && S_ISDIR(info.st_mode))
        Fail(Action::Write, path, kFolderReason);
    // Root may write anything, so the permission bits are read as well.
    if (exists && ((info.st_mode & 0222) == 0 || access(target.c_str(), W_OK) != 0))
        Fail(Action::Write, path, kReadOnlyReason);

    // Held until the new file is in place, so that two writers do not interleave.
    const Descriptor lock(exists ? open(target.c_str(), O_RDWR | O_CLOEXEC) : -1);
    if (exists) {
        if (lock.Get() < 0)
            FailWithErrno(Action::Write, path, errno);
        if (LockedByAnother(lock.Get()))
            Fail(Action::Write, path, kLockedReason);
    }

    RemoveStaleTemporaries(target);
    TemporaryFile temporary;
    if (!CreateLockedTemporary(temporary, target))
        FailWithErrno(Action::Write, path, errno);
    if (!WriteAll(temporary.Fd(), bytes))
        FailWithErrno(Action::Write, path, errno);
    if (fchmod(temporary.Fd(), exists ? (info.st_mode & 07777) : DefaultFileMode()) != 0)
        FailWithErrno(Action::Write, path, errno);
    if (exists && (info.st_uid != geteuid() || info.st_gid != getegid())) {
        // Keep the owner where we may; a new owner is no reason to fail the write.
        if (fchown(temporary.Fd(), info.st_uid, info.st_gid) != 0) {
        }
    }
    if (fsync(temporary.Fd()) != 0)
        FailWithErrno(Action::Write, path, errno);
    if (temporary.Close() != 0)
        FailWithErrno(Action::Write, path, errno);
    if (rename(temporary.Path().c_str(), target.c_str()) != 0)
        FailWithErrno(Action::Write, path, errno);
    temporary.Keep();

    // Make the rename itself durable; the data is already safe either way.
    const Descriptor folder(open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Get() >= 0)
        fsync(folder.Get());
}

}  // namespace korvane::settings
