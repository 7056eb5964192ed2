/*
 * Tests the settings file through the free ReadSetting and WriteSetting, which work on
 * Korvaneconfig.ini in the current folder, and through a SettingsFile object for other paths. Each
 * test runs in a fresh temporary folder made current by the fixture. Every read goes back to the
 * disk. Every write rewrites the whole file through a temporary file named after it, keeping
 * comments, case, mode and links. The failure cases cover a read-only file, locks held by others,
 * a full disk, a missing folder and a writer killed mid-write. In each one the old file must stay
 * whole and no stray temporary file may remain.
 */
#include "settings/FileIO.h"
#include "settings/SettingsFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace korvane::settings;
using namespace korvane::test;

namespace {

class SettingsFileTest : public testing::Test {
protected:
    TempDir dir;
    // Declared after dir so the folder exists before it becomes current. Destroyed before dir, so
    // the old current folder is restored before the folder is removed.
    CurrentDir here{dir.Path()};
    const std::string path = dir.File("Korvaneconfig.ini");
    const std::string original = "[Parametres]\r\nMT_accuracy=1/100\r\n";

    // Expects the write to fail with a message naming the file and `reason`,
    // and the file and its folder to be exactly as they were.
    void ExpectRefused(const std::string& reason)
    {
        try {
            WriteSetting("Parametres", "MT_accuracy", "1/1000");
            // ADD_FAILURE lets the file and folder checks below still run.
            ADD_FAILURE() << "the write was not refused";
        } catch (const SettingsError& error) {
            // The message must name the full path of the file as well as the reason.
            EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find(reason), std::string::npos) << error.what();
        }
        EXPECT_EQ(ReadFile(path), original);
        EXPECT_EQ(ListFolder(dir.Path()), "Korvaneconfig.ini");
    }
};

}  // namespace

TEST_F(SettingsFileTest, MissingFileGivesDefaultsAndReadingCreatesNothing)
{
    // With no file, each read returns the default passed in.
    EXPECT_EQ(ReadSetting("Parametres", "MT_accuracy", "1/1000"), "1/1000");
    EXPECT_EQ(ReadSetting("Parametres", "Language", "English"), "English");
    EXPECT_EQ(ReadSetting("Bib", "Bib1", ""), "");
    // Reading a missing file does not create it.
    EXPECT_FALSE(FileExists(path));
}

TEST_F(SettingsFileTest, WriteCreatesTheFileInTheCurrentFolderAndEveryAccessRereadsIt)
{
    WriteSetting("Missing", "Bib", "42");
    // A write to a missing file creates it with the section header and CRLF line ends.
    EXPECT_EQ(ReadFile(path), "[Missing]\r\nBib=42\r\n");
    // Changed behind the program's back: the next read sees it.
    WriteFile(path, "[Missing]\nBib=43\n");
    // Lower-case names still find "[Missing]" and "Bib", so lookups ignore case.
    EXPECT_EQ(ReadSetting("missing", "bib", ""), "43");
    WriteSetting("Missing", "HandTime", "10:12:15.47");
    // The rewrite keeps 43, so it starts from the file on disk. The LF line ends from the outside
    // edit come back as CRLF.
    EXPECT_EQ(ReadFile(path), "[Missing]\r\nBib=43\r\nHandTime=10:12:15.47\r\n");
    EXPECT_EQ(ListFolder(dir.Path()), "Korvaneconfig.ini") << "no temporary file is left behind";
}

TEST_F(SettingsFileTest, CommentsAndEntriesSurviveManyWrites)
{
    WriteFile(path, "[Calculs]\r\n; checked by the jury\r\nsumDeltas=1\r\n\r\n[InstalExe]\r\nPath=x\r\n");
    for (int i = 0; i < 5; ++i) {
        // "Sumdeltas" and "InstalEXE" differ in case from the file's names, yet each write
        // replaces the existing entry rather than adding one.
        WriteSetting("Calculs", "Sumdeltas", std::to_string(i));
        WriteSetting("InstalEXE", "Path", std::string("y").append(std::to_string(i)));
    }
    // After five rounds only the last values, 4 and y4, remain. The comment and the blank line are
    // still where they were.
    EXPECT_EQ(ReadFile(path), "[Calculs]\r\n; checked by the jury\r\nsumDeltas=4\r\n\r\n[InstalExe]\r\nPath=y4\r\n");
}

TEST_F(SettingsFileTest, KeepsModeAndWritesThroughALink)
{
    WriteFile(dir.File("real.ini"), original);
    chmod(dir.File("real.ini").c_str(), 0640);
    // The settings path becomes a link to real.ini, which has mode 0640.
    ASSERT_EQ(symlink("real.ini", path.c_str()), 0);
    WriteSetting("Parametres", "MT_accuracy", "1/1000");

    struct stat info {};
    // lstat looks at the link itself: it must still be a link, not a regular file put in its
    // place.
    ASSERT_EQ(lstat(path.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    ASSERT_EQ(stat(dir.File("real.ini").c_str(), &info), 0);
    // The mask 07777 drops the file-type bits, so only the permission bits are compared.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(ReadFile(dir.File("real.ini")), "[Parametres]\r\nMT_accuracy=1/1000\r\n");
}

TEST_F(SettingsFileTest, ReadOnlyFileIsRefusedAndKept)
{
    WriteFile(path, original);
    // With write permission removed, the write must fail with "read-only" in its message.
    chmod(path.c_str(), 0444);
    ExpectRefused("read-only");
}

TEST_F(SettingsFileTest, FileLockedByAnotherProgramIsRefusedAndKept)
{
    WriteFile(path, original);
    {
        // flock locks belong to an open file description, so a lock taken here conflicts with the
        // writer in this same process.
        const int holder = open(path.c_str(), O_RDONLY);
        ASSERT_EQ(flock(holder, LOCK_EX), 0);
        ExpectRefused("locked by another program");
        close(holder);
    }
    {
        // A record lock held by another process, the kind most editors take.
        const RecordLockHolder editor(path);
        ExpectRefused("locked by another program");
    }

    // Once both locks are released, the same write goes through.
    WriteSetting("Parametres", "MT_accuracy", "1/1000");
    EXPECT_EQ(ReadSetting("Parametres", "MT_accuracy", ""), "1/1000") << "writable again once released";
}

TEST_F(SettingsFileTest, FullDiskLeavesTheOldFileWhole)
{
    WriteFile(path, original);
    // The child may not grow any file past 16 bytes. The 33-byte file is already larger, but the
    // new 4096-byte value cannot be written. The child exits 0 when the error names "File too
    // large", 2 for any other error and 1 when no error came.
    const int status = RunWithFileSizeLimit(16, [](void*) {
        try {
            WriteSetting("Parametres", "MT_accuracy", std::string(4096, '9'));
        } catch (const SettingsError& error) {
            return std::string(error.what()).find("File too large") != std::string::npos ? 0 : 2;
        }
        return 1;
    }, nullptr);
    EXPECT_EQ(status, 0);
    // The original file is untouched, so the failed write never reached it.
    EXPECT_EQ(ReadFile(path), original);
    // No temporary file is left after the failure.
    EXPECT_EQ(ListFolder(dir.Path()), "Korvaneconfig.ini");
}

TEST_F(SettingsFileTest, UnreadableFileAndMissingFolderRaiseNamedErrors)
{
    // A folder in place of the settings file makes both reading and writing throw rather than fall
    // back to defaults.
    mkdir(path.c_str(), 0755);
    EXPECT_THROW(ReadSetting("Parametres", "Language", "English"), SettingsError);
    EXPECT_THROW(WriteSetting("Parametres", "Language", "English"), SettingsError);

    SettingsFile elsewhere(dir.File("no-such-folder/Korvaneconfig.ini"));
    // A missing folder reads like a missing file and gives the default.
    EXPECT_EQ(elsewhere.ReadSetting("Parametres", "Language", "English"), "English");
    try {
        elsewhere.WriteSetting("Parametres", "Language", "English");
        ADD_FAILURE() << "no error";
    } catch (const SettingsError& error) {
        // The write error names the path and the system's reason for the failure.
        EXPECT_NE(std::string(error.what()).find("no-such-folder/Korvaneconfig.ini"), std::string::npos);
        EXPECT_NE(std::string(error.what()).find("No such file or directory"), std::string::npos);
    }
}

TEST_F(SettingsFileTest, WriteRemovesWhatAKilledWriterLeftButNotAWriteUnderWay)
{
    WriteFile(path, original);
    // Temporary files of the writer are named as a dot, the settings file name and a further
    // dot-separated part; this spots any left in the folder.
    const auto leftovers = [&] { return ListFolder(dir.Path()).find(".Korvaneconfig.ini.") != std::string::npos; };
    // A writer killed with SIGKILL while it writes leaves its temporary file.
    const std::string large(8 << 20, '7');
    // Stops as soon as a killed child has left a temporary file, after at most 50 tries.
    for (int attempt = 0; attempt < 50 && !leftovers(); ++attempt) {
        const pid_t child = fork();
        if (child == 0) {
            for (;;)
                WriteSetting("Missing", "EET", large);
        }
        // Polls every 200 µs and kills the child only while a temporary file is there.
        while (!leftovers())
            usleep(200);
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    ASSERT_TRUE(leftovers()) << "no write was caught in the middle";

    // Another instance's write under way holds its lock; a file of another
    // naming is none of ours.
    const std::string underWay = dir.File(".Korvaneconfig.ini.Ab12Cd");
    // A name of another form must never be removed, locked or not.
    const std::string foreign = dir.File(".Korvaneconfig.ini.bak");
    WriteFile(underWay, "partial");
    WriteFile(foreign, "backup");
    const int holder = open(underWay.c_str(), O_RDWR);
    ASSERT_EQ(flock(holder, LOCK_EX), 0);

    // This write removes the unlocked file left by the killed child but keeps the locked one and
    // the .bak file.
    WriteSetting("Parametres", "MT_accuracy", "1/1000");
    close(holder);
    // Names starting with '.' sort before "K", which gives this order.
    EXPECT_EQ(ListFolder(dir.Path()), ".Korvaneconfig.ini.Ab12Cd .Korvaneconfig.ini.bak Korvaneconfig.ini");
    EXPECT_EQ(ReadSetting("Parametres", "MT_accuracy", ""), "1/1000");
    const std::string eet = ReadSetting("Missing", "EET", "");
    // The killed children either finished a whole write or none, so EET is empty or the full 8 MiB
    // value.
    EXPECT_TRUE(eet.empty() || eet == large) << "the file is never half written";

    // Once that writer is gone, its file goes with the next write.
    WriteSetting("Parametres", "MT_accuracy", "1/100");
    EXPECT_EQ(ListFolder(dir.Path()), ".Korvaneconfig.ini.bak Korvaneconfig.ini");
}
