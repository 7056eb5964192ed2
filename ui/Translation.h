#pragma once

#include "Catalogue.h"

#include <QString>

class QWidget;

namespace korvane::ui {

using korvane::LoadCatalogue;
using korvane::Translate;

// Marks a control's text (a label's or button's text, a group box's title, a
// window's title) as translatable and shows it in the catalogue in force.
// The control's object name is its identity.
void SetTranslatableText(QWidget* widget, const char* context, const char* source);

// The same for a text whose wording alone identifies it (a message put in a
// line that shows many).
void SetTranslatableMessage(QWidget* widget, const char* context, const char* source);

// Shows every marked text of a window, the window's title included, in the
// catalogue in force.
void RetranslateWindow(QWidget* window);

}  // namespace korvane::ui
