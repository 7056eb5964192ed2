#pragma once

#include "core/TimingExport.h"

#include <QDialog>

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace korvane::ui {

// The competitors of a timing export in start order, the missing bib to
// choose (the first without an electronic time preselected) and the ten
// picked for it marked. OK is offered only when a pick can be made.
class ImportDialog : public QDialog {
    Q_OBJECT
public:
    ImportDialog(QWidget* parent, std::vector<ExportRow> rows);

    // The pick for the chosen bib; nothing when it is refused.
    const std::optional<Pick>& CurrentPick() const { return pick_; }

private:
    void Repick();

    std::vector<ExportRow> rows_;
    std::optional<Pick> pick_;
    QComboBox* missingBib_ = nullptr;
    QTableWidget* table_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* ok_ = nullptr;
};

// Asks which columns hold the bib, the hand and the electronic times (and the
// start order) when an export's headers are not recognised; nothing when
// cancelled.
std::optional<ColumnChoice> AskColumns(QWidget* parent, const std::vector<std::string>& headers);

// Asks the user for a file to import; the empty text when cancelled. The
// system's chooser unless another is set (tests answer it themselves).
using FileChooser = std::function<QString(QWidget* parent)>;
void SetImportFileChooser(FileChooser chooser);
QString ChooseImportFile(QWidget* parent);

}  // namespace korvane::ui
