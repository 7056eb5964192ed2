#include "MainWindow.h"

#include "DesignLayout.h"
#include "ErrorReport.h"
#include "MaskedEdit.h"

#include "core/Calculation.h"
#include "core/Language.h"
#include "core/TimeValues.h"
#include "core/Version.h"
#include "settings/FileIO.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSignalBlocker>

#include <clocale>

namespace korvane::ui {
namespace {

const QColor kSilver(192, 192, 192);
const QColor kRed(255, 0, 0);
const QColor kLime(0, 255, 0);
const QColor kWhite(255, 255, 255);

// Arial where it is installed, its metric-compatible stand-ins elsewhere.
QFont ArialFont(int points, bool narrow = false)
{
    QFont font;
    font.setFamilies(narrow ? QStringList{"Arial Narrow", "Liberation Sans Narrow", "Arial"}
                            : QStringList{"Arial", "Liberation Sans", "Arimo"});
    font.setPointSize(points);
    font.setBold(true);
    return font;
}

QColor InfoColour()
{
    return QApplication::palette().color(QPalette::ToolTipBase);
}

// The background of a label (its window colour) or an edit field (its base).
void SetBackground(QWidget* widget, QPalette::ColorRole role, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::All, role, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(role == QPalette::Window);
}

// Shows a list text: its entry when it has one, otherwise the text as typed.
void SelectOrType(QComboBox* list, const QString& text)
{
    const int index = list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        list->setCurrentIndex(index);
    else
        list->setEditText(text);
}

QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

// Puts a text into a field unless it already shows it, so the cursor stays put.
void ShowText(MaskedEdit* field, const std::string& text)
{
    if (field->TimeText() != Text(text))
        field->SetShownText(Text(text));
}

void ShowText(QLineEdit* field, const std::string& text)
{
    if (field->text() != Text(text))
        field->setText(Text(text));
}

std::string Std(const QString& text)
{
    return text.toStdString();
}

// Reads settings during start-up; a file that cannot be read gives the
// defaults, and the first such failure is kept to be reported once.
class StartupReader : public SettingsAccess {
public:
    explicit StartupReader(SettingsAccess& file) : file_(file) {}

    std::string ReadSetting(std::string_view section, std::string_view key, std::string_view fallback) override
    {
        try {
            return file_.ReadSetting(section, key, fallback);
        } catch (const settings::SettingsError& error) {
            if (failure_.isEmpty())
                failure_ = QString::fromUtf8(error.what()) + "\n" + QObject::tr("Korvane starts with an empty sheet.");
            return std::string(fallback);
        }
    }
    void WriteSetting(std::string_view section, std::string_view key, std::string_view value) override
    {
        file_.WriteSetting(section, key, value);
    }
    const QString& Failure() const { return failure_; }

private:
    SettingsAccess& file_;
    QString failure_;
};

struct StaticLabel {
    const char* name;
    const char* caption;
    int left, top, width, height;
    Qt::Alignment alignment;
    bool wraps = false;
};

constexpr Qt::Alignment kCentre = Qt::AlignCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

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

const StaticLabel kGroupLabels[] = {
    {"LbMissingBib", QT_TRANSLATE_NOOP("TForm1", "Missing Bib"), 32, 8, 192, 27, kCentre},
    {"LbMissingHandTime", QT_TRANSLATE_NOOP("TForm1", "Hand Time or Time from System B"), 33, 90, 191, 62, kCentre, true},
    {"LbEETCalculated", QT_TRANSLATE_NOOP("TForm1", "EET Calculated"), 32, 208, 192, 27, kCentre},
};

// The group box's client area starts inside its frame and under its title.
constexpr int kGroupClientLeft = 2;
constexpr int kGroupClientTop = 21;

constexpr int kDesignWidth = 1185;
constexpr int kDesignHeight = 834;

}  // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent)
{
    setObjectName("Form1");
    setWindowTitle(tr("Calculation of an EET"));
    setFont(ArialFont(9));

    auto* scroller = new QScrollArea(this);
    scroller->setObjectName("Scroller");
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setFocusPolicy(Qt::NoFocus);
    sheetArea_ = new QWidget;
    sheetArea_->setObjectName("SheetArea");
    const DesignLayout layout(screen());
    sheetArea_->setFixedSize(layout.Size(kDesignWidth, kDesignHeight));
    scroller->setWidget(sheetArea_);
    setCentralWidget(scroller);

    BuildStaticControls(layout);
    FormCreate(layout);
}

TForm1::~TForm1() = default;

void TForm1::BuildStaticControls(const DesignLayout& layout)
{
    auto addLabel = [&](QWidget* parent, const StaticLabel& design, QPoint offset) {
        auto* label = new QLabel(tr(design.caption), parent);
        label->setObjectName(design.name);
        label->setGeometry(layout.Rect(design.left + offset.x(), design.top + offset.y(), design.width, design.height));
        label->setAlignment(design.alignment);
        label->setWordWrap(design.wraps);
        SetBackground(label, QPalette::Window, kSilver);
        return label;
    };
    auto addButton = [&](QWidget* parent, const char* name, const QString& caption, QRect design) {
        auto* button = new QPushButton(caption, parent);
        button->setObjectName(name);
        button->setGeometry(layout.Rect(design.x(), design.y(), design.width(), design.height()));
        return button;
    };
    auto addEdit = [&](QWidget* parent, const char* name, QRect design, int tag) {
        auto* edit = new MaskedEdit(parent);
        edit->setObjectName(name);
        edit->setGeometry(layout.Rect(design.x(), design.y(), design.width(), design.height()));
        edit->setAlignment(Qt::AlignCenter);
        edit->SetTag(tag);
        return edit;
    };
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
    LbMTAccuracy = sheetArea_->findChild<QLabel*>("LbMTAccuracy");
    LbETAccuracy = sheetArea_->findChild<QLabel*>("LbETAccuracy");
    LbDelta = sheetArea_->findChild<QLabel*>("LbDelta");

    LbMessage = new QLabel(tr("Wrong Format !"), sheetArea_);
    LbMessage->setObjectName("LbMessage");
    LbMessage->setGeometry(layout.Rect(129, 664, 631, 71));
    LbMessage->setAlignment(kCentre);
    LbMessage->setWordWrap(true);
    LbMessage->setFont(ArialFont(12, true));
    SetBackground(LbMessage, QPalette::Window, kRed);
    QPalette messagePalette = LbMessage->palette();
    messagePalette.setColor(QPalette::All, QPalette::WindowText, kWhite);
    LbMessage->setPalette(messagePalette);

    // A caption kept for the printed report only.
    auto* forBib = new QLabel(tr("For Bib"), sheetArea_);
    forBib->setObjectName("LbForbib");
    forBib->move(layout.Px(856), layout.Px(670));
    forBib->adjustSize();
    forBib->hide();

    btnExit = addButton(sheetArea_, "btnExit", tr("Exit"), {896, 25, 132, 26});
    btnClear = addButton(sheetArea_, "btnClear", tr("Erase"), {900, 72, 128, 26});
    connect(btnExit, &QPushButton::clicked, this, &TForm1::btnExitClick);
    connect(btnClear, &QPushButton::clicked, this, &TForm1::btnClearClick);

    gbMissing = new QGroupBox(tr("Missing Data"), sheetArea_);
    gbMissing->setObjectName("gbMissing");
    gbMissing->setGeometry(layout.Rect(832, 122, 256, 525));
    const QPoint client(kGroupClientLeft, kGroupClientTop);
    for (const auto& design : kGroupLabels)
        addLabel(gbMissing, design, client);
    TEMissingBib = addEdit(gbMissing, "TEMissingBib", {32 + client.x(), 48 + client.y(), 192, 26}, 0);
    TEMissingHandTime = addEdit(gbMissing, "TEMissingHandTime", {33 + client.x(), 165 + client.y(), 192, 26}, 100);
    TEEETCalculated = addEdit(gbMissing, "TEEETCalculated", {32 + client.x(), 248 + client.y(), 192, 26}, 101);
    TEEETCalculated->setReadOnly(true);
    TEEETCalculated->SetShowsUnfitTextAsIs(true);
    BtCalculate = addButton(gbMissing, "BtCalculate", tr("Calculate"), {52 + client.x(), 424 + client.y(), 159, 32});
    BtPrint = addButton(gbMissing, "BtPrint", tr("Print"), {52 + client.x(), 464 + client.y(), 159, 29});
    connect(BtCalculate, &QPushButton::clicked, this, &TForm1::BtCalculateClick);
    connect(TEMissingBib, &MaskedEdit::clicked, this, &TForm1::BtCalculateClick);

    EDSumDeltas = addSum("EDSumDeltas", 592);
    EDSumDeltasby10 = addSum("EDSumDeltasby10", 624);

    BtDownload = addButton(sheetArea_, "BtDownload", tr("Download the new version"), {840, 440, 242, 104});
    QPalette lime = BtDownload->palette();
    lime.setColor(QPalette::All, QPalette::Button, kLime);
    BtDownload->setPalette(lime);
    BtDownload->hide();
}

void TForm1::FormCreate(const DesignLayout& layout)
{
    StartupReader reader(settings_);
    Sheet restored;
    QStringList problems;
    try {
        // Numbers are read and written with "." whatever the system's locale.
        std::setlocale(LC_NUMERIC, "C");
        QLocale::setDefault(QLocale::c());
        SizeFromScreen();
        BuildAccuracyLists(reader);
        restored = EmptySheet(digits_);
        BuildRows(layout, reader, restored, problems);
        RestoreMissingData(reader, restored);
        BuildLanguageList(reader);
        LbMessage->hide();
        SetTabOrder();
        BtDownload->hide();
        if (CheckForUpdate(langCode_))
            BtDownload->show();
        CompleteStartup();
    } catch (const std::exception& error) {
        // The window is still shown; the steps after the failing one are skipped.
        problems.append(QString::fromUtf8(error.what()));
    }
    if (!reader.Failure().isEmpty())
        problems.prepend(reader.Failure());
    if (!problems.isEmpty())
        ReportError(this, problems.join("\n\n"));
}

void TForm1::SizeFromScreen()
{
    QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary)
        return;
    const qreal ratio = primary->devicePixelRatio();
    const QSize size = WindowSizeForScreen(primary->geometry().size() * ratio) / ratio;
    resize(size.expandedTo(QSize(200, 150)));
    move(primary->geometry().center() - QPoint(width() / 2, height() / 2));
}

QComboBox* TForm1::BuildList(const char* name, const QLabel* leftFrom, const QLabel* topFrom,
                             const QLabel* widthFrom)
{
    auto* list = new QComboBox(sheetArea_);
    list->setObjectName(name);
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
    list->setCompleter(nullptr);  // typing must change the text one character at a time
    list->move(leftFrom->x(), topFrom->y());
    list->resize(widthFrom->width(), list->sizeHint().height());
    return list;
}

void TForm1::BuildAccuracyLists(SettingsAccess& reader)
{
    auto build = [&](const char* name, const QLabel* topFrom, TimeKind kind, const char* key) {
        QComboBox* list = BuildList(name, LbDelta, topFrom, LbDelta);
        const QSignalBlocker quiet(list);
        for (std::string_view label : AccuracyLabels(kind))
            list->addItem(Text(std::string(label)));
        SelectOrType(list, Text(reader.ReadSetting("Parametres", key, "1/1000")));
        digits_.Apply(kind, Std(list->currentText()));
        return list;
    };
    CbMTAccuracy = build("CbMTAccuracy", LbMTAccuracy, TimeKind::Hand, "MT_accuracy");
    CbETAccuracy = build("CbETAccuracy", LbETAccuracy, TimeKind::Electronic, "ET_accuracy");
    connect(CbMTAccuracy, &QComboBox::currentTextChanged, this, &TForm1::CbMTAccuracyChange);
    connect(CbETAccuracy, &QComboBox::currentTextChanged, this, &TForm1::CbETAccuracyChange);
}

void TForm1::BuildRows(const DesignLayout& layout, SettingsAccess& reader, Sheet& restored, QStringList& problems)
{
    struct Column { RowColumn column; int left; int width; };
    static constexpr Column kColumns[] = {
        {RowColumn::Bib, 127, 115}, {RowColumn::Hand, 270, 150},
        {RowColumn::Electronic, 450, 150}, {RowColumn::Delta, 630, 130},
    };
    for (int row = 1; row <= kRowCount; ++row) {
        auto* number = new QLabel(QString::number(row), sheetArea_);
        number->setObjectName(QStringLiteral("RowLabel%1").arg(row));
        number->setGeometry(layout.Rect(100, (row - 1) * 40 + 175, 20, 50));
        number->setAlignment(kCentre);

        for (const Column& column : kColumns) {
            auto* field = new MaskedEdit(sheetArea_);
            const int position = static_cast<int>(Sheet::Index(row, column.column)) + 1;
            field->setObjectName(Text(RowFieldName(row, column.column)));
            field->SetTag(position);
            field->setGeometry(layout.Rect(column.left, (row - 1) * 40 + 190, column.width, 26));
            if (column.column == RowColumn::Hand)
                field->SetEditMask(Text(digits_.MTMask));
            else if (column.column == RowColumn::Electronic)
                field->SetEditMask(Text(digits_.ETMask));
            else if (column.column == RowColumn::Delta) {
                // Out of the tab order, but a click selects the figure to copy it.
                field->setReadOnly(true);
                field->setFocusPolicy(Qt::ClickFocus);
                SetBackground(field, QPalette::Base, InfoColour());
            }
            field->show();
            rowEdits_.push_back(field);
        }
        number->show();

        try {
            LoadRow(row, reader, digits_, restored);
        } catch (const ConversionError& error) {
            // A hand-edited time: say so once, keep the texts, leave the difference empty.
            problems.append(tr("The stored times of row %1 cannot be read: %2").arg(row).arg(QString::fromUtf8(error.what())));
        }
        ShowRowFields(row, restored);
    }
}

void TForm1::RestoreMissingData(SettingsAccess& reader, Sheet& restored)
{
    LoadMissingData(reader, digits_, restored);
    TEMissingHandTime->SetEditMask(Text(digits_.MTMask));
    TEEETCalculated->SetEditMask(Text(digits_.ETMask));
    ShowMissingData(restored);
}

void TForm1::BuildLanguageList(SettingsAccess& reader)
{
    CbLanguage = BuildList("CbLanguage", LbSelectLanguage, LbETAccuracy, LbSelectLanguage);
    const QSignalBlocker quiet(CbLanguage);
    for (const Language& language : Languages())
        CbLanguage->addItem(Text(std::string(language.name)));
    langName_ = Text(reader.ReadSetting("Parametres", "Language", "English"));
    const int index = LanguageIndex(Std(langName_)).value_or(0);
    langCode_ = Text(std::string(Languages()[static_cast<std::size_t>(index)].code));
    CbLanguage->setCurrentIndex(index);
}

void TForm1::SetTabOrder()
{
    std::vector<QWidget*> chain{BtDownload, btnExit};
    for (int position = 1; position <= kRowFieldCount; ++position)
        if (position % 4 != 0)
            chain.push_back(RowEdit(position));
    chain.insert(chain.end(), {btnClear, CbMTAccuracy, CbETAccuracy, TEMissingBib, TEMissingHandTime,
                               TEEETCalculated, BtCalculate, BtPrint, CbLanguage});
    for (std::size_t i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);
}

bool TForm1::CheckForUpdate(const QString&)
{
    return false;  // no update server is asked yet
}

void TForm1::ApplyLanguage()
{
    // No translation catalogue is loaded yet: every text keeps its wording.
}

void TForm1::CompleteStartup()
{
    ApplyLanguage();
    setWindowTitle(windowTitle() + " - " + CurrentVersion);
}

void TForm1::BtCalculateClick()
{
    RunHandler(this, [this] {
        Sheet sheet = SheetFromWindow();
        // Whatever the command did before an error stays on screen.
        struct ShowWhenDone {
            TForm1* window;
            const Sheet& sheet;
            ~ShowWhenDone() { window->ShowSheet(sheet); }
        } show{this, sheet};
        korvane::BtCalculateClick(sheet, digits_, settings_, [this](Sheet& shown) {
            LbMessage->setText(Text(shown.LbMessageText));
            ApplyLanguage();
            shown.LbMessageText = Std(LbMessage->text());
        });
    });
}

void TForm1::CbMTAccuracyChange()
{
    AccuracyChange(TimeKind::Hand, CbMTAccuracy);
}

void TForm1::CbETAccuracyChange()
{
    AccuracyChange(TimeKind::Electronic, CbETAccuracy);
}

void TForm1::AccuracyChange(TimeKind kind, QComboBox* list)
{
    RunHandler(this, [&] {
        const std::string text = Std(list->currentText());
        settings_.WriteSetting("Parametres", kind == TimeKind::Hand ? "MT_accuracy" : "ET_accuracy", text);
        digits_.Apply(kind, text);
        const QString mask = Text(digits_.MaskFor(kind));
        const RowColumn column = kind == TimeKind::Hand ? RowColumn::Hand : RowColumn::Electronic;
        for (int row = 1; row <= kRowCount; ++row)
            RowField(row, column)->Remask(mask);
        (kind == TimeKind::Hand ? TEMissingHandTime : TEEETCalculated)->Remask(mask);
    });
}

void TForm1::btnClearClick()
{
    for (MaskedEdit* field : rowEdits_) {
        field->SetShownText(QString());
        field->repaint();
    }
    TEMissingBib->setText(QString());
    TEMissingHandTime->SetShownText(QString());
    TEEETCalculated->SetShownText(QString());
    EDSumDeltas->clear();
    EDSumDeltasby10->clear();
    LbMessage->hide();
}

void TForm1::btnExitClick()
{
    close();
    QApplication::quit();
}

Sheet TForm1::SheetFromWindow() const
{
    Sheet sheet;
    for (int position = 1; position <= kRowFieldCount; ++position)
        sheet.RowEdits[static_cast<std::size_t>(position - 1)] = Std(RowEdit(position)->TimeText());
    for (int row = 1; row <= kRowCount; ++row)
        sheet.Colour(row) = DeltaColourOf(row);
    sheet.TEMissingBib = Std(TEMissingBib->text());
    sheet.TEMissingHandTime = Std(TEMissingHandTime->TimeText());
    sheet.TEEETCalculated = Std(TEEETCalculated->TimeText());
    sheet.EDSumDeltas = Std(EDSumDeltas->text());
    sheet.EDSumDeltasby10 = Std(EDSumDeltasby10->text());
    sheet.LbMessageText = Std(LbMessage->text());
    sheet.LbMessageShown = !LbMessage->isHidden();
    return sheet;
}

void TForm1::ShowRowFields(int row, const Sheet& sheet)
{
    for (RowColumn column : {RowColumn::Bib, RowColumn::Hand, RowColumn::Electronic, RowColumn::Delta})
        ShowText(RowField(row, column), sheet.Field(row, column));
    ShowDeltaColour(row, sheet.Colour(row));
}

void TForm1::ShowMissingData(const Sheet& sheet)
{
    ShowText(TEMissingBib, sheet.TEMissingBib);
    ShowText(TEMissingHandTime, sheet.TEMissingHandTime);
    ShowText(TEEETCalculated, sheet.TEEETCalculated);
    ShowText(EDSumDeltas, sheet.EDSumDeltas);
    ShowText(EDSumDeltasby10, sheet.EDSumDeltasby10);
}

void TForm1::ShowSheet(const Sheet& sheet)
{
    for (int row = 1; row <= kRowCount; ++row)
        ShowRowFields(row, sheet);
    ShowMissingData(sheet);
    LbMessage->setText(Text(sheet.LbMessageText));
    LbMessage->setVisible(sheet.LbMessageShown);
}

void TForm1::ShowDeltaColour(int row, DeltaColour colour)
{
    SetBackground(RowField(row, RowColumn::Delta), QPalette::Base, colour == DeltaColour::Red ? kRed : InfoColour());
}

DeltaColour TForm1::DeltaColourOf(int row) const
{
    return RowField(row, RowColumn::Delta)->palette().color(QPalette::Base) == kRed ? DeltaColour::Red : DeltaColour::Info;
}

}  // namespace korvane::ui
