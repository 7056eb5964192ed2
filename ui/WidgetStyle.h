#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>

class QWidget;

namespace korvane::ui {

inline const QColor kSilver(192, 192, 192);
inline const QColor kRed(255, 0, 0);
inline const QColor kLime(0, 255, 0);
inline const QColor kWhite(255, 255, 255);

// Arial where it is installed, its metric-compatible stand-ins elsewhere.
QFont ArialFont(int points, bool narrow = false);

// The system colour of information backgrounds (tooltips).
QColor InfoColour();

// The background of a label (its window colour) or an edit field (its base).
void SetBackground(QWidget* widget, QPalette::ColorRole role, const QColor& colour);

}  // namespace korvane::ui
