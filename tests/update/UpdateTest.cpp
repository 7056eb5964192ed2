/*
 * Tests the update check: numeric version comparison, reading the version out of a JSON document,
 * host and port parsing, locating the install configuration, and the whole CheckForUpdate path
 * against a local HTTP server. The VersionServer fixture serves a temporary site folder and keeps
 * a settings file in a second folder. It routes the check's messages into a vector, so each test
 * can see what was said, what was saved and which remote path was chosen. Its members depend on
 * one another in declaration order: the server on the site folder, the settings on their path, and
 * the configuration on the server's host.
 */
#include "core/SettingsAccess.h"
#include "settings/SettingsFile.h"
#include "support/Peers.h"
#include "support/TempDir.h"
#include "update/InstallConfig.h"
#include "update/VersionCheck.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace korvane;
using namespace korvane::update;
using korvane::test::ReadFile;
using korvane::test::WriteFile;

TEST(IsNewerVersion, ComparesPartsAsNumbersOverTheShorterList)
{
    struct Case { const char* remote; bool newer; };
    const Case cases[] = {
        {"1.3.2", false}, {"1.3.10", true}, {"1.4", true},   {"1.3", false},     {"2", true},
        {"0.9.9", false}, {"1.3.2.1", false}, {"1.x.5", false}, {"1..4", false}, {"", false},
        {"1.3.4294967299", false},  // beyond 32 bits: counts as 0
        {"1.3.2147483647", true}, {"1.3.-1", false}, {"1.4.0", true}, {"01.03.03", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsNewerVersion("1.3.2", c.remote), c.newer) << c.remote;
}

TEST(VersionDocument, ReadsTheVersionAsTextOrSaysWhatIsWrong)
{
    EXPECT_EQ(VersionFromDocument(R"({"version": "1.4.0", "notes": [1]})"), "1.4.0");
    // A numeric version is turned into text, so 2 gives "2" and 1.5 gives "1.5".
    EXPECT_EQ(VersionFromDocument(R"({"version": 2})"), "2");
    EXPECT_EQ(VersionFromDocument(R"({"version": 1.5})"), "1.5");
    // Objects, arrays, null, a top-level array, a missing key, broken JSON and an empty document
    // all throw UpdateError.
    for (const char* bad : {"not json", R"({"version": {"major": 1}})", R"({"version": [1, 4]})",
                            R"({"version": null})", R"(["1.4"])", R"({"other": "1.4"})", ""})
        EXPECT_THROW(VersionFromDocument(bad), UpdateError) << bad;
    EXPECT_TRUE(IsFileNameComponent("1.4.0-rc_1"));
    // An empty text counts as a name component; slashes, backslashes, spaces and non-ASCII bytes
    // do not.
    EXPECT_TRUE(IsFileNameComponent(""));
    for (const char* unsafe : {"1.4/../../x", "1 4", "1.4\\x", "\xC3\xA9"})
        EXPECT_FALSE(IsFileNameComponent(unsafe)) << unsafe;
}

TEST(InstallConfig, HostsCarryTheirPorts)
{
    struct Case { const char* text; int defaultPort; const char* host; int port; };
    // IPv6 addresses are written in brackets, which the parsed host drops; without a port the
    // given default is used.
    const Case cases[] = {
        {"127.0.0.1:8080", 80, "127.0.0.1", 8080}, {"updates.example.org", 80, "updates.example.org", 80},
        {"ftp.example.org", 21, "ftp.example.org", 21}, {"[::1]:2121", 21, "::1", 2121}, {"[::1]", 21, "::1", 21},
    };
    for (const Case& c : cases) {
        const auto parsed = ParseHostPort(c.text, c.defaultPort);
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(parsed->host, c.host);
        EXPECT_EQ(parsed->port, c.port);
    }
    // Rejected: an empty host, port 0 or above 65535, a non-numeric or empty port, IPv6 without
    // brackets, and any user or path part.
    for (const char* bad : {"", ":80", "host:0", "host:65536", "host:x", "::1", "user@host", "host/path", "host:"})
        EXPECT_FALSE(ParseHostPort(bad, 80)) << bad;
}

TEST(InstallConfig, TheFirstFileFoundIsUsedWhole)
{
    test::TempDir dir;
    std::filesystem::create_directories(dir.File("beside"));
    std::filesystem::create_directories(dir.File("system"));
    // No file is named, so the folders are searched in order, "beside" before "system".
    const ConfigPlaces places{"", {dir.File("beside"), dir.File("system")}};
    EXPECT_EQ(LoadInstallConfig(places).source, "") << "no file: no updates";

    // CRLF line endings are accepted.
    WriteFile(dir.File("system/korvane-install.ini"),
              "[Update]\r\nUpdateHost=system.example\r\nFtpHost=ftp.system.example\r\nFtpUser=sys\r\nFtpTls=none\r\n");
    InstallConfig config = LoadInstallConfig(places);
    EXPECT_EQ(config.updateHost, "system.example");
    EXPECT_EQ(config.ftpTls, FtpTls::None);

    // Section and key names match whatever their case, and spaces around the equals sign are
    // ignored; once this file exists it wins over the system one.
    WriteFile(dir.File("beside/korvane-install.ini"), "[update]\nupdatehost = 127.0.0.1:8080\nFtpTls=required\n");
    config = LoadInstallConfig(places);
    EXPECT_EQ(config.source, dir.File("beside/korvane-install.ini"));
    EXPECT_EQ(config.updateHost, "127.0.0.1:8080");
    EXPECT_EQ(config.ftpHost, "") << "never merged key by key";
    EXPECT_EQ(config.ftpTls, FtpTls::Required);

    // A named file is used alone, and must be there.
    EXPECT_THROW(LoadInstallConfig({dir.File("absent.ini"), places.folders}), InstallConfigError);
    EXPECT_THROW(LoadInstallConfig({dir.File("beside"), {}}), InstallConfigError) << "a folder";
    WriteFile(dir.File("bad.ini"), "[Update]\nFtpTls=sometimes\n");
    // An unknown FtpTls value is an error, not a fallback to a default.
    EXPECT_THROW(LoadInstallConfig({dir.File("bad.ini"), {}}), InstallConfigError);
    WriteFile(dir.File("bad.ini"), "[Update]\nUpdateHost=evil.example/path?x=\n");
    // An UpdateHost carrying a path and a query is refused when the file is loaded.
    EXPECT_THROW(LoadInstallConfig({dir.File("bad.ini"), {}}), InstallConfigError);
}

namespace {

// A folder served over HTTP, holding the version document.
class VersionServer : public testing::Test {
protected:
    void Publish(const std::string& body, const char* name = "trova_version.json")
    {
        // The version document lives under velmora/ on the served site, and removing that folder
        // makes the fetch end in a 404.
        std::filesystem::create_directories(site.File("velmora"));
        WriteFile(site.File("velmora/") + name, body);
    }
    bool Check(const std::string& langCode = "en")
    {
        // Messages reach the vector through the callback, and the remote installer path is written
        // into remotePath.
        return CheckForUpdate(langCode, config, settings, [&](const std::string& m) { messages.push_back(m); },
                              remotePath, limits);
    }
    // Empty when the check never created the settings file.
    std::string Saved() const { return test::FileExists(settingsPath) ? ReadFile(settingsPath) : ""; }

    test::TempDir site;
    test::TempDir work;
    test::HttpServer server{site.Path()};
    std::string settingsPath = work.File("Korvaneconfig.ini");
    settings::SettingsFile settings{settingsPath};
    // Built after server, which is declared earlier, so its Host is already known.
    InstallConfig config = [this] {
        InstallConfig served;
        served.updateHost = server.Host();
        return served;
    }();
    std::vector<std::string> messages;
    std::string remotePath;
    FetchLimits limits{std::chrono::milliseconds(3000), std::chrono::milliseconds(1000)};
};

}  // namespace

TEST_F(VersionServer, NewerEqualAndOlderVersionsRecordTheInstaller)
{
    struct Case { const char* version; const char* lang; bool newer; const char* message; };
    const Case cases[] = {
        {"1.4.0", "fr", true, "Nouvelle version disponible : 1.4.0"},
        {"1.4.0", "de", true, "Neue Version verf\xC3\xBCgbar : 1.4.0"},
        {"1.3.10", "en", true, "New version available : 1.3.10"},
        {"1.3.2", "en", false, nullptr},
        {"0.9.9", "fr", false, nullptr},
    };
    // Every version, newer or not, records the remote path and a Name with a lowercase prefix
    // under [RemoteExe]. Only a newer version produces a message, worded in the case's language.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        Publish(std::string(R"({"version": ")") + c.version + R"("})");
        messages.clear();
        EXPECT_EQ(Check(c.lang), c.newer);
        EXPECT_EQ(messages, c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
        EXPECT_EQ(remotePath, std::string("/Korvane_install_") + c.version + ".exe");
        EXPECT_EQ(Saved(), std::string("[RemoteExe]\r\nPath=/Korvane_install_") + c.version
                               + ".exe\r\nName=korvane_install_" + c.version + ".exe\r\n");
    }
}

TEST_F(VersionServer, AFailedCheckWritesNothingAndShowsNothing)
{
    struct Case { const char* body; const char* reason; };
    const Case cases[] = {
        {nullptr, "status 404"},
        {"{\"version\": ", "not valid JSON"},
        {R"({"version": {"major": 2}})", "not a text"},
        {R"({"version": "1.4/../../evil"})", "not a valid version"},
        {R"({"release": "2.0"})", "no \"version\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        // Removing the folder each time gives the case without a body its 404 and keeps an earlier
        // document from leaking into the next case.
        std::filesystem::remove_all(site.File("velmora"));
        if (c.body)
            Publish(c.body);
        try {
            Check();
            ADD_FAILURE() << "no failure";
        } catch (const UpdateError& error) {
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
        }
        EXPECT_EQ(Saved(), "");
        EXPECT_TRUE(messages.empty());
    }
    // A document larger than any version document is refused, not read on.
    Publish("{\"version\": \"1.4\", \"pad\": \"" + std::string(100 * 1024, 'x') + "\"}");
    EXPECT_THROW(Check(), UpdateError);
    EXPECT_EQ(Saved(), "");
}

TEST_F(VersionServer, ServersThatAreDownOrSilentEndTheCheckInTime)
{
    // Nothing listens on this port, so the connection is refused at once.
    config.updateHost = "127.0.0.1:" + std::to_string(test::ClosedPort());
    EXPECT_THROW(Check(), UpdateError);

    test::SilentServer silent;
    // This server never replies, so only the timeouts in limits can end the check; matching
    // "imeout" accepts either capitalisation.
    config.updateHost = "127.0.0.1:" + std::to_string(silent.Port());
    try {
        Check();
        ADD_FAILURE() << "a silent server was waited for without end";
    } catch (const UpdateError& error) {
        EXPECT_NE(std::string(error.what()).find("imeout"), std::string::npos) << error.what();
    }
    EXPECT_EQ(Saved(), "");

    // No update host: no check, no newer version, nothing said.
    config.updateHost.clear();
    EXPECT_FALSE(Check());
    EXPECT_TRUE(messages.empty());
}
