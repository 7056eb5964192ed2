// The version check at start-up.

#include "MainWindow.h"

#include "ErrorReport.h"

#include "update/VersionCheck.h"

#include <QApplication>

namespace korvane::ui {

bool TForm1::CheckForUpdate(const QString& langCode)
{
    installConfig_ = update::LoadInstallConfig(
        update::DefaultConfigPlaces(QCoreApplication::applicationDirPath().toStdString()));
    if (installConfig_.updateHost.empty())
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct RestoreCursor {
        ~RestoreCursor() { QApplication::restoreOverrideCursor(); }
    } restore;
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
