// The yardstick for start-up: an empty Qt window, shown and painted once.

#include "ui/QuitAfterFirstPaint.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(640, 480);
    window.installEventFilter(new korvane::ui::QuitAfterFirstPaint(&window));
    window.show();
    return app.exec();
}
