// The download window and the installer hand-off, against the FTP server of
// pyftpdlib and installers signed by minisign.

#include "WindowFixture.h"

#include "support/Peers.h"
#include "ui/DownloadWindow.h"

#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <utility>
#include <sys/file.h>

using namespace korvane;
using namespace korvane::test;

namespace {

// Password source that gives the same password to every request. It also records the account asked
// for, so tests can check which one the window used.
class FixedPassword : public update::PasswordSource {
public:
    explicit FixedPassword(std::string password) : password_(std::move(password)) {}
    std::optional<std::string> Password(const std::string& account) override
    {
        accounts.push_back(account);
        return password_;
    }
    std::vector<std::string> accounts;

private:
    std::string password_;
};

// Answers the directory chooser with `folder` (cancels it when empty) and
// the modal windows that come up while `action` runs.
class Answerer {
public:
    std::string folder;
    // The start folder the window passed to the chooser.
    QString chooserStart;
    // Called on each timer tick while a download window is the active modal widget.
    std::function<void(ui::TForm2*)> onDownloadWindow;
    // Text of each message box answered, in the order they came up.
    QStringList boxes;

    // The timer fires only while action runs an event loop, such as a modal window's, so boxes and
    // windows opened inside action are handled. The chooser hook is cleared after action returns.
    void Run(const std::function<void()>& action)
    {
        ui::SetDirectoryChooser([this](QWidget*, const QString&, const QString& start) {
            chooserStart = start;
            return QString::fromStdString(folder);
        });
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                boxes.append(box->text());
                // Confirms the box with Ok so that the modal loop ends and action can go on.
                box->button(QMessageBox::Ok)->click();
            } else if (auto* form = qobject_cast<ui::TForm2*>(modal); form && onDownloadWindow) {
                onDownloadWindow(form);
            }
        });
        timer.start(20);
        action();
        ui::SetDirectoryChooser({});
    }
};

}  // namespace

// Each test slot gets fresh folders, key and server from init. root_ is the folder served over FTP
// and target_ is where the installer is saved.
class DownloadTest : public WindowFixture {
    Q_OBJECT

    std::unique_ptr<TempDir> root_;
    std::unique_ptr<TempDir> target_;
    std::unique_ptr<MinisignKey> key_;
    std::unique_ptr<FtpServer> server_;
    // Filled in by Serve to point at the current FTP server.
    update::InstallConfig config_;
    // Matches the password given to the server in Serve.
    FixedPassword password_{"s3cret"};

    // The local name is the lower-case Name stored in [RemoteExe] by init, not the server's file
    // name.
    std::string Local() const { return target_->File("korvane_install_1.4.0.exe"); }
    // Replacing server_ destroys the previous server, which stops it before a new one starts on
    // another port.
    void Serve(const std::string& bytes, const std::string& options = "")
    {
        WriteFile(root_->File("Korvane_install_1.4.0.exe"), bytes);
        server_ = std::make_unique<FtpServer>(root_->Path(), "timing", "s3cret", options);
        config_.ftpHost = server_->Host();
        config_.ftpUser = "timing";
        // Plain FTP, because the test server offers no TLS.
        config_.ftpTls = update::FtpTls::None;
        config_.publisherKey = key_->publicKey;
    }
    // A signed installer script that leaves a mark and exits with `status`.
    std::string Installer(int status) const
    {
        // The script writes "ran" into the target folder so the test can tell whether it was
        // started.
        return "#!/bin/sh\necho ran > '" + target_->File("ran") + "'\nexit " + std::to_string(status) + "\n";
    }
    // Signing writes a .minisig file next to the installer in the served folder.
    void PublishSigned(int status)
    {
        WriteFile(root_->File("Korvane_install_1.4.0.exe"), Installer(status));
        key_->Sign(root_->File("Korvane_install_1.4.0.exe"));
    }
    // The download window on its own, with its folder chosen by the test.
    bool Download(ui::TForm2& form, const std::string& folder)
    {
        Answerer answerer;
        answerer.folder = folder;
        answerer.Run([&] { QTest::mouseClick(form.findChild<QPushButton*>("BtSelectDir"), Qt::LeftButton); });
        boxes_ = answerer.boxes;
        chooserStart_ = answerer.chooserStart;
        return true;
    }
    // isHidden checks the widget's own hidden flag, unlike isVisible, which also depends on its
    // parents.
    bool Shown(ui::TForm2& form, const char* name) { return !form.findChild<QWidget*>(name)->isHidden(); }

    QStringList boxes_;
    QString chooserStart_;

private slots:
    void init()
    {
        SetUpWindowTest();
        root_ = std::make_unique<TempDir>();
        target_ = std::make_unique<TempDir>();
        key_ = std::make_unique<MinisignKey>(root_->Path(), "publisher");
        // Each test starts with a settings file that names the remote installer and its local
        // name.
        Store("[RemoteExe]\r\nPath=/Korvane_install_1.4.0.exe\r\nName=korvane_install_1.4.0.exe\r\n");
        informations_.clear();
        // Information messages are collected instead of shown.
        ui::SetInformationSink([this](QWidget*, const QString& message) { informations_.append(message); });
    }
    void cleanup()
    {
        ui::SetInformationSink({});
        // Stops the FTP server before the window fixture is torn down.
        server_.reset();
        // Unset so the install config of one test does not reach the next.
        qunsetenv("KORVANE_INSTALL_CONFIG");
        TearDownWindowTest();
    }

    void aWholeFileArrivesInChunksWithItsSignature()
    {
        PublishSigned(0);
        // Pads the script with '#' so the installer is exactly 20000 bytes.
        const std::string bytes = std::string(20000 - Installer(0).size(), '#');
        WriteFile(root_->File("Korvane_install_1.4.0.exe"), Installer(0) + bytes);
        key_->Sign(root_->File("Korvane_install_1.4.0.exe"));
        Serve(ReadFile(root_->File("Korvane_install_1.4.0.exe")));
        ui::TForm2 form(nullptr, config_, password_);
        form.show();
        auto* progress = form.findChild<QProgressBar*>("ProgressBar1");
        QSignalSpy steps(progress, &QProgressBar::valueChanged);
        Download(form, target_->Path());
        QCOMPARE(progress->maximum(), 20000);
        QList<int> positions;
        for (const auto& step : steps)
            positions.append(step.at(0).toInt());
        // 20000 = 8192 + 8192 + 3616, so progress moves at each full 8192-byte block and then to
        // the end.
        QCOMPARE(positions, (QList<int>{8192, 16384, 20000}));
        QVERIFY(Shown(form, "BtClose"));
        QVERIFY(ReadFile(Local()) == ReadFile(root_->File("Korvane_install_1.4.0.exe")));
        QVERIFY(ReadFile(Local() + ".minisig") == ReadFile(root_->File("Korvane_install_1.4.0.exe.minisig")));
        // The saved installer path is written to [InstalEXE].
        QVERIFY(ReadFile(SettingsPath()).find("[InstalEXE]\r\nPath=" + Local() + "\r\n") != std::string::npos);
        // The password is asked for as user@host:port.
        QCOMPARE(password_.accounts, std::vector<std::string>{"timing@" + server_->Host()});
        // The wait cursor is restored when the download ends.
        QVERIFY(!QApplication::overrideCursor());
        // The chooser opens on the desktop.
        QCOMPARE(chooserStart_, ui::DesktopFolder());
    }

    void anEmptyFileOrARefusedSizeFetchesNothing()
    {
        for (const char* options : {"", "--refuse-size"}) {
            // An empty options string serves an empty file; "--refuse-size" serves content but has
            // the server refuse to give its size.
            Serve(*options ? "content" : "", options);
            ui::TForm2 form(nullptr, config_, password_);
            form.show();
            Download(form, target_->Path());
            QVERIFY(!test::FileExists(Local()));
            QVERIFY(!Shown(form, "BtClose"));
            QVERIFY(Shown(form, "LbDownload"));
            QVERIFY(!QApplication::overrideCursor());
        }
    }

    void aWrongPasswordOrACutTransferIsNoInstaller()
    {
        Serve("installer");
        // The server expects s3cret, so login fails.
        FixedPassword wrong("wrong");
        {
            ui::TForm2 form(nullptr, config_, wrong);
            form.show();
            Download(form, target_->Path());
            QVERIFY(Shown(form, "BtClose"));
            QVERIFY(!test::FileExists(Local()));
            // The path is written to the settings even though nothing was fetched.
            QVERIFY(ReadFile(SettingsPath()).find("Path=" + Local()) != std::string::npos);
        }
        // An older installer already at the local path is replaced by the failed retrieval.
        WriteFile(Local(), "an older installer");
        // The server drops the connection after 12000 of the 20000 bytes.
        Serve(std::string(20000, 'x'), "--cut-after 12000");
        ui::TForm2 form(nullptr, config_, password_);
        form.show();
        Download(form, target_->Path());
        QVERIFY(Shown(form, "BtClose"));
        QCOMPARE(ReadFile(Local()), std::string());  // a failed retrieval leaves an empty file
    }

    void aFileInUseAsksForAnotherFolder()
    {
        Serve("installer");
        WriteFile(Local(), "open elsewhere");
        // An exclusive flock on the local file makes it count as in use.
        const int holder = open(Local().c_str(), O_RDONLY);
        QCOMPARE(flock(holder, LOCK_EX), 0);
        ui::TForm2 form(nullptr, config_, password_);
        form.Lang = "fr";
        form.show();
        Download(form, target_->Path());
        close(holder);
        // With Lang "fr", the window asks in French for another folder.
        QCOMPARE(informations_, QStringList{QString::fromUtf8("Choisissez un autre r\u00e9pertoire")});
        // The saved path is cleared rather than left pointing at the file in use.
        QVERIFY(ReadFile(SettingsPath()).find("[InstalEXE]\r\nPath=\r\n") != std::string::npos);
        // The locked file keeps its content.
        QCOMPARE(ReadFile(Local()), std::string("open elsewhere"));
        QVERIFY(!QApplication::overrideCursor());
    }

    void aCancelledChoiceAfterATransferHidesClose()
    {
        Serve("installer");
        ui::TForm2 form(nullptr, config_, password_);
        form.show();
        Download(form, target_->Path());
        QVERIFY(Shown(form, "BtClose"));
        // An empty folder cancels the chooser, which hides Close again even after a finished
        // transfer.
        Download(form, "");
        QVERIFY(!Shown(form, "BtClose"));
    }

    // A close requested at the first step of a 200000-byte copy must wait until the copy ends.
    void aCloseDuringTheCopyWaitsForItsEnd()
    {
        Serve(std::string(200000, 'x'));
        ui::TForm2 form(nullptr, config_, password_);
        form.show();
        auto* progress = form.findChild<QProgressBar*>("ProgressBar1");
        bool closedEarly = false;
        connect(progress, &QProgressBar::valueChanged, &form, [&](int value) {
            if (value == 8192) {
                form.close();
                // Still visible right after close(), so the close is held back while the copy
                // runs.
                closedEarly = !form.isVisible();
                // A second click while it copies starts nothing.
                QTest::mouseClick(form.findChild<QPushButton*>("BtSelectDir"), Qt::LeftButton);
            }
        });
        Download(form, target_->Path());
        QVERIFY(!closedEarly);
        QVERIFY(!form.isVisible());
        // The whole file arrived despite the close request.
        QCOMPARE(ReadFile(Local()).size(), std::size_t(200000));
    }

    void aFullDiskIsReportedAndLeavesNoPartialInstaller()
    {
        Serve(std::string(20000, 'x'));
        // Every write to /dev/full fails as on a full disk.
        std::filesystem::create_symlink("/dev/full", Local());
        ui::TForm2 form(nullptr, config_, password_);
        form.show();
        // DownloadInstaller is called directly and returns false when the file cannot be written.
        QVERIFY(!form.DownloadInstaller("/Korvane_install_1.4.0.exe", QString::fromStdString(Local())));
        QCOMPARE(errors_.size(), 1);
        QVERIFY2(errors_[0].contains("could not be written") && errors_[0].contains(QString::fromStdString(Local())),
                 qPrintable(errors_[0]));
        // symlink_status checks the link itself: the link at the local path was removed, and
        // /dev/full was left alone.
        QVERIFY(!std::filesystem::exists(std::filesystem::symlink_status(Local())));
        QVERIFY(!Shown(form, "BtClose"));
    }

    void anInstallerThatCannotStartIsReported()
    {
        // Signed, but no program: no interpreter line, no executable format.
        WriteFile(Local(), "just text\n");
        key_->Sign(Local());
        config_.publisherKey = key_->publicKey;
        // The install config points the window at the key that signed the file, so only the start
        // itself can fail.
        WriteFile(dir_->File("korvane-install.ini"), "[Update]\r\nPublisherKey=" + key_->publicKey + "\r\n");
        qputenv("KORVANE_INSTALL_CONFIG", QByteArray::fromStdString(dir_->File("korvane-install.ini")));
        TForm1& window = Start();
        window.RunInstaller(QString::fromStdString(Local()));
        QCOMPARE(errors_.size(), 1);
        QVERIFY2(errors_[0].contains("cannot be started"), qPrintable(errors_[0]));
    }

    void theHandOffRunsOnlyAVerifiedInstallerAndReportsItsStatus()
    {
        // Each case gives the installer's exit status, how it is signed, the boxes expected and
        // whether the script runs.
        struct Case { int status; const char* signing; QStringList boxes; bool runs; };
        // Exit codes 1 and 255 give a French error box with the code. A tampered file fails the
        // signature check, and one with no signature is not run.
        const Case cases[] = {
            {0, "good", {}, true},
            {1, "good", {QString::fromUtf8("Erreur lors de l'ex\u00e9cution de l'installateur, code de sortie : 1")}, true},
            {255, "good", {QString::fromUtf8("Erreur lors de l'ex\u00e9cution de l'installateur, code de sortie : 255")}, true},
            {0, "tampered", {}, false},
            {0, "none", {}, false},
        };
        for (const Case& c : cases) {
            // Removes the marker and the signature left by the previous case.
            QFile::remove(QString::fromStdString(target_->File("ran")));
            std::filesystem::remove(root_->File("Korvane_install_1.4.0.exe.minisig"));
            PublishSigned(c.status);
            if (std::string(c.signing) == "tampered")
                WriteFile(root_->File("Korvane_install_1.4.0.exe"), Installer(c.status) + "# changed\n");
            else if (std::string(c.signing) == "none")
                std::filesystem::remove(root_->File("Korvane_install_1.4.0.exe.minisig"));
            Serve(ReadFile(root_->File("Korvane_install_1.4.0.exe")));
            WriteFile(dir_->File("korvane-install.ini"),
                      "[Update]\r\nFtpHost=" + config_.ftpHost + "\r\nFtpUser=timing\r\nFtpTls=none\r\nPublisherKey="
                          + key_->publicKey + "\r\n");
            qputenv("KORVANE_INSTALL_CONFIG", QByteArray::fromStdString(dir_->File("korvane-install.ini")));
            // French is set so the boxes come up in French.
            Store("[Parametres]\r\nLanguage=Fran\xC3\xA7" "ais\r\n\r\n[RemoteExe]\r\nPath=/Korvane_install_1.4.0.exe\r\n"
                  "Name=korvane_install_1.4.0.exe\r\n");

            // Boxes come up for real and wait to be confirmed.
            ui::SetErrorSink({});
            TForm1& window = StartShown();
            window.SetPasswordSource(&password_);
            QStringList boxesAtQuit;
            bool quitted = false;
            Answerer answerer;
            // Copies the boxes seen at the moment of quitting, to show they were confirmed first.
            window.SetQuitHandler([&] {
                quitted = true;
                boxesAtQuit = answerer.boxes;
            });
            answerer.folder = target_->Path();
            bool selected = false;
            // std::exchange returns the old flag and sets it, so the folder is chosen on the first
            // tick only. Later ticks click Close once it shows.
            answerer.onDownloadWindow = [&selected](ui::TForm2* form) {
                if (!std::exchange(selected, true))
                    form->findChild<QPushButton*>("BtSelectDir")->click();
                else if (auto* close = form->findChild<QPushButton*>("BtClose"); close->isVisible())
                    close->click();
            };
            answerer.Run([&] { window.BtDownloadClick(); });
            // Errors are collected again for the rest of the test.
            ui::SetErrorSink([this](QWidget*, const QString& message) { errors_.append(message); });

            const QString what = QString("status %1, %2").arg(c.status).arg(c.signing);
            QVERIFY2(quitted, qPrintable(what));
            QVERIFY2(window.isVisible(), qPrintable(what));
            QCOMPARE(test::FileExists(target_->File("ran")), c.runs);
            if (c.runs) {
                QCOMPARE(answerer.boxes, c.boxes);
                // The saved installer is given exactly owner read, write and execute rights.
                QVERIFY(std::filesystem::status(Local()).permissions() == std::filesystem::perms::owner_all);
            } else {
                QCOMPARE(answerer.boxes.size(), 1);
                // A refused installer gives a single box saying it was not started.
                QVERIFY2(answerer.boxes[0].contains(QString::fromUtf8("n'a pas \u00e9t\u00e9 lanc\u00e9")), qPrintable(answerer.boxes[0]));
            }
            QCOMPARE(boxesAtQuit, answerer.boxes);  // the program ends only after the box was confirmed
            QVERIFY(Field<QPushButton>("BtDownload")->isHidden());
            // Destroys the window before the next case starts its own.
            window_.reset();
        }
    }

    void aClosedWindowWithoutAPathKeepsTheProgramGoing()
    {
        // An empty installer path, so closing the window leaves nothing to run.
        Store("[InstalEXE]\r\nPath=\r\n");
        TForm1& window = StartShown();
        bool quitted = false;
        window.SetQuitHandler([&] { quitted = true; });
        Answerer answerer;
        answerer.onDownloadWindow = [](ui::TForm2* form) { form->close(); };
        answerer.Run([&] { window.BtDownloadClick(); });
        QVERIFY(!quitted);
        QVERIFY(Field<QPushButton>("BtDownload")->isHidden());
    }

private:
    // Filled by the information sink set in init.
    QStringList informations_;
};

// Hands out a new DownloadTest as a plain QObject; the class is known only inside this file.
std::unique_ptr<QObject> MakeDownloadTest()
{
    return std::make_unique<DownloadTest>();
}

#include "DownloadTest.moc"
