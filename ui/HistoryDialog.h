#pragma once

#include "core/Journal.h"

#include <QDialog>

class QTableWidget;

namespace korvane::ui {

// The journal of calculations, newest first, with "Load into sheet" and
// "Print" for the chosen record.
class HistoryDialog : public QDialog {
    Q_OBJECT
public:
    enum Action { Load = 100, Print = 101 };
    HistoryDialog(QWidget* parent, const JournalContents& journal);

    // The record chosen when the dialog ended with Load or Print.
    const JournalRecord* Chosen() const;

private:
    const JournalContents& journal_;
    QTableWidget* table_ = nullptr;
};

}  // namespace korvane::ui
