#pragma once

#include <QString>

namespace korvane {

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

}  // namespace korvane
