/*
 * Shows the journal's records in a read-only table, newest first, and ends with a result code
 * naming the action chosen. The constructor fills the table by reading the records backwards, and
 * Chosen maps the current row back the same way, so both rely on the journal reference outliving
 * the dialog. Load and Print finish through done() with 100 and 101, which differ from Accepted
 * and Rejected; Close rejects.
 */
#include "HistoryDialog.h"

#include "Translation.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace korvane::ui {
namespace {

QString Words(const char* source)
{
    return Translate("HistoryDialog", source);
}

}  // namespace

HistoryDialog::HistoryDialog(QWidget* parent, const JournalContents& journal) : QDialog(parent), journal_(journal)
{
    setObjectName("HistoryDialog");
    setWindowTitle(Words(QT_TRANSLATE_NOOP("HistoryDialog", "History of calculations")));
    auto* layout = new QVBoxLayout(this);
    const int count = static_cast<int>(journal.records.size());
    table_ = new QTableWidget(count, 4, this);
    table_->setObjectName("Records");
    table_->setHorizontalHeaderLabels({Words(QT_TRANSLATE_NOOP("HistoryDialog", "No.")),
                                       Words(QT_TRANSLATE_NOOP("HistoryDialog", "Time")),
                                       Words(QT_TRANSLATE_NOOP("HistoryDialog", "Missing bib")),
                                       Words(QT_TRANSLATE_NOOP("HistoryDialog", "EET"))});
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->verticalHeader()->setVisible(false);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Newest first.
    for (int i = 0; i < count; ++i) {
        // Row i shows record count-1-i: with 3 records, row 0 holds record 2 and row 2 holds
        // record 0.
        const JournalRecord& record = journal.records[static_cast<std::size_t>(count - 1 - i)];
        const QString cells[] = {QString::number(record.number), QString::fromStdString(record.time),
                                 QString::fromStdString(record.missingBib), QString::fromStdString(record.eet)};
        for (int column = 0; column < 4; ++column)
            table_->setItem(i, column, new QTableWidgetItem(cells[column]));
    }
    // Preselects the newest record so Load or Print acts on it without a click; with no records
    // nothing is selected and both buttons stay disabled.
    if (count > 0)
        table_->selectRow(0);
    layout->addWidget(table_);
    // Shown only when the journal reported skipped lines, their count filling %1.
    if (journal.damagedLines > 0) {
        auto* note = new QLabel(Words(QT_TRANSLATE_NOOP("HistoryDialog", "%1 damaged line(s) of the journal were "
                                                                         "skipped: a calculation was cut short."))
                                    .arg(journal.damagedLines),
                                this);
        note->setObjectName("DamagedNote");
        note->setWordWrap(true);
        layout->addWidget(note);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* load = buttons->addButton(Words(QT_TRANSLATE_NOOP("HistoryDialog", "Load into sheet")),
                                           QDialogButtonBox::ActionRole);
    load->setObjectName("LoadIntoSheet");
    QPushButton* print = buttons->addButton(Words(QT_TRANSLATE_NOOP("HistoryDialog", "Print")), QDialogButtonBox::ActionRole);
    print->setObjectName("PrintRecord");
    load->setEnabled(count > 0);
    print->setEnabled(count > 0);
    // done() with the enum value lets the caller tell Load and Print apart from a plain close,
    // which returns Rejected.
    connect(load, &QPushButton::clicked, this, [this] { done(Load); });
    connect(print, &QPushButton::clicked, this, [this] { done(Print); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(560, 420);
}

const JournalRecord* HistoryDialog::Chosen() const
{
    const int row = table_->currentRow();
    const int count = static_cast<int>(journal_.records.size());
    // No current row (-1), or a row past the records, gives nullptr; otherwise the row is mapped
    // back with the same count-1-row reversal used when filling.
    if (row < 0 || row >= count)
        return nullptr;
    return &journal_.records[static_cast<std::size_t>(count - 1 - row)];
}

}  // namespace korvane::ui
