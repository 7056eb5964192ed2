#pragma once

#include <string>

namespace korvane::test {

// A fresh folder under the system's temporary folder, removed with its content.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// Makes a folder the current one for the life of the object.
class CurrentDir {
public:
    explicit CurrentDir(const std::string& path);
    ~CurrentDir();
    CurrentDir(const CurrentDir&) = delete;
    CurrentDir& operator=(const CurrentDir&) = delete;

private:
    std::string previous_;
};

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);
bool FileExists(const std::string& path);
// Entries of a folder other than "." and "..", sorted.
std::string ListFolder(const std::string& path);

}  // namespace korvane::test

namespace korvane::test {

// Another process holding a POSIX record lock on a file (the kind most
// editors take), for as long as the object lives.
class RecordLockHolder {
public:
    explicit RecordLockHolder(const std::string& path);
    ~RecordLockHolder();
    RecordLockHolder(const RecordLockHolder&) = delete;
    RecordLockHolder& operator=(const RecordLockHolder&) = delete;

private:
    int pid_ = -1;
};

// Runs `action` in a child process whose files may not grow beyond `bytes`,
// the way a full disk refuses a write; the child's exit status.
int RunWithFileSizeLimit(long bytes, int (*action)(void*), void* context);

}  // namespace korvane::test
