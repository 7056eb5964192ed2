// The version check at start-up, the download and the installer hand-off.

#include "MainWindow.h"

#include "DownloadWindow.h"
#include "ErrorReport.h"
#include "Translation.h"

#include "update/InstallerFiles.h"
#include "update/Minisign.h"
#include "update/VersionCheck.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QThread>

#include <unistd.h>

namespace korvane::ui {

bool TForm1::CheckForUpdate(const QString& langCode)
{
    installConfig_ = update::LoadInstallConfig(
        update::DefaultConfigPlaces(QCoreApplication::applicationDirPath().toStdString()));
    if (installConfig_.updateHost.empty())
        return false;
    const BusyCursor busy;
    return update::CheckForUpdate(
        langCode.toStdString(), installConfig_, settings_,
        [this](const std::string& message) {
            QApplication::restoreOverrideCursor();
            ShowInformation(this, QString::fromStdString(message));
            QApplication::setOverrideCursor(Qt::WaitCursor);
        },
        RemoteExePath);
}

}  // namespace korvane::ui

namespace korvane::ui {
namespace {

constexpr int kPauseMs = 1000;

}  // namespace

void TForm1::BtDownloadClick()
{
    BtDownload->hide();
    {
        TForm2 form(this, installConfig_, *passwordSource_);
        form.Lang = langCode_;
        form.exec();
    }
    std::string path;
    RunHandler(this, [&] { path = settings_.ReadSetting("InstalExe", "Path", ""); });
    if (path.empty())
        return;
    // The main window stays on screen, no longer redrawn, while the
    // installer is checked and runs; the program ends after it, and after
    // any message about it has been confirmed.
    QCoreApplication::processEvents();
    QThread::msleep(kPauseMs);
    RunInstaller(QString::fromStdString(path));
    if (quit_)
        quit_();
    else
        QCoreApplication::quit();
}

void TForm1::RunInstaller(const QString& path)
{
    QThread::msleep(kPauseMs);
    const std::string file = QFile::encodeName(path).toStdString();
    if (!update::FileHasContent(file))
        return;
    const update::Verdict verdict = update::VerifyFile(file, installConfig_.publisherKey);
    if (verdict != update::Verdict::Authentic) {
        ReportError(this, Translate("TForm1", QT_TRANSLATE_NOOP("TForm1", "The downloaded installer \"%1\" could not be "
                                                                          "verified as the publisher's and was not run."))
                                  .arg(path)
                              + "\n" + QString::fromUtf8(update::VerdictText(verdict)));
        return;
    }
    // Runnable by its owner only, and only once it is known to be authentic.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcess installer;
    installer.setProgram(path);
    installer.setArguments({});
    installer.setChildProcessModifier([] { setsid(); });  // its own process group
    installer.setProcessChannelMode(QProcess::ForwardedChannels);
    installer.start();
    if (!installer.waitForStarted(-1)) {
        ReportError(this, Translate("TForm1", QT_TRANSLATE_NOOP("TForm1", "The installer \"%1\" cannot be started: %2"))
                              .arg(path, installer.errorString()));
        return;
    }
    installer.waitForFinished(-1);
    // A crash has no exit status of its own: it counts as -1.
    const int status = installer.exitStatus() == QProcess::NormalExit ? installer.exitCode() : -1;
    if (status != 0)
        ReportError(this, QString::fromStdString(update::InstallerExitMessage(langCode_.toStdString(), status)));
}

}  // namespace korvane::ui
