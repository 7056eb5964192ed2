/*
 * Implements the dialog that fetches the installer. The user picks a folder, the installer name
 * and remote path recorded in the settings build the local path, and the file is retrieved over
 * FTP using the host, user, TLS mode and password from the install configuration. The bytes are
 * written in chunks while a progress bar advances, any .minisig signature beside the remote file
 * is saved next to the installer, and the close-and-install button appears. Events are processed
 * during the transfer, so clicks can arrive mid-download: a transferring flag blocks a second
 * download and defers a close until the transfer ends.
 */
#include "DownloadWindow.h"

#include "DesignLayout.h"
#include "ErrorReport.h"
#include "Translation.h"
#include "WidgetStyle.h"

#include "update/FtpClient.h"
#include "update/InstallerFiles.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThread>

namespace korvane::ui {
namespace {

constexpr const char* kContext = "TForm2";
// Bytes written per call: a 20000-byte installer goes out as 8192, 8192 and 3616 bytes, with the
// progress bar moving after each.
constexpr std::size_t kChunk = 8192;

QString Words(const char* source)
{
    return Translate(kContext, source);
}

// The installer's file name from the settings must stay a name: a folder
// part would carry the download elsewhere than the chosen folder.
bool IsPlainFileName(const QString& name)
{
    // "." and ".." are rejected as well, since they name folders rather than files.
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') && !name.contains(u'\\');
}

DirectoryChooser& Chooser()
{
    // Empty unless SetDirectoryChooser installs one, in which case it replaces the folder dialog.
    static DirectoryChooser chooser;
    return chooser;
}

QString ChooseDirectory(QWidget* parent, const QString& title, const QString& start)
{
    if (Chooser())
        return Chooser()(parent, title, start);
    return QFileDialog::getExistingDirectory(parent, title, start);
}

}  // namespace

void SetDirectoryChooser(DirectoryChooser chooser)
{
    Chooser() = std::move(chooser);
}

QString DesktopFolder()
{
#ifdef Q_OS_WIN
    // On Windows the path is built from USERPROFILE without checking that it exists.
    return qEnvironmentVariable("USERPROFILE") + QStringLiteral("\\Desktop");
#else
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    // Falls back to the home folder when the desktop folder is missing.
    return QDir(desktop).exists() ? desktop : QDir::homePath();
#endif
}

TForm2::TForm2(QWidget* owner, const update::InstallConfig& config, update::PasswordSource& passwords)
    : QDialog(owner), config_(config), passwords_(passwords)
{
    setObjectName("Form2");
    // Positions and sizes below are design pixels, converted for the screen the dialog is on.
    const DesignLayout layout(screen());
    setFixedSize(layout.Size(605, 223));
    move(layout.Px(650), layout.Px(218));
    setFont(ArialFont(9));
    SetTranslatableText(this, kContext, QT_TRANSLATE_NOOP("TForm2", "Directory selection"));

    const auto button = [&](const char* name, const char* caption, QRect design) {
        auto* control = new QPushButton(this);
        control->setObjectName(name);
        SetTranslatableText(control, kContext, caption);
        control->setGeometry(layout.Rect(design.x(), design.y(), design.width(), design.height()));
        return control;
    };
    BtSelectDir = button("BtSelectDir", QT_TRANSLATE_NOOP("TForm2", "Select a directory"), {176, 32, 236, 31});
    LbDownload = new QLabel(this);
    LbDownload->setObjectName("LbDownload");
    SetTranslatableText(LbDownload, kContext, QT_TRANSLATE_NOOP("TForm2", "Download in progress"));
    LbDownload->setGeometry(layout.Rect(177, 102, 234, 29));
    LbDownload->setAlignment(Qt::AlignCenter);
    SetBackground(LbDownload, QPalette::Window, kLime);
    LbDownload->hide();
    // Over the label, which it covers once shown.
    BtClose = button("BtClose", QT_TRANSLATE_NOOP("TForm2", "Close and install"), {176, 100, 236, 39});
    BtClose->hide();
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setGeometry(layout.Rect(85, 155, 431, 33));
    // The 0 to 100 range holds only until a transfer sets the maximum to the file's size.
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(true);
    setTabOrder(BtSelectDir, BtClose);
    setTabOrder(BtClose, ProgressBar1);
    connect(BtSelectDir, &QPushButton::clicked, this, &TForm2::BtSelectDirClick);
    connect(BtClose, &QPushButton::clicked, this, &TForm2::BtCloseClick);
}

bool TForm2::IsFileInUse(const QString& path)
{
    return update::IsFileInUse(QFile::encodeName(path).toStdString());
}

void TForm2::BtSelectDirClick()
{
    if (transferring_)
        return;  // one transfer at a time
    RunHandler(this, [this] {
        BtClose->hide();
        // Both values come from the [RemoteExe] section of the settings.
        const QString name = QString::fromStdString(settings_.ReadSetting("RemoteExe", "Name", ""));
        const QString remote = QString::fromStdString(settings_.ReadSetting("RemoteExe", "Path", ""));
        const QString folder = ChooseDirectory(
            this, Words(QT_TRANSLATE_NOOP("TForm2", "Choose a directory")), DesktopFolder());
        // A cancelled dialog gives an empty folder and ends the handler before the settings are
        // touched.
        if (folder.isEmpty())
            return;
        BusyCursor busy;
        if (!IsPlainFileName(name))
            throw std::runtime_error("The installer's name \"" + name.toStdString() + "\" in the settings file is not a file name.");
        const QString local = QDir::toNativeSeparators(QDir(folder).filePath(name));
        // The path is recorded before the in-use check and cleared again if the file is held.
        settings_.WriteSetting("InstalEXE", "Path", local.toStdString());
        if (IsFileInUse(local)) {
            ShowInformation(this, QString::fromStdString(update::ChooseAnotherDirectoryMessage(Lang.toStdString())));
            settings_.WriteSetting("InstalEXE", "Path", "");
            return;
        }
        QFile::remove(local);
        QFile::remove(local + ".minisig");  // an older signature must not vouch for the new file
        DownloadInstaller(remote, local);
    });
}

bool TForm2::DownloadInstaller(const QString& remotePath, const QString& localPath)
{
    transferring_ = true;
    BtSelectDir->setEnabled(false);
    // Restores the flag and the button on every way out, early returns included, and carries out a
    // close deferred by FormCloseQuery.
    struct EndOfTransfer {
        TForm2* window;
        ~EndOfTransfer()
        {
            window->transferring_ = false;
            window->BtSelectDir->setEnabled(true);
            if (window->closeRequested_)
                window->close();
        }
    } end{this};

    LbDownload->show();
    // Lets the label paint before the blocking login starts.
    QCoreApplication::processEvents();

    update::FtpLogin login;
    // An FTP host that does not parse leaves the login's server at its default.
    if (const auto server = update::ParseHostPort(config_.ftpHost, 21))
        login.server = *server;
    login.user = config_.ftpUser;
    login.tls = config_.ftpTls;
    login.caFile = config_.ftpCaFile;
    try {
        // A failing password store is reported, and the login is then tried with an empty
        // password.
        login.password = passwords_.Password(update::FtpAccount(config_.ftpUser, config_.ftpHost)).value_or("");
    } catch (const update::CredentialError& error) {
        ReportError(this, QString::fromUtf8(error.what()));
    }
    auto client = std::make_unique<update::FtpClient>(std::move(login));

    bool result = false;
    if (client->LogIn()) {
        const long long size = client->Size(remotePath.toStdString());
        // Covers both a refused SIZE (-1) and an empty file (0). This early return, like a failed
        // write below, leaves the close button hidden.
        if (size <= 0) {
            // Nothing to fetch: no log-out of our own, the session just ends.
            client.reset();
            return false;
        }
        // Clamped so that sizes above INT_MAX still give a valid range; the bar's value is clamped
        // the same way.
        ProgressBar1->setMaximum(static_cast<int>(std::min<long long>(size, INT_MAX)));
        std::string content;
        if (client->Retrieve(remotePath.toStdString(), content, size)) {
            if (!CopyToDisk(content, localPath))
                return false;  // reported; no partial installer is left
            result = true;
            std::string signature;
            // The signature is optional: when none is retrieved, the installer is kept and the
            // result stays true.
            if (client->Retrieve(remotePath.toStdString() + ".minisig", signature)) {
                // Written through QSaveFile, so the .minisig appears only once it is fully
                // committed; a failure is reported without changing the result.
                QSaveFile file(localPath + ".minisig");
                if (!file.open(QIODevice::WriteOnly) || file.write(signature.data(), static_cast<qint64>(signature.size())) < 0
                    || !file.commit())
                    ShowWriteError(localPath + ".minisig", file.errorString());
            }
        } else {
            QFile empty(localPath);  // a failed retrieval leaves the file empty
            empty.open(QIODevice::WriteOnly);
        }
        QThread::msleep(500);
        client->LogOut();
    }
    client.reset();
    BtClose->show();
    return result;
}

bool TForm2::CopyToDisk(const std::string& content, const QString& localPath)
{
    // Unbuffered: every chunk reaches the file system as it is written, so a
    // full disk shows at the chunk that meets it.
    QFile file(localPath);
    // Truncate discards any earlier content at this path.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        ShowWriteError(localPath, file.errorString());
        return false;
    }
    qint64 total = 0;
    for (std::size_t offset = 0; offset < content.size(); offset += kChunk) {
        const std::size_t length = std::min(kChunk, content.size() - offset);
        // A short or failed write removes the partial file before reporting, so no truncated
        // installer is left behind.
        if (file.write(content.data() + offset, static_cast<qint64>(length)) != static_cast<qint64>(length)) {
            const QString reason = file.errorString();
            file.close();
            file.remove();
            ShowWriteError(localPath, reason);
            return false;
        }
        total += static_cast<qint64>(length);
        ProgressBar1->setValue(static_cast<int>(std::min<qint64>(total, INT_MAX)));
        // Keeps the bar and the dialog responsive between chunks, which is also where a close
        // request can arrive.
        QCoreApplication::processEvents();
    }
    file.close();
    // Errors raised while closing are caught here, and the file is then removed as well.
    if (file.error() != QFileDevice::NoError) {
        file.remove();
        ShowWriteError(localPath, file.errorString());
        return false;
    }
    return true;
}

void TForm2::ShowWriteError(const QString& localPath, const QString& reason)
{
    // The %1 and %2 placeholders take the path and the system's reason.
    ReportError(this, Words(QT_TRANSLATE_NOOP("TForm2", "The installer could not be written to \"%1\": %2"))
                          .arg(localPath, reason));
}

void TForm2::BtCloseClick()
{
    close();
}

bool TForm2::FormCloseQuery()
{
    // A close asked for while the copy runs takes effect when it has ended.
    if (transferring_) {
        closeRequested_ = true;
        return false;
    }
    return true;
}

void TForm2::closeEvent(QCloseEvent* event)
{
    // Maps FormCloseQuery onto the event: a refused close is ignored and stays pending through
    // closeRequested_.
    if (FormCloseQuery())
        event->accept();
    else
        event->ignore();
}

}  // namespace korvane::ui
