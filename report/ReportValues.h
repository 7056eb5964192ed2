#pragma once

#include "core/Sheet.h"

#include <QDateTime>
#include <QHash>
#include <QString>

#include <functional>

class QLocale;

namespace korvane::report {

// The separators of the user's regional settings for dates and times.
struct DateSeparators {
    QString date = QStringLiteral("/");
    QString time = QStringLiteral(":");
};

// The separators a locale's short date and time formats use.
DateSeparators SeparatorsOf(const QLocale& locale);

// "on 12/24/2024  -  09:05:07", "le 24/12/2024 - 09:05:07", "am ..." by
// language code: month first in English and German, day first otherwise.
QString DateText(const QString& langCode, const QDateTime& when, const DateSeparators& separators);

// Everything a report may ask for, as the window (or a stored sheet) shows it.
struct ReportSource {
    QString title;     // with its version suffix
    QString langCode;
    // Captions by control name: LbMissingBib, LbMissingHandTime, LbET,
    // LbDelta, LbSommeDelta, LbSommeDeltaby10, gbMissing, LbEETCalculated,
    // LbForbib.
    QHash<QString, QString> captions;
    Sheet sheet;
    DateSeparators separators;
    // The clock read at every request.
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
};

// The value of a template variable; names are compared in capitals and an
// unknown name is empty.
QString ReportValue(const ReportSource& source, const QString& name);

// A memo line with every [NAME] replaced by its value. Brackets inside quotes
// are not variables; an unmatched "[" runs to the end of the line; a " #fmt"
// inside the brackets is a format, not part of the name.
QString SubstituteVariables(const QString& line, const std::function<QString(const QString&)>& value);

// The texts a report names in the catalogue in force.
QHash<QString, QString> CaptionsFromCatalogue();

// The title of the main window in the catalogue in force, followed by
// " - " and the version once.
QString TitleFromCatalogue();

}  // namespace korvane::report
