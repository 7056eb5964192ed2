#pragma once

#include <QString>

class QWidget;

namespace korvane::ui {

// Loads the catalogue of a language code ("en", "fr", "de"): the one built
// into the program, with a korvane_<code>.qm beside the executable taking
// precedence wording by wording, so an installation can correct a text
// without a rebuild. Returns false, keeping the catalogue in force, when
// neither exists.
bool LoadCatalogue(const QString& code);

// The catalogue's wording of a text: first by the identity of the text (the
// control's name, when given), then by its source wording; the source when
// the catalogue has neither.
QString Translate(const char* context, const char* source, const char* identity = nullptr);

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
