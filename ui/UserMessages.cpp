/*
 * Turns exceptions into text for the error box, in the current catalogue's language. DescribeError
 * tries the error types it knows in turn (number conversion, settings file, update check) and
 * builds a translated sentence from their fields. Any other exception shows its what() text as it
 * is.
 */
#include "UserMessages.h"

#include "Translation.h"

#include "core/TimeValues.h"
#include "settings/FileIO.h"
#include "update/VersionCheck.h"

namespace korvane::ui {
namespace {

constexpr const char* kContext = "TForm1";

QString Words(const char* source)
{
    return Translate(kContext, source);
}

// The refusals the settings file names itself; the system's own reasons
// (from the C library) come as the system words them.
QString Reason(const std::string& reason)
{
    // QT_TRANSLATE_NOOP only marks these wordings for the catalogue tools. They are translated by
    // Words only when a reason matches one of them exactly.
    static const char* const kKnown[] = {
        QT_TRANSLATE_NOOP("TForm1", "the file is read-only"),
        QT_TRANSLATE_NOOP("TForm1", "the file is locked by another program"),
        QT_TRANSLATE_NOOP("TForm1", "it is a folder"),
    };
    for (const char* known : kKnown)
        if (reason == known)
            return Words(known);
    // Any other reason is taken as a C library message in the local 8-bit encoding.
    return QString::fromLocal8Bit(reason.c_str());
}

}  // namespace

QString DescribeError(const std::exception& error)
{
    // Integer gets the integer wording; every other expected kind gets the float wording.
    if (const auto* conversion = dynamic_cast<const ConversionError*>(&error)) {
        const char* wording = conversion->What() == ConversionError::Expected::Integer
                                  ? QT_TRANSLATE_NOOP("TForm1", "\"%1\" is an invalid integer")
                                  : QT_TRANSLATE_NOOP("TForm1", "\"%1\" is an invalid float");
        return Words(wording).arg(QString::fromStdString(conversion->Text()));
    }
    if (const auto* file = dynamic_cast<const settings::SettingsError*>(&error)) {
        const char* wording = file->WhatFailed() == settings::SettingsError::Action::Read
                                  ? QT_TRANSLATE_NOOP("TForm1", "Cannot read the settings file \"%1\": %2")
                                  : QT_TRANSLATE_NOOP("TForm1", "Cannot write the settings file \"%1\": %2");
        // The first argument fills %1 with the path and the second fills %2 with the reason.
        return Words(wording).arg(QString::fromStdString(file->Path()), Reason(file->Reason()));
    }
    // Update and installation-configuration errors keep their own untranslated detail on a second
    // line, below a translated headline.
    if (dynamic_cast<const update::UpdateError*>(&error) || dynamic_cast<const update::InstallConfigError*>(&error))
        return Words(QT_TRANSLATE_NOOP("TForm1", "Korvane could not check for a newer version.")) + "\n"
               + QString::fromUtf8(error.what());
    return QString::fromUtf8(error.what());
}

}  // namespace korvane::ui
