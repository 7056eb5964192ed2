#pragma once

#include "settings/SettingsFile.h"
#include "update/Credentials.h"
#include "update/InstallConfig.h"

#include <QDialog>

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace korvane::ui {

// The download window: the user picks a folder, the newer installer (and
// its signature) comes by FTP into it, then "Close and install".
class TForm2 : public QDialog {
    Q_OBJECT
public:
    TForm2(QWidget* owner, const update::InstallConfig& config, update::PasswordSource& passwords);

    // The language code of the window's messages ("en", "fr", "de").
    QString Lang = QStringLiteral("en");

    // True when the installer and its signature were retrieved and written whole.
    bool DownloadInstaller(const QString& remotePath, const QString& localPath);
    static bool IsFileInUse(const QString& path);

public slots:
    void BtSelectDirClick();
    void BtCloseClick();

protected:
    void closeEvent(QCloseEvent* event) override;  // FormCloseQuery

private:
    bool FormCloseQuery();
    // Writes the retrieved installer in chunks, the progress bar following.
    bool CopyToDisk(const std::string& content, const QString& localPath);
    void ShowWriteError(const QString& localPath, const QString& reason);

    settings::SettingsFile settings_;
    const update::InstallConfig& config_;
    update::PasswordSource& passwords_;
    bool transferring_ = false;
    bool closeRequested_ = false;

    QPushButton* BtSelectDir = nullptr;
    QPushButton* BtClose = nullptr;
    QLabel* LbDownload = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
};

// The folder the directory chooser starts in: the user's desktop.
QString DesktopFolder();

// Asks the user for a folder: a title and the folder to start in; the empty
// text when cancelled. The system's directory chooser, unless another is set
// (tests answer it themselves).
using DirectoryChooser = std::function<QString(QWidget* parent, const QString& title, const QString& start)>;
void SetDirectoryChooser(DirectoryChooser chooser);

}  // namespace korvane::ui
