#pragma once

#include "UserMessages.h"

#include <QString>

#include <functional>

class QWidget;

namespace korvane::ui {

// Where errors that escape an event handler go: the standard error box,
// unless another sink is installed (tests collect them instead).
using ErrorSink = std::function<void(QWidget* parent, const QString& message)>;
void SetErrorSink(ErrorSink sink);
void ReportError(QWidget* parent, const QString& message);

// Where the program's informations go (a newer version): a message box,
// unless another sink is installed.
void SetInformationSink(ErrorSink sink);
void ShowInformation(QWidget* parent, const QString& message);

// The busy cursor for the whole application, for as long as the object lives.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// Runs an event handler; an error it raises is reported and the program goes
// on. Whatever the handler did before the error stays done.
template <typename Handler>
void RunHandler(QWidget* parent, Handler&& handler)
{
    try {
        handler();
    } catch (const std::exception& error) {
        ReportError(parent, DescribeError(error));
    }
}

}  // namespace korvane::ui
