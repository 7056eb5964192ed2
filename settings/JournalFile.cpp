/*
 * Keeps the journal as a text file with one JSON record per line. AppendToJournal adds a single
 * line at the end and puts it on disk. ReadJournal reads the whole file back and turns each
 * non-empty line into a record through RecordOfLine, counting the lines it rejects. Both report
 * failures as JournalError.
 */
#include "JournalFile.h"

#include "FileIO.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korvane {
namespace {

[[noreturn]] void Fail(const std::string& path, const char* action)
{
    // The message takes errno at the moment of the throw, so this is called straight after the
    // failing call.
    throw JournalError(std::string("Cannot ") + action + " the journal \"" + path + "\": " + std::strerror(errno));
}



}  // namespace

void AppendToJournal(const std::string& path, const JournalRecord& record)
{
    // O_APPEND puts every write at the current end, even when another process has appended since
    // the open; 0666 is narrowed by the umask.
    const int fd = open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        Fail(path, "write");
    struct Closer {
        int fd;
        ~Closer() { close(fd); }
    } closer{fd};
    std::string line = RecordJson(record) + "\n";
    // A last line cut short by a crash keeps its own line.
    struct stat info {};
    if (fstat(fd, &info) != 0)
        Fail(path, "write");
    // Example: a crash left "{\"number\": 1, \"ro" with no LF; the new line then starts with "\n",
    // so the cut line stays a line of its own and ReadJournal counts it as damaged instead of
    // merging it with the new record.
    if (info.st_size > 0) {
        char last = '\n';
        if (pread(fd, &last, 1, info.st_size - 1) != 1)
            Fail(path, "read");
        if (last != '\n')
            line.insert(0, 1, '\n');
    }
    // fsync before returning is what makes the record durable once the call succeeds.
    if (!settings::WriteAll(fd, line) || fsync(fd) != 0)
        Fail(path, "write");
}

JournalContents ReadJournal(const std::string& path)
{
    JournalContents contents;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        if (errno == ENOENT)
            return contents;
        Fail(path, "read");
    }
    std::string text;
    char buffer[65536];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, got);
    const bool failed = std::ferror(file);
    std::fclose(file);
    if (failed)
        Fail(path, "read");
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string_view line(text.data() + start, end - start);
        if (!line.empty()) {
            if (auto record = RecordOfLine(line)) {
                // Numbers count accepted records only: good, damaged, good gives records 1 and 2.
                record->number = static_cast<int>(contents.records.size()) + 1;
                contents.records.push_back(std::move(*record));
            } else {
                ++contents.damagedLines;
            }
        }
        // On the last line end equals the size, so start moves past it and the loop stops.
        start = end + 1;
    }
    return contents;
}

}  // namespace korvane
