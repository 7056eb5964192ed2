/*
 * Builds bold fonts and sets widget background colours, starting from the application's palette.
 */
#include "WidgetStyle.h"

#include <QApplication>
#include <QWidget>

namespace korvane::ui {

QFont ArialFont(int points, bool narrow)
{
    QFont font;
    // Qt tries the families in the order given; every font is bold whatever its size.
    font.setFamilies(narrow ? QStringList{"Arial Narrow", "Liberation Sans Narrow", "Arial"}
                            : QStringList{"Arial", "Liberation Sans", "Arimo"});
    font.setPointSize(points);
    font.setBold(true);
    return font;
}

QColor InfoColour()
{
    return QApplication::palette().color(QPalette::ToolTipBase);
}

void SetBackground(QWidget* widget, QPalette::ColorRole role, const QColor& colour)
{
    QPalette palette = widget->palette();
    // The colour is set for all colour groups, so active, inactive and disabled states look the
    // same.
    palette.setColor(QPalette::All, role, colour);
    widget->setPalette(palette);
    // Only the Window role needs auto fill; an edit field paints its Base colour itself.
    widget->setAutoFillBackground(role == QPalette::Window);
}

}  // namespace korvane::ui
