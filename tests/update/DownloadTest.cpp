/*
 * Tests the update download pieces against helper peers: an FTP client logging in, sizing and
 * retrieving files from a test FTP server (plain, refusing SIZE, cutting transfers short, or
 * speaking TLS), minisign verification of installer files, detection of installers held by a lock,
 * and the translated hand-off messages. The Ftp fixture writes a 20000-byte installer and an empty
 * file into a temporary folder, which each test serves through its own FtpServer. Its Login helper
 * builds plain-FTP credentials aimed at that server. Servers are built inside nested blocks so
 * that each one's lifetime ends before the next starts.
 */
#include "support/Peers.h"
#include "support/TempDir.h"
#include "update/FtpClient.h"
#include "update/InstallerFiles.h"
#include "update/Minisign.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace korvane;
using namespace korvane::update;
using korvane::test::ReadFile;
using korvane::test::Shell;
using korvane::test::WriteFile;

namespace {

std::string RandomBytes(std::size_t size)
{
    // Seeded with the size, so the same size yields the same bytes on every run: the installer is
    // reproducible yet still arbitrary binary data.
    std::mt19937 generator(static_cast<unsigned>(size));
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(generator());
    return bytes;
}

class Ftp : public testing::Test {
protected:
    Ftp()
    {
        // The body runs after the members are initialized, and both root and installer precede it,
        // so the 20000 bytes are ready to write.
        WriteFile(root.File("Korvane_install_1.4.0.exe"), installer);
        WriteFile(root.File("empty.exe"), "");
    }
    FtpLogin Login(const test::FtpServer& server, const std::string& password = "s3cret")
    {
        FtpLogin login;
        // Dereferenced without a check: the test server's host text is expected to parse, and 21
        // is used only if it carries no port.
        login.server = *ParseHostPort(server.Host(), 21);
        login.user = "timing";
        login.password = password;
        login.tls = FtpTls::None;
        login.timeout = std::chrono::milliseconds(20000);
        return login;
    }

    test::TempDir root;
    const std::string installer = RandomBytes(20000);
};

}  // namespace

TEST_F(Ftp, LogsInSizesAndRetrievesTheWholeFile)
{
    test::FtpServer server(root.Path(), "timing", "s3cret");
    FtpClient client(Login(server));
    ASSERT_TRUE(client.LogIn()) << client.Error();
    EXPECT_EQ(client.Size("/Korvane_install_1.4.0.exe"), 20000);
    std::string content;
    // The third argument is the expected size, here the 20000 bytes the fixture wrote.
    ASSERT_TRUE(client.Retrieve("/Korvane_install_1.4.0.exe", content, 20000)) << client.Error();
    EXPECT_TRUE(content == installer);
    // An empty file sizes as 0, which is distinct from the -1 that a refused SIZE gives below.
    EXPECT_EQ(client.Size("/empty.exe"), 0);
    // A missing remote file, such as an absent signature, makes Retrieve return false.
    EXPECT_FALSE(client.Retrieve("/absent.exe.minisig", content));
    client.LogOut();
}

TEST_F(Ftp, RefusalsAndBrokenTransfersAreFailures)
{
    {
        test::FtpServer server(root.Path(), "timing", "s3cret");
        FtpClient client(Login(server, "wrong"));
        EXPECT_FALSE(client.LogIn());
        EXPECT_NE(client.Error().find("Login denied"), std::string::npos) << client.Error();
        EXPECT_EQ(client.Error().find("wrong"), std::string::npos) << "the password is never in a message";
    }
    {
        test::FtpServer server(root.Path(), "timing", "s3cret", "--refuse-size");
        FtpClient client(Login(server));
        ASSERT_TRUE(client.LogIn());
        // With the server refusing SIZE, the client reports -1 and the session stays logged in.
        EXPECT_EQ(client.Size("/Korvane_install_1.4.0.exe"), -1);
    }
    {
        test::FtpServer server(root.Path(), "timing", "s3cret", "--cut-after 12000");
        FtpClient client(Login(server));
        ASSERT_TRUE(client.LogIn());
        const long long size = client.Size("/Korvane_install_1.4.0.exe");
        EXPECT_EQ(size, 20000);
        std::string content;
        // Size still reports 20000, so the 12000 bytes actually sent fall short of the expected
        // size and the retrieval fails.
        EXPECT_FALSE(client.Retrieve("/Korvane_install_1.4.0.exe", content, size)) << "cut after 12000 bytes";
    }
    {
        FtpLogin login;
        // Nothing listens on this port, so the connection itself fails before any login.
        login.server = {"127.0.0.1", test::ClosedPort()};
        FtpClient client(login);
        EXPECT_FALSE(client.LogIn());
    }
}

TEST_F(Ftp, TlsIsUsedWhenOfferedAndAlwaysVerified)
{
    test::TempDir pki;
    const auto file = [&](const char* name) { return pki.File(name); };
    ASSERT_EQ(Shell("cd '" + pki.Path() + "' && "
                    "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=Test-CA -keyout ca.key -out ca.pem "
                    "-addext basicConstraints=critical,CA:TRUE >/dev/null 2>&1 && "
                    "openssl req -newkey rsa:2048 -nodes -subj /CN=127.0.0.1 -keyout server.key -out server.csr "
                    ">/dev/null 2>&1 && "
                    "printf 'subjectAltName=IP:127.0.0.1\\n' > san.ext && "
                    "openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial -days 2 "
                    "-extfile san.ext -out server.pem >/dev/null 2>&1"),
              0);
    test::FtpServer tlsServer(root.Path(), "timing", "s3cret", "--tls '" + file("server.pem") + "' '" + file("server.key") + "'");
    // The log-in runs over TLS once the chain is trusted (the test server's
    // TLS data connections cannot be used: it resets them, for any client).
    for (const FtpTls mode : {FtpTls::Required, FtpTls::Optional}) {
        FtpLogin login = Login(tlsServer);
        login.tls = mode;
        // Trusting ca.pem is what lets the server's chain verify in both modes.
        login.caFile = file("ca.pem");
        FtpClient client(login);
        EXPECT_TRUE(client.LogIn()) << client.Error();
    }
    // A certificate no trusted CA vouches for is refused, even when TLS is only optional.
    FtpLogin untrusted = Login(tlsServer);
    // No caFile is given here, so nothing vouches for the server's certificate.
    untrusted.tls = FtpTls::Optional;
    FtpClient refused(untrusted);
    EXPECT_FALSE(refused.LogIn());

    // TLS required from a server that offers none: no transfer.
    test::FtpServer plain(root.Path(), "timing", "s3cret");
    FtpLogin required = Login(plain);
    required.tls = FtpTls::Required;
    FtpClient client(required);
    EXPECT_FALSE(client.LogIn());
}

TEST(Minisign, OnlyTheIntactFileSignedByThePublisherIsAuthentic)
{
    test::TempDir dir;
    const test::MinisignKey publisher(dir.Path(), "publisher");
    const test::MinisignKey stranger(dir.Path(), "stranger");
    const auto installer = [&](const char* name) {
        WriteFile(dir.File(name), "#!/bin/sh\nexit 0\n");
        return dir.File(name);
    };
    // Each case pairs a file with the verdict VerifyFile must give against the publisher's public
    // key.
    struct Case { std::string path; Verdict verdict; };
    std::vector<Case> cases;

    const std::string good = installer("good.sh");
    publisher.Sign(good);
    cases.push_back({good, Verdict::Authentic});
    const std::string legacy = installer("legacy.sh");
    // Signed with the second argument set, and still expected to verify as authentic.
    publisher.Sign(legacy, true);
    cases.push_back({legacy, Verdict::Authentic});
    const std::string tampered = installer("tampered.sh");
    publisher.Sign(tampered);
    // Rewrites the content after signing and leaves the old signature beside it.
    WriteFile(tampered, "#!/bin/sh\nexit 1\n");
    cases.push_back({tampered, Verdict::Tampered});
    const std::string other = installer("other.sh");
    stranger.Sign(other);
    cases.push_back({other, Verdict::OtherKey});
    cases.push_back({installer("unsigned.sh"), Verdict::NoSignature});
    const std::string damaged = installer("damaged.sh");
    // A signature file that cannot be decoded counts as damaged, not as absent.
    WriteFile(damaged + ".minisig", "untrusted comment: x\nnot base64\n");
    cases.push_back({damaged, Verdict::DamagedSignature});
    // The trusted comment is signed too.
    const std::string comment = installer("comment.sh");
    publisher.Sign(comment);
    std::string signature = ReadFile(comment + ".minisig");
    // Offset 18 skips the newline and the 17 characters of "trusted comment: "; 9 characters of
    // the comment are then replaced by an 11-character text, while the signed file itself stays
    // untouched.
    signature.replace(signature.find("\ntrusted comment: ") + 18, 9, "timestamp:0");
    WriteFile(comment + ".minisig", signature);
    cases.push_back({comment, Verdict::Tampered});
    cases.push_back({dir.File("absent.sh"), Verdict::Unreadable});

    for (const Case& c : cases)
        EXPECT_EQ(VerifyFile(c.path, publisher.publicKey), c.verdict) << c.path;
    // An empty key and a text that is not a usable key both give NoKey.
    EXPECT_EQ(VerifyFile(good, ""), Verdict::NoKey);
    EXPECT_EQ(VerifyFile(good, "RWnotakey"), Verdict::NoKey);
    EXPECT_EQ(VerifyFile(good, ReadFile(dir.File("publisher.pub"))), Verdict::Authentic) << "a whole key file";
}

TEST(InstallerFiles, InUseAndContent)
{
    test::TempDir dir;
    const std::string path = dir.File("korvane_install_1.4.0.exe");
    // A file that does not exist is not in use.
    EXPECT_FALSE(IsFileInUse(path)) << "no file";
    WriteFile(path, "x");
    EXPECT_FALSE(IsFileInUse(path));
    {
        const int holder = open(path.c_str(), O_RDONLY);
        // An exclusive flock on a separate descriptor marks the file as in use, and closing that
        // descriptor releases it.
        ASSERT_EQ(flock(holder, LOCK_EX), 0);
        EXPECT_TRUE(IsFileInUse(path));
        close(holder);
    }
    {
        // A record lock, held by the helper while it lives, is detected as well.
        const test::RecordLockHolder editor(path);
        EXPECT_TRUE(IsFileInUse(path));
    }
    EXPECT_FALSE(IsFileInUse(path));

    EXPECT_TRUE(FileHasContent(path));
    WriteFile(path, "");
    EXPECT_FALSE(FileHasContent(path));
    EXPECT_FALSE(FileHasContent(dir.File("absent")));
    EXPECT_FALSE(FileHasContent(dir.Path())) << "a folder";
}

TEST(HandOffMessages, InTheLanguageOfTheWindow)
{
    // Unknown and empty language codes fall back to the English wording, and the exit code is
    // printed as given, negative or not.
    EXPECT_EQ(InstallerExitMessage("en", -1), "Error running installer, exit code :-1");
    EXPECT_EQ(InstallerExitMessage("xx", 255), "Error running installer, exit code :255");
    EXPECT_EQ(InstallerExitMessage("fr", 1), "Erreur lors de l'ex\xC3\xA9" "cution de l'installateur, code de sortie : 1");
    EXPECT_EQ(InstallerExitMessage("de", 2), "Fehler beim Ausf\xC3\xBChren des Installationsprogramms, Exit-Code : 2");
    EXPECT_EQ(ChooseAnotherDirectoryMessage("fr"), "Choisissez un autre r\xC3\xA9pertoire");
    EXPECT_EQ(ChooseAnotherDirectoryMessage("de"), "W\xC3\xA4hlen Sie ein anderes Verzeichnis");
    EXPECT_EQ(ChooseAnotherDirectoryMessage(""), "Choose another directory");
}
