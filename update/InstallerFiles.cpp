/*
 * Checks installer files on disk with POSIX calls. Also builds installer messages in French or
 * German, and in English for any other language code.
 */
#include "InstallerFiles.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korvane::update {

bool IsFileInUse(const std::string& path)
{
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0)
        return false;
    // A file that cannot be opened for reading and writing, for instance for lack of permission or
    // because it is a folder, counts as in use. O_NONBLOCK keeps a FIFO from blocking the open.
    const int fd = open(path.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return true;
    bool inUse = false;
    // Fails when another holder has a flock on the file.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        inUse = true;
    } else {
        // The zeroed start and length cover the whole file.
        struct flock region {};
        region.l_type = F_WRLCK;
        region.l_whence = SEEK_SET;
        // Asks, without taking it, whether anyone holds a record lock of either kind.
        inUse = fcntl(fd, F_OFD_GETLK, &region) != 0 || region.l_type != F_UNLCK;
        // Releases the probe lock taken above before the descriptor is closed.
        flock(fd, LOCK_UN);
    }
    close(fd);
    return inUse;
}

bool FileHasContent(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0;
}

std::string ChooseAnotherDirectoryMessage(const std::string& langCode)
{
    if (langCode == "fr")
        return "Choisissez un autre r\xC3\xA9pertoire";
    if (langCode == "de")
        return "W\xC3\xA4hlen Sie ein anderes Verzeichnis";
    return "Choose another directory";
}

std::string InstallerExitMessage(const std::string& langCode, int status)
{
    if (langCode == "de")
        return "Fehler beim Ausf\xC3\xBChren des Installationsprogramms, Exit-Code : " + std::to_string(status);
    if (langCode == "fr")
        return "Erreur lors de l'ex\xC3\xA9" "cution de l'installateur, code de sortie : " + std::to_string(status);
    return "Error running installer, exit code :" + std::to_string(status);
}

}  // namespace korvane::update
