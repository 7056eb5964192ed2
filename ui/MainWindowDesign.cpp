// The main window's controls as designed: places, captions, colours, events.

#include "MainWindow.h"

#include "DesignLayout.h"
#include "MaskedEdit.h"
#include "Translation.h"
#include "WidgetStyle.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>

namespace korvane::ui {
namespace {

// Translation context for every caption in this file. It has to match the "TForm1" in each
// QT_TRANSLATE_NOOP marker so the catalogues file these captions under the context
// SetTranslatableText is given.
constexpr const char* kContext = "TForm1";

// One fixed label as designed: its object name, its untranslated caption, and its rectangle in
// design units before layout scales it. Only a label that spans several lines sets wraps.
struct StaticLabel {
    const char* name;
    const char* caption;
    int left, top, width, height;
    Qt::Alignment alignment;
    bool wraps = false;
};

constexpr Qt::Alignment kCentre = Qt::AlignCenter;
// Right-aligned but vertically centred, so the accuracy captions line up with the lists beside
// them.
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

// Labels placed straight on the sheet area. BuildStaticControls later finds four of them by name.
const StaticLabel kWindowLabels[] = {
    {"LbSelectLanguage", QT_TRANSLATE_NOOP("TForm1", "Select a language"), 96, 25, 178, 28, kCentre},
    {"LbMTAccuracy", QT_TRANSLATE_NOOP("TForm1", "Hand times accuracy"), 312, 25, 310, 26, kRight},
    {"LbETAccuracy", QT_TRANSLATE_NOOP("TForm1", "Electronic times accuracy"), 312, 72, 310, 26, kRight},
    {"LbBibs", QT_TRANSLATE_NOOP("TForm1", "Bibs"), 129, 149, 111, 27, kCentre},
    {"LbMT", QT_TRANSLATE_NOOP("TForm1", "Hand Times"), 270, 149, 150, 27, kCentre},
    {"LbET", QT_TRANSLATE_NOOP("TForm1", "Electronic Times"), 450, 149, 150, 27, kCentre},
    {"LbDelta", QT_TRANSLATE_NOOP("TForm1", "Delta"), 630, 149, 130, 27, kCentre},
    {"LbSommeDelta", QT_TRANSLATE_NOOP("TForm1", "Sum of deltas"), 416, 592, 184, 24, kCentre},
    {"LbSommeDeltaby10", QT_TRANSLATE_NOOP("TForm1", "Correction value"), 416, 624, 184, 24, kCentre},
};

// Positions here are relative to the group box's client area, and addLabel adds
// kGroupClientLeft/Top. For example, LbMissingBib at 32, 8 lands at 34, 29 inside gbMissing.
const StaticLabel kGroupLabels[] = {
    {"LbMissingBib", QT_TRANSLATE_NOOP("TForm1", "Missing Bib"), 32, 8, 192, 27, kCentre},
    {"LbMissingHandTime", QT_TRANSLATE_NOOP("TForm1", "Hand Time or Time from System B"), 33, 90, 191, 62, kCentre, true},
    {"LbEETCalculated", QT_TRANSLATE_NOOP("TForm1", "EET Calculated"), 32, 208, 192, 27, kCentre},
};

// The group box's client area starts inside its frame and under its title.
constexpr int kGroupClientLeft = 2;
constexpr int kGroupClientTop = 21;

// The sheet's size in design units. The sheet area is fixed at this size, so the scroll area
// scrolls it when the window is smaller.
constexpr int kDesignWidth = 1185;
constexpr int kDesignHeight = 834;

}  // namespace

// The message line's caption as designed. It has its own catalogue entry, apart from the texts
// core reports through ShowMessage.
const char* const TForm1::kMessageLineDesignText = QT_TRANSLATE_NOOP("TForm1", "Wrong Format !");

// Builds every control except the row fields. sheetArea_ is created here and parents the fields
// BuildRowControls adds, so this runs first.
void TForm1::BuildStaticControls(const DesignLayout& layout)
{
    SetTranslatableText(this, kContext, QT_TRANSLATE_NOOP("TForm1", "Calculation of an EET"));
    setFont(ArialFont(9));
    // The scroll area takes no focus, so Tab moves between the fields rather than stopping on the
    // scroller.
    auto* scroller = new QScrollArea(this);
    scroller->setObjectName("Scroller");
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setFocusPolicy(Qt::NoFocus);
    // Created without a parent: setWidget hands it to the scroll area, which then owns it.
    sheetArea_ = new QWidget;
    sheetArea_->setObjectName("SheetArea");
    sheetArea_->setFixedSize(layout.Size(kDesignWidth, kDesignHeight));
    scroller->setWidget(sheetArea_);
    setCentralWidget(scroller);

    // Every helper scales design units through layout.Rect. addLabel also shifts the design
    // position by offset, which is zero on the sheet and the client offset inside the group box.
    auto addLabel = [&](QWidget* parent, const StaticLabel& design, QPoint offset) {
        auto* label = new QLabel(parent);
        label->setObjectName(design.name);
        SetTranslatableText(label, kContext, design.caption);
        label->setGeometry(layout.Rect(design.left + offset.x(), design.top + offset.y(), design.width, design.height));
        label->setAlignment(design.alignment);
        label->setWordWrap(design.wraps);
        SetBackground(label, QPalette::Window, kSilver);
        return label;
    };
    auto addButton = [&](QWidget* parent, const char* name, const char* caption, QRect design) {
        auto* button = new QPushButton(parent);
        button->setObjectName(name);
        SetTranslatableText(button, kContext, caption);
        button->setGeometry(layout.Rect(design.x(), design.y(), design.width(), design.height()));
        return button;
    };
    // The tag is the position MaskEditExit reads. The group box's fields use 0, 100 and 101, while
    // the row fields take theirs from Sheet::Index in BuildRowControls.
    auto addEdit = [&](QWidget* parent, const char* name, QRect design, int tag) {
        auto* edit = new MaskedEdit(parent);
        edit->setObjectName(name);
        edit->setGeometry(layout.Rect(design.x(), design.y(), design.width(), design.height()));
        edit->setAlignment(Qt::AlignCenter);
        edit->SetTag(tag);
        return edit;
    };
    // Sum fields sit in the Delta column's left and width. Disabled and unfocusable, they only
    // show results.
    auto addSum = [&](const char* name, int top) {
        auto* edit = new QLineEdit(sheetArea_);
        edit->setObjectName(name);
        edit->setGeometry(layout.Rect(630, top, 130, 26));
        edit->setEnabled(false);
        edit->setFocusPolicy(Qt::NoFocus);
        SetBackground(edit, QPalette::Base, InfoColour());
        return edit;
    };

    for (const auto& design : kWindowLabels)
        addLabel(sheetArea_, design, {});
    // The lists built at start-up take their places from these labels.
    LbSelectLanguage = sheetArea_->findChild<QLabel*>("LbSelectLanguage");
    // Found by object name, so renaming one of these entries in kWindowLabels leaves its pointer
    // null.
    LbMTAccuracy = sheetArea_->findChild<QLabel*>("LbMTAccuracy");
    LbETAccuracy = sheetArea_->findChild<QLabel*>("LbETAccuracy");
    LbDelta = sheetArea_->findChild<QLabel*>("LbDelta");

    // The message line: white bold text on red, wrapping over its full width. ShowMessage and
    // HideMessage switch it on and off.
    LbMessage = new QLabel(sheetArea_);
    LbMessage->setObjectName("LbMessage");
    SetTranslatableMessage(LbMessage, kContext, kMessageLineDesignText);
    LbMessage->setGeometry(layout.Rect(129, 664, 631, 71));
    LbMessage->setAlignment(kCentre);
    LbMessage->setWordWrap(true);
    LbMessage->setFont(ArialFont(12, true));
    SetBackground(LbMessage, QPalette::Window, kRed);
    // Set for all colour groups, so the text stays white while the window is inactive.
    QPalette messagePalette = LbMessage->palette();
    messagePalette.setColor(QPalette::All, QPalette::WindowText, kWhite);
    LbMessage->setPalette(messagePalette);

    // A caption kept for the printed report only.
    auto* forBib = new QLabel(sheetArea_);
    // ReportSourceFromWindow still reads this hidden label's caption by name for the printed
    // report.
    forBib->setObjectName("LbForbib");
    SetTranslatableText(forBib, kContext, QT_TRANSLATE_NOOP("TForm1", "For Bib"));
    // Only placed, then sized by adjustSize to its caption as it reads at this point.
    forBib->move(layout.Px(856), layout.Px(670));
    forBib->adjustSize();
    forBib->hide();

    btnExit = addButton(sheetArea_, "btnExit", QT_TRANSLATE_NOOP("TForm1", "Exit"), {896, 25, 132, 26});
    btnClear = addButton(sheetArea_, "btnClear", QT_TRANSLATE_NOOP("TForm1", "Erase"), {900, 72, 128, 26});
    connect(btnExit, &QPushButton::clicked, this, &TForm1::btnExitClick);
    connect(btnClear, &QPushButton::clicked, this, &TForm1::btnClearClick);

    // Its title and its labels are also read by name when a report is printed.
    gbMissing = new QGroupBox(sheetArea_);
    gbMissing->setObjectName("gbMissing");
    SetTranslatableText(gbMissing, kContext, QT_TRANSLATE_NOOP("TForm1", "Missing Data"));
    gbMissing->setGeometry(layout.Rect(832, 122, 256, 525));
    const QPoint client(kGroupClientLeft, kGroupClientTop);
    for (const auto& design : kGroupLabels)
        addLabel(gbMissing, design, client);
    // Tag 0: in MaskEditExit the check position > 1 fails, so no hand text is passed for this
    // field.
    TEMissingBib = addEdit(gbMissing, "TEMissingBib", {32 + client.x(), 48 + client.y(), 192, 26}, 0);
    TEMissingHandTime = addEdit(gbMissing, "TEMissingHandTime", {33 + client.x(), 165 + client.y(), 192, 26}, 100);
    TEEETCalculated = addEdit(gbMissing, "TEEETCalculated", {32 + client.x(), 248 + client.y(), 192, 26}, 101);
    // The calculated EET is read-only. A result that does not fit the mask appears verbatim
    // through MaskedEdit's ShowAsIs rather than being forced into the mask.
    TEEETCalculated->setReadOnly(true);
    TEEETCalculated->SetShowsUnfitTextAsIs(true);
    BtCalculate = addButton(gbMissing, "BtCalculate", QT_TRANSLATE_NOOP("TForm1", "Calculate"), {52 + client.x(), 424 + client.y(), 159, 32});
    BtPrint = addButton(gbMissing, "BtPrint", QT_TRANSLATE_NOOP("TForm1", "Print"), {52 + client.x(), 464 + client.y(), 159, 29});
    connect(BtCalculate, &QPushButton::clicked, this, &TForm1::BtCalculateClick);
    connect(BtPrint, &QPushButton::clicked, this, &TForm1::BtPrintClick);
    // clicked fires on a left press and release inside the field, so clicking the bib field runs
    // Calculate.
    connect(TEMissingBib, &MaskedEdit::clicked, this, &TForm1::BtCalculateClick);
    connect(TEMissingBib, &MaskedEdit::exited, this, &TForm1::MaskEditExit);
    // TEMissingBibChange does nothing, so typing a bib has no effect until Calculate.
    connect(TEMissingBib, &QLineEdit::textChanged, this, &TForm1::TEMissingBibChange);

    // The tops, 592 and 624, match the LbSommeDelta and LbSommeDeltaby10 labels beside them.
    EDSumDeltas = addSum("EDSumDeltas", 592);
    EDSumDeltasby10 = addSum("EDSumDeltasby10", 624);

    // Hidden as built. BtDownloadClick hides it again when pressed.
    BtDownload = addButton(sheetArea_, "BtDownload", QT_TRANSLATE_NOOP("TForm1", "Download the new version"), {840, 440, 242, 104});
    QPalette lime = BtDownload->palette();
    lime.setColor(QPalette::All, QPalette::Button, kLime);
    BtDownload->setPalette(lime);
    BtDownload->hide();
    connect(BtDownload, &QPushButton::clicked, this, &TForm1::BtDownloadClick);

    // Beyond the original design: in the free band under the message line.
    BtImport = addButton(sheetArea_, "BtImport", QT_TRANSLATE_NOOP("TForm1", "Import times..."), {129, 752, 200, 30});
    connect(BtImport, &QPushButton::clicked, this, &TForm1::BtImportClick);
    BtHistory = addButton(sheetArea_, "BtHistory", QT_TRANSLATE_NOOP("TForm1", "History..."), {349, 752, 200, 30});
    connect(BtHistory, &QPushButton::clicked, this, &TForm1::BtHistoryClick);
}


// Builds one sheet row: a row number and four fields, each row 40 design units below the last. For
// row 3, the fields' top is (3 - 1) * 40 + 190 = 270 and the number's is 255.
MaskedEdit* TForm1::BuildRowControls(const DesignLayout& layout, int row)
{
    struct Column { RowColumn column; int left; int width; };
    static constexpr Column kColumns[] = {
        {RowColumn::Bib, 127, 115}, {RowColumn::Hand, 270, 150},
        {RowColumn::Electronic, 450, 150}, {RowColumn::Delta, 630, 130},
    };
    auto* number = new QLabel(QString::number(row), sheetArea_);
    number->setObjectName(QStringLiteral("RowLabel%1").arg(row));
    // The number is 50 units tall from 15 above the fields, so it is centred beside the 26-unit
    // fields.
    number->setGeometry(layout.Rect(100, (row - 1) * 40 + 175, 20, 50));
    number->setAlignment(kCentre);

    for (const Column& column : kColumns) {
        auto* field = new MaskedEdit(sheetArea_);
        // MaskEditExit takes the positions one less and one more than this tag as the hand and
        // delta fields, and (position + 1) / 4 as the row for the delta colour.
        const int position = static_cast<int>(Sheet::Index(row, column.column)) + 1;
        field->setObjectName(QString::fromStdString(RowFieldName(row, column.column)));
        field->SetTag(position);
        field->setGeometry(layout.Rect(column.left, (row - 1) * 40 + 190, column.width, 26));
        // The delta field is never checked on exit, so it gets no exited connection.
        if (column.column == RowColumn::Delta) {
            // Out of the tab order, but a click selects the figure to copy it.
            field->setReadOnly(true);
            field->setFocusPolicy(Qt::ClickFocus);
            SetBackground(field, QPalette::Base, InfoColour());
        } else {
            connect(field, &MaskedEdit::exited, this, &TForm1::MaskEditExit);
        }
        // Masks come from digits_ by kind. textEdited fires only on user typing, not on
        // SetShownText, so only typing hides the message line.
        if (column.column == RowColumn::Hand || column.column == RowColumn::Electronic) {
            field->SetEditMask(QString::fromStdString(digits_.MaskFor(
                column.column == RowColumn::Hand ? TimeKind::Hand : TimeKind::Electronic)));
            connect(field, &QLineEdit::textEdited, this, &TForm1::MaskEditChange);
        }
        // Children added after the sheet is shown stay hidden until shown.
        field->show();
        rowEdits_.push_back(field);
    }
    number->show();
    // Delta is the last column pushed, so this is the row's delta field.
    return rowEdits_.back();
}

}  // namespace korvane::ui
