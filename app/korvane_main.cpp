// korvane: the main window.

#include "core/FloatEnv.h"
#include "core/Version.h"
#include "ui/DownloadWindow.h"
#include "ui/MainWindow.h"
#include "ui/QuitAfterFirstPaint.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    korvane::InitFloatingPoint();
    // Answered before any window system is needed.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("korvane %s\n", korvane::CurrentVersion);
        return 0;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName("korvane");
    // The window takes no argument besides Qt's own and --version.
    if (QCoreApplication::arguments().size() > 1) {
        std::fprintf(stderr, "Usage: korvane [--version]\nThe window takes no other argument; korvane-cli --help "
                             "lists the command-line tools.\n");
        return 1;
    }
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
