/*
 * Scales design coordinates by logical DPI over 120 and rounds each value on its own: at 96 DPI,
 * Px(605) is 484.
 */
#include "DesignLayout.h"

#include <QScreen>

#include <cmath>

namespace korvane::ui {

// Without a screen, 96 DPI is assumed.
DesignLayout::DesignLayout(const QScreen* screen) : DesignLayout(screen ? screen->logicalDotsPerInch() : 96.0) {}

int DesignLayout::Px(int design) const
{
    return static_cast<int>(std::lround(design * scale_));
}

QRect DesignLayout::Rect(int left, int top, int width, int height) const
{
    return QRect(Px(left), Px(top), Px(width), Px(height));
}

QSize DesignLayout::Size(int width, int height) const
{
    return QSize(Px(width), Px(height));
}

QSize WindowSizeForScreen(QSize screenPixels)
{
    // A 1920 by 1080 screen gives 1420 by 880.
    return QSize(screenPixels.width() - 500, screenPixels.height() - 200);
}

}  // namespace korvane::ui
