/*
 * Sends error and information messages to a replaceable sink, or to a standard message box when no
 * sink is set, and holds the application's busy cursor for as long as a BusyCursor object lives.
 */
#include "ErrorReport.h"

#include <QApplication>
#include <QMessageBox>

namespace korvane::ui {
namespace {

// Function-local statics, built on first use; an empty sink means the message box is used.
ErrorSink& Sink()
{
    static ErrorSink sink;
    return sink;
}

ErrorSink& InformationSink()
{
    static ErrorSink sink;
    return sink;
}

}  // namespace

void SetErrorSink(ErrorSink sink)
{
    Sink() = std::move(sink);
}

void ReportError(QWidget* parent, const QString& message)
{
    if (Sink())
        Sink()(parent, message);
    else
        QMessageBox::critical(parent, QStringLiteral("Korvane"), message);
}

void SetInformationSink(ErrorSink sink)
{
    InformationSink() = std::move(sink);
}

void ShowInformation(QWidget* parent, const QString& message)
{
    if (InformationSink())
        InformationSink()(parent, message);
    else
        QMessageBox::information(parent, QStringLiteral("Korvane"), message);
}

BusyCursor::BusyCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyCursor::~BusyCursor()
{
    QApplication::restoreOverrideCursor();
}

}  // namespace korvane::ui
