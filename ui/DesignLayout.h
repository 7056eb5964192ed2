#pragma once

#include <QRect>
#include <QSize>

class QScreen;

namespace korvane::ui {

// Window layouts are drawn at 120 pixels per inch; this turns design pixels
// into Qt's logical pixels for the screen the window is on, so fields stay
// under their headings whatever the resolution.
class DesignLayout {
public:
    explicit DesignLayout(const QScreen* screen);
    explicit DesignLayout(double logicalDotsPerInch) : scale_(logicalDotsPerInch / 120.0) {}

    int Px(int design) const;
    QRect Rect(int left, int top, int width, int height) const;
    QSize Size(int width, int height) const;

private:
    double scale_;
};

// The main window takes the screen less 500 pixels across and 200 down.
QSize WindowSizeForScreen(QSize screenPixels);

}  // namespace korvane::ui
