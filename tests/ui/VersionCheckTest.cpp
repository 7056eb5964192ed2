// The version check at start-up, against a real HTTP server.

#include "WindowFixture.h"

#include "core/Version.h"
#include "support/Peers.h"

#include <QPushButton>

#include <filesystem>

using namespace korvane;
using namespace korvane::test;

class VersionCheckTest : public WindowFixture {
    Q_OBJECT

    void UseUpdateHost(const std::string& host)
    {
        WriteFile(dir_->File("korvane-install.ini"), "[Update]\r\nUpdateHost=" + host + "\r\n");
        qputenv("KORVANE_INSTALL_CONFIG", QByteArray::fromStdString(dir_->File("korvane-install.ini")));
    }

private slots:
    void init()
    {
        SetUpWindowTest();
        informations_.clear();
        // Information messages are collected the way errors are, and cleanup resets both the sink
        // and the variable so later classes are unaffected.
        ui::SetInformationSink([this](QWidget*, const QString& message) { informations_.append(message); });
    }
    void cleanup()
    {
        qunsetenv("KORVANE_INSTALL_CONFIG");
        ui::SetInformationSink({});
        TearDownWindowTest();
    }

    void aNewerVersionShowsTheDownloadButton()
    {
        // A temporary site serves velmora/trova_version.json announcing 1.4.0 through a local HTTP
        // server, which the window queries at start.
        TempDir site;
        std::filesystem::create_directories(site.File("velmora"));
        WriteFile(site.File("velmora/trova_version.json"), R"({"version": "1.4.0"})");
        HttpServer server(site.Path());
        UseUpdateHost(server.Host());
        Store("[Parametres]\r\nLanguage=Deutsch\r\n");
        Start();
        QCOMPARE(informations_, QStringList{QString::fromUtf8("Neue Version verf\u00fcgbar : 1.4.0")});
        QVERIFY(!Field<QPushButton>("BtDownload")->isHidden());
        QVERIFY(ReadFile(SettingsPath()).find("[RemoteExe]\r\nPath=/Korvane_install_1.4.0.exe\r\n"
                                              "Name=korvane_install_1.4.0.exe\r\n") != std::string::npos);
        QVERIFY(errors_.isEmpty());
    }

    void anOfflineStartStillGetsItsLanguageAndVersion()
    {
        // ClosedPort names a port with no listener, so the check fails. The failure is exactly one
        // error, in French, and the title and buttons are still translated.
        UseUpdateHost("127.0.0.1:" + std::to_string(ClosedPort()));
        Store("[Parametres]\r\nLanguage=Fran\xC3\xA7" "ais\r\n");
        Start();
        QCOMPARE(errors_.size(), 1);
        QVERIFY2(errors_[0].startsWith(QString::fromUtf8("Korvane n'a pas pu v\u00e9rifier")), qPrintable(errors_[0]));
        QCOMPARE(window_->windowTitle(), QString("Calcul d'un TEE - ") + CurrentVersion);
        QCOMPARE(Field<QPushButton>("BtCalculate")->text(), QString("Calculer"));
        QVERIFY(Field<QPushButton>("BtDownload")->isHidden());
        QVERIFY(informations_.isEmpty());
    }

    void aMissingNamedConfigurationIsReportedOnce()
    {
        // A named configuration that does not exist produces one report naming it, and start-up
        // still completes.
        qputenv("KORVANE_INSTALL_CONFIG", QByteArray::fromStdString(dir_->File("absent.ini")));
        Start();
        QCOMPARE(errors_.size(), 1);
        QVERIFY2(errors_[0].contains("absent.ini"), qPrintable(errors_[0]));
        QVERIFY(window_->windowTitle().endsWith(CurrentVersion));
    }

private:
    // Information messages received since init.
    QStringList informations_;
};

std::unique_ptr<QObject> MakeVersionCheckTest()
{
    return std::make_unique<VersionCheckTest>();
}

#include "VersionCheckTest.moc"
