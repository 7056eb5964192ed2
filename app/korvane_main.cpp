// korvane: the main window.

#include "core/FloatEnv.h"
#include "ui/MainWindow.h"
#include "ui/QuitAfterFirstPaint.h"

#include <QApplication>

int main(int argc, char** argv)
{
    korvane::InitFloatingPoint();
    QApplication app(argc, argv);
    QApplication::setApplicationName("korvane");
    QApplication::setApplicationDisplayName("Korvane");

    korvane::ui::TForm1 form;
    if (qEnvironmentVariableIsSet("KORVANE_QUIT_AFTER_FIRST_PAINT"))
        form.installEventFilter(new korvane::ui::QuitAfterFirstPaint(&form));
    form.show();
    return app.exec();
}
