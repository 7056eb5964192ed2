// korvane: the main window.

#include "core/FloatEnv.h"
#include "ui/DownloadWindow.h"
#include "ui/MainWindow.h"
#include "ui/QuitAfterFirstPaint.h"

#include <QApplication>

int main(int argc, char** argv)
{
    korvane::InitFloatingPoint();
    QApplication app(argc, argv);
    QApplication::setApplicationName("korvane");
    // No display name: the window system would append it to the title, which
    // must end with the version.

    korvane::ui::TForm1 form;
    // The download window as start-up makes it: hidden; Download makes its own.
    korvane::update::CredentialStore passwords;
    korvane::ui::TForm2 Form2(&form, form.InstallConfig(), passwords);
    if (qEnvironmentVariableIsSet("KORVANE_QUIT_AFTER_FIRST_PAINT"))
        form.installEventFilter(new korvane::ui::QuitAfterFirstPaint(&form));
    form.show();
    return app.exec();
}
