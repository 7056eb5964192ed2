/*
 * Produces the texts that memo variables print. ReportValue maps one variable name, in any case,
 * to the title, a date line, a translated caption or a field of the source's sheet.
 * SubstituteVariables replaces each bracketed name in a memo line with what a lookup returns. The
 * date line uses the locale's separators, while captions and the title come from the translation
 * catalogue.
 */
#include "ReportValues.h"

#include "Catalogue.h"

#include "core/Version.h"

#include <QLocale>

namespace korvane::report {
namespace {

QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

// The first character of a format that is neither a letter nor a blank.
QString FirstSeparator(const QString& format, const QString& fallback)
{
    // Text between single quotes is literal and skipped: "dd.MM.yyyy" gives ".", and a format of
    // letters only gives fallback.
    bool quoted = false;
    for (const QChar c : format) {
        if (c == u'\'')
            quoted = !quoted;
        else if (!quoted && !c.isLetter() && !c.isSpace())
            return QString(c);
    }
    return fallback;
}

QString TwoDigits(int value)
{
    // Pads to at least two digits: 7 gives "07", and 123 stays "123".
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

}  // namespace

DateSeparators SeparatorsOf(const QLocale& locale)
{
    return {FirstSeparator(locale.dateFormat(QLocale::ShortFormat), QStringLiteral("/")),
            FirstSeparator(locale.timeFormat(QLocale::ShortFormat), QStringLiteral(":"))};
}

QString DateText(const QString& langCode, const QDateTime& when, const DateSeparators& separators)
{
    const QDate date = when.date();
    const QTime time = when.time();
    const QString clock = TwoDigits(time.hour()) + separators.time + TwoDigits(time.minute()) + separators.time
                          + TwoDigits(time.second());
    const QString day = TwoDigits(date.day());
    const QString month = TwoDigits(date.month());
    const QString year = QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
    // English and German put the month first, with a two-space dash before the clock. Every other
    // language puts the day first, prefixed "le ", with a single-space dash.
    if (langCode == u"en" || langCode == u"de") {
        const QString prefix = langCode == u"en" ? QStringLiteral("on ") : QStringLiteral("am ");
        return prefix + month + separators.date + day + separators.date + year + QStringLiteral("  -  ") + clock;
    }
    return QStringLiteral("le ") + day + separators.date + month + separators.date + year + QStringLiteral(" - ") + clock;
}

QString ReportValue(const ReportSource& source, const QString& name)
{
    // The clock is read at every request, as a report engine asks.
    const QString date = DateText(source.langCode, source.now(), source.separators);
    // Names are upper-cased, so lookups ignore case. A name that matches nothing gives an empty
    // string.
    const QString key = name.toUpper();
    const auto caption = [&](const char* control) { return source.captions.value(QString::fromLatin1(control)); };
    const Sheet& sheet = source.sheet;

    if (key == u"TITLE") return source.title;
    if (key == u"MYDATE") return date;
    if (key == u"LABEL_BIBS") return caption("LbMissingBib");
    if (key == u"LABEL_MT") return caption("LbMissingHandTime");
    if (key == u"LABEL_ET") return caption("LbET");
    if (key == u"LABEL_DELTA") return caption("LbDelta");
    if (key == u"LABEL_SUMDELTAS") return caption("LbSommeDelta");
    if (key == u"LABEL_SUMDELTASBY10") return caption("LbSommeDeltaby10");
    if (key == u"DELTAS") return Text(sheet.EDSumDeltas);
    if (key == u"DELTASBY10") return Text(sheet.EDSumDeltasby10);
    if (key == u"MISSING_DATA") return caption("gbMissing");
    if (key == u"MISSING_BIB") return Text(sheet.TEMissingBib);
    if (key == u"MISSING_MT") return Text(sheet.TEMissingHandTime);
    if (key == u"MISSING_LBLEET") return caption("LbEETCalculated");
    if (key == u"MISSING_EET") return Text(sheet.TEEETCalculated);
    if (key == u"FORBIB") return caption("LbForbib");
    if (key == u"VERSION") return QStringLiteral("korvane version : ") + CurrentVersion;

    // BIBn, MTn, ETn, DELTAn for rows 1 to 10, written without leading zeros.
    struct RowVariable { const char* prefix; RowColumn column; };
    static constexpr RowVariable kRows[] = {
        {"BIB", RowColumn::Bib}, {"MT", RowColumn::Hand}, {"ET", RowColumn::Electronic}, {"DELTA", RowColumn::Delta}};
    for (const RowVariable& row : kRows) {
        const QLatin1StringView prefix(row.prefix);
        if (!key.startsWith(prefix))
            continue;
        const QString number = key.mid(prefix.size());
        bool ok = false;
        const int n = number.toInt(&ok);
        // The row number must be between 1 and kRowCount and written plainly: BIB3 reads row 3,
        // while BIB03, BIB+3 and BIB0 give nothing. Fixed names such as DELTAS and MISSING_MT are
        // matched above, before these prefixes.
        if (ok && n >= 1 && n <= kRowCount && number == QString::number(n))
            return Text(sheet.Field(n, row.column));
    }
    return {};
}

QString SubstituteVariables(const QString& line, const std::function<QString(const QString&)>& value)
{
    QString out;
    QChar quote;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        // Text in single or double quotes is copied unchanged up to the matching quote, so
        // brackets inside it are not replaced.
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            out += c;
        } else if (c == u'\'' || c == u'"') {
            quote = c;
            out += c;
        } else if (c == u'[') {
            // A name runs to the next ']' or, with none, to the end of the line. Anything from "
            // #" on is dropped, so "[DELTAS #0.00]" asks for DELTAS.
            qsizetype end = line.indexOf(u']', i + 1);
            if (end < 0)
                end = line.size();
            QString name = line.mid(i + 1, end - i - 1);
            if (const qsizetype format = name.indexOf(QStringLiteral(" #")); format >= 0)
                name.truncate(format);
            out += value(name.trimmed());
            i = end;
        } else {
            out += c;
        }
    }
    return out;
}

QHash<QString, QString> CaptionsFromCatalogue()
{
    struct Caption { const char* control; const char* source; };
    static constexpr Caption kCaptions[] = {
        {"LbMissingBib", "Missing Bib"},
        {"LbMissingHandTime", "Hand Time or Time from System B"},
        {"LbET", "Electronic Times"},
        {"LbDelta", "Delta"},
        {"LbSommeDelta", "Sum of deltas"},
        {"LbSommeDeltaby10", "Correction value"},
        {"gbMissing", "Missing Data"},
        {"LbEETCalculated", "EET Calculated"},
        {"LbForbib", "For Bib"},
    };
    QHash<QString, QString> captions;
    for (const Caption& caption : kCaptions)
        captions.insert(QString::fromLatin1(caption.control), Translate("TForm1", caption.source, caption.control));
    return captions;
}

QString TitleFromCatalogue()
{
    // The title is the translated form caption, then " - ", then the version.
    return Translate("TForm1", "Calculation of an EET", "Form1") + QStringLiteral(" - ") + CurrentVersion;
}

}  // namespace korvane::report
