/*
 * Imports times from a timing export. A replaceable chooser picks the file, AskColumns maps
 * unknown columns to bib, hand time, electronic time and start order, and ImportDialog lists the
 * rows and the ten picked for the chosen missing bib. Each change of the missing bib reruns
 * Repick, which recomputes the pick, rewrites the Use column and enables OK only when a pick
 * exists. The pick holds pointers into the dialog's own rows, so those rows must not change once
 * it is made.
 */
#include "ImportDialog.h"

#include "Translation.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace korvane::ui {
namespace {

constexpr const char* kContext = "ImportDialog";

QString Words(const char* source)
{
    return Translate(kContext, source);
}

QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

// Shows at least two decimals: a time whose decimals hold one character is formatted with 2, one
// with three keeps 3; an absent time gives the empty text.
QString TimeText(const std::optional<ExportTime>& time)
{
    return time ? Text(time->SheetText(static_cast<int>(std::max<std::size_t>(time->decimals.size(), 2)))) : QString();
}

// Function-local static; until SetImportFileChooser installs one, it is empty and the system
// dialog is used.
FileChooser& Chooser()
{
    static FileChooser chooser;
    return chooser;
}

}  // namespace

void SetImportFileChooser(FileChooser chooser)
{
    Chooser() = std::move(chooser);
}

QString ChooseImportFile(QWidget* parent)
{
    if (Chooser())
        return Chooser()(parent);
    return QFileDialog::getOpenFileName(parent, Words(QT_TRANSLATE_NOOP("ImportDialog", "Import times")),
                                        QDir::currentPath(),
                                        Words(QT_TRANSLATE_NOOP("ImportDialog", "Timing exports (*.csv *.txt);;All files (*)")));
}

ImportDialog::ImportDialog(QWidget* parent, std::vector<ExportRow> rows) : QDialog(parent), rows_(std::move(rows))
{
    setObjectName("ImportDialog");
    setWindowTitle(Words(QT_TRANSLATE_NOOP("ImportDialog", "Import times")));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    missingBib_ = new QComboBox(this);
    missingBib_->setObjectName("MissingBib");
    // Only rows that are not forerunners, have a hand time and lack an electronic time are offered
    // as the missing bib.
    for (const ExportRow& row : rows_)
        if (!row.forerunner && row.hand && !row.electronic)
            missingBib_->addItem(Text(row.bib));
    // The list's signal is connected only later, so this preselection does not call Repick; Repick
    // runs once at the end, after the table, status and OK button it writes to exist.
    if (const auto first = FirstMissingBib(rows_))
        missingBib_->setCurrentText(Text(*first));
    form->addRow(Words(QT_TRANSLATE_NOOP("ImportDialog", "Competitor without an electronic time:")), missingBib_);
    layout->addLayout(form);

    table_ = new QTableWidget(static_cast<int>(rows_.size()), 4, this);
    table_->setObjectName("Competitors");
    table_->setHorizontalHeaderLabels({Words(QT_TRANSLATE_NOOP("ImportDialog", "Bib")),
                                       Words(QT_TRANSLATE_NOOP("ImportDialog", "Hand time")),
                                       Words(QT_TRANSLATE_NOOP("ImportDialog", "Electronic time")),
                                       Words(QT_TRANSLATE_NOOP("ImportDialog", "Use"))});
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    table_->verticalHeader()->setVisible(false);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const int row = static_cast<int>(i);
        table_->setItem(row, 0, new QTableWidgetItem(Text(rows_[i].bib)));
        table_->setItem(row, 1, new QTableWidgetItem(TimeText(rows_[i].hand)));
        table_->setItem(row, 2, new QTableWidgetItem(TimeText(rows_[i].electronic)));
        // An empty item is created in the Use column so Repick can set its text without a null
        // check.
        table_->setItem(row, 3, new QTableWidgetItem);
    }
    layout->addWidget(table_);
    status_ = new QLabel(this);
    status_->setObjectName("PickStatus");
    status_->setWordWrap(true);
    layout->addWidget(status_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    connect(missingBib_, &QComboBox::currentTextChanged, this, &ImportDialog::Repick);
    resize(640, 560);
    Repick();
}

void ImportDialog::Repick()
{
    // The old pick is dropped first, so a refused pick leaves none and OK is disabled.
    pick_.reset();
    QString status;
    try {
        pick_ = PickTen(rows_, missingBib_->currentText().toStdString());
        status = Words(QT_TRANSLATE_NOOP("ImportDialog", "The ten competitors marked are used, in start order."));
    } catch (const PickRefused& refused) {
        // The refusal's own message becomes the status text, read as UTF-8.
        status = QString::fromUtf8(refused.what());
    }
    // An empty list overrides whatever status PickTen gave.
    if (missingBib_->count() == 0)
        status = Words(QT_TRANSLATE_NOOP("ImportDialog", "No competitor of the export lacks an electronic time."));
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        QString mark;
        if (pick_) {
            const ExportRow* row = &rows_[i];
            // Rows are matched by address, because the pick points into rows_: the missing row is
            // marked first, then the picked ten, then forerunners; other rows, and every row when
            // there is no pick, get no mark.
            if (row == pick_->missing)
                mark = Words(QT_TRANSLATE_NOOP("ImportDialog", "missing"));
            else if (std::find(pick_->picked.begin(), pick_->picked.end(), row) != pick_->picked.end())
                mark = QStringLiteral("\u2714");
            else if (rows_[i].forerunner)
                mark = Words(QT_TRANSLATE_NOOP("ImportDialog", "forerunner"));
        }
        table_->item(static_cast<int>(i), 3)->setText(mark);
    }
    status_->setText(status);
    ok_->setEnabled(pick_.has_value());
}

std::optional<ColumnChoice> AskColumns(QWidget* parent, const std::vector<std::string>& headers)
{
    QDialog dialog(parent);
    dialog.setObjectName("ImportColumns");
    dialog.setWindowTitle(Words(QT_TRANSLATE_NOOP("ImportDialog", "Columns of the export")));
    auto* form = new QFormLayout(&dialog);
    form->addRow(new QLabel(Words(QT_TRANSLATE_NOOP("ImportDialog", "The headers of this export are not known. Which "
                                                                    "column holds what?")), &dialog));
    const auto combo = [&](const char* name, const char* label, bool optional) {
        auto* box = new QComboBox(&dialog);
        box->setObjectName(name);
        if (optional)
            box->addItem(Words(QT_TRANSLATE_NOOP("ImportDialog", "(the file's order)")));
        for (const std::string& header : headers)
            box->addItem(Text(header));
        form->addRow(Words(label), box);
        return box;
    };
    QComboBox* bib = combo("ColumnBib", QT_TRANSLATE_NOOP("ImportDialog", "Bib"), false);
    QComboBox* hand = combo("ColumnHand", QT_TRANSLATE_NOOP("ImportDialog", "Hand time"), false);
    QComboBox* electronic = combo("ColumnElectronic", QT_TRANSLATE_NOOP("ImportDialog", "Electronic time"), false);
    QComboBox* order = combo("ColumnOrder", QT_TRANSLATE_NOOP("ImportDialog", "Start order"), true);
    // Preselects the second and third columns for hand and electronic times, clamped to the last
    // entry when there are fewer headers; with no headers the index is -1, which leaves nothing
    // selected.
    hand->setCurrentIndex(std::min(1, hand->count() - 1));
    electronic->setCurrentIndex(std::min(2, electronic->count() - 1));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    ColumnChoice choice;
    // Columns are returned as 1-based numbers in text: index 0 gives "1".
    choice.bib = std::to_string(bib->currentIndex() + 1);
    choice.hand = std::to_string(hand->currentIndex() + 1);
    choice.electronic = std::to_string(electronic->currentIndex() + 1);
    // The start-order list has "(the file's order)" at index 0, so index k already stands for
    // column k; index 0 leaves order unset.
    if (order->currentIndex() > 0)
        choice.order = std::to_string(order->currentIndex());
    return choice;
}

}  // namespace korvane::ui
