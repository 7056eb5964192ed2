/*
 * Builds the main window's sheet from stored settings and keeps the window and the Sheet model in
 * step. Start-up reads every setting through StartupReader, which turns read failures into
 * defaults, and gathers problems as deferred texts, worded only at the end and reported together
 * in one box. Handlers read the window into a Sheet with SheetFromWindow, let the core compute and
 * write the result back with ShowSheet. An accuracy change rewrites the stored setting, the digit
 * state and the mask of every field of that kind.
 */
#include "MainWindow.h"

#include "DesignLayout.h"
#include "ErrorReport.h"
#include "MaskedEdit.h"
#include "Translation.h"
#include "UserMessages.h"
#include "WidgetStyle.h"

#include "core/Calculation.h"
#include "core/TimeValues.h"
#include "core/Version.h"
#include "settings/FileIO.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>

#include <clocale>
#include <optional>

namespace korvane::ui {
namespace {

// Shows a list text: its entry when it has one, otherwise the text as typed.
void SelectOrType(QComboBox* list, const QString& text)
{
    // Exact, case-sensitive match: a stored "1/1000" selects that entry, while a text that matches
    // no entry is put in the edit field.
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

    // Only SettingsError is absorbed: the first one is kept and the fallback returned, later ones
    // are dropped; any other exception still propagates.
    std::string ReadSetting(std::string_view section, std::string_view key, std::string_view fallback) override
    {
        try {
            return file_.ReadSetting(section, key, fallback);
        } catch (const settings::SettingsError& error) {
            if (!failure_)
                failure_ = error;
            return std::string(fallback);
        }
    }
    void WriteSetting(std::string_view section, std::string_view key, std::string_view value) override
    {
        file_.WriteSetting(section, key, value);
    }
    const std::optional<settings::SettingsError>& Failure() const { return failure_; }

private:
    SettingsAccess& file_;
    std::optional<settings::SettingsError> failure_;
};

// An error worded when it is reported.
std::function<QString()> DescribeLater(std::exception_ptr failure)
{
    // Rethrowing is how the stored exception reaches DescribeError; each failure passed here in
    // FormCreate was caught as std::exception, so this catch matches it.
    return [failure] {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& error) {
            return DescribeError(error);
        }
    };
}

}  // namespace

// The layout comes from the window's screen, and the static controls are built before FormCreate
// because the lists take their positions from those labels.
TForm1::TForm1(QWidget* parent) : QMainWindow(parent)
{
    setObjectName("Form1");
    const DesignLayout layout(screen());
    BuildStaticControls(layout);
    FormCreate(layout);
}

TForm1::~TForm1() = default;

void TForm1::FormCreate(const DesignLayout& layout)
{
    // reader wraps settings_ for the whole start-up; restored collects the values read and then
    // drives what the fields show.
    StartupReader reader(settings_);
    Sheet restored;
    // Worded when they are reported, in the language start-up ends with.
    Problems problems;
    try {
        // Numbers are read and written with "." whatever the system's locale.
        std::setlocale(LC_NUMERIC, "C");
        QLocale::setDefault(QLocale::c());
        SizeFromScreen();
        BuildAccuracyLists(reader);
        // EmptySheet needs digits_, which BuildAccuracyLists sets from the stored accuracies, so
        // the lists are built first.
        restored = EmptySheet(digits_);
        BuildRows(layout, reader, restored, problems);
        RestoreMissingData(reader, restored);
        BuildLanguageList(reader);
        HideMessage();
        SetTabOrder();
        BtDownload->hide();
        // A check that fails ends the check only: an offline start still
        // gets its language and the version in its title.
        try {
            if (CheckForUpdate(langCode_))
                BtDownload->show();
        } catch (const std::exception&) {
            problems.push_back(DescribeLater(std::current_exception()));
        }
        CompleteStartup();
    } catch (const std::exception&) {
        // The window is still shown; the steps after the failing one are skipped.
        problems.push_back(DescribeLater(std::current_exception()));
    }
    // A settings read failure goes first, followed by the note that the sheet starts empty; the
    // lambda captures reader by reference, which holds because every problem is worded before this
    // function returns.
    if (reader.Failure())
        problems.insert(problems.begin(), [this, &reader] {
            return DescribeError(*reader.Failure()) + "\n"
                   + Translate("TForm1", QT_TRANSLATE_NOOP("TForm1", "Korvane starts with an empty sheet."));
        });
    QStringList texts;
    for (const auto& problem : problems)
        texts.append(problem());
    // All problems appear in one box, separated by blank lines; nothing is shown when start-up had
    // none.
    if (!texts.isEmpty())
        ReportError(this, texts.join("\n\n"));
}

void TForm1::SizeFromScreen()
{
    QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary)
        return;
    const qreal ratio = primary->devicePixelRatio();
    // Sizes are computed in device pixels and converted back: a 1920x1080 screen at ratio 2
    // reaches WindowSizeForScreen as 3840x2160, and its result is halved. The window is at least
    // 200x150.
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
        // A missing setting falls back to "1/1000"; the text then shown sets the digit state for
        // that kind.
        SelectOrType(list, Text(reader.ReadSetting("Parametres", key, "1/1000")));
        digits_.Apply(kind, Std(list->currentText()));
        return list;
    };
    CbMTAccuracy = build("CbMTAccuracy", LbMTAccuracy, TimeKind::Hand, "MT_accuracy");
    CbETAccuracy = build("CbETAccuracy", LbETAccuracy, TimeKind::Electronic, "ET_accuracy");
    connect(CbMTAccuracy, &QComboBox::currentTextChanged, this, &TForm1::CbMTAccuracyChange);
    connect(CbETAccuracy, &QComboBox::currentTextChanged, this, &TForm1::CbETAccuracyChange);
}

void TForm1::BuildRows(const DesignLayout& layout, SettingsAccess& reader, Sheet& restored, Problems& problems)
{
    for (int row = 1; row <= kRowCount; ++row) {
        BuildRowControls(layout, row);
        try {
            // A row whose stored times cannot be converted is still shown, since ShowRowFields
            // runs after the catch with whatever restored holds.
            LoadRow(row, reader, digits_, restored);
        } catch (const ConversionError& error) {
            // A hand-edited time: say so once, keep the texts, leave the difference empty.
            problems.push_back([row, error] {
                return Translate("TForm1", QT_TRANSLATE_NOOP("TForm1", "The stored times of row %1 cannot be read: %2"))
                    .arg(row)
                    .arg(DescribeError(error));
            });
        }
        ShowRowFields(row, restored);
    }
}

void TForm1::RestoreMissingData(SettingsAccess& reader, Sheet& restored)
{
    LoadMissingData(reader, digits_, restored);
    TEMissingHandTime->SetEditMask(Text(digits_.MTMask));
    connect(TEMissingHandTime, &MaskedEdit::maskError, this, &TForm1::MaskHandTimeExit);
    TEEETCalculated->SetEditMask(Text(digits_.ETMask));
    ShowMissingData(restored);
}

void TForm1::SetTabOrder()
{
    std::vector<QWidget*> chain{BtDownload, btnExit};
    // Positions divisible by 4 are the difference fields and are left out, so each row adds bib,
    // hand and electronic: positions 1, 2, 3, then 5, 6, 7.
    for (int position = 1; position <= kRowFieldCount; ++position)
        if (position % 4 != 0)
            chain.push_back(RowEdit(position));
    chain.insert(chain.end(), {btnClear, CbMTAccuracy, CbETAccuracy, TEMissingBib, TEMissingHandTime,
                               TEEETCalculated, BtCalculate, BtPrint, CbLanguage, BtImport, BtHistory});
    // Consecutive pairs chain the focus: download, exit, the thirty row fields, then the lower
    // controls.
    for (std::size_t i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);
}

void TForm1::BtCalculateClick()
{
    RunHandler(this, [this] {
        // sheet is declared before show, so show's destructor writes it back while it still lives,
        // even when the calculation throws.
        Sheet sheet = SheetFromWindow();
        // Whatever the command did before an error stays on screen.
        struct ShowWhenDone {
            TForm1* window;
            const Sheet& sheet;
            ~ShowWhenDone() { window->ShowSheet(sheet); }
        } show{this, sheet};
        if (korvane::BtCalculateClick(sheet, digits_, settings_))
            JournalCalculation(sheet);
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
        // If this write throws, RunHandler reports it and the digit state and masks stay
        // unchanged.
        settings_.WriteSetting("Parametres", kind == TimeKind::Hand ? "MT_accuracy" : "ET_accuracy", text);
        digits_.Apply(kind, text);
        const QString mask = Text(digits_.MaskFor(kind));
        const RowColumn column = kind == TimeKind::Hand ? RowColumn::Hand : RowColumn::Electronic;
        // Every row's field of that kind is remasked, then the matching missing-data field: hand
        // goes to the missing hand time, electronic to the calculated time.
        for (int row = 1; row <= kRowCount; ++row)
            RowField(row, column)->Remask(mask);
        (kind == TimeKind::Hand ? TEMissingHandTime : TEEETCalculated)->Remask(mask);
    });
}

void TForm1::btnClearClick()
{
    // Clears all forty row fields, then the missing data, both sums and the message line; the
    // accuracy lists, difference colours and stored settings are left as they are.
    for (MaskedEdit* field : rowEdits_) {
        field->SetShownText(QString());
        field->repaint();
    }
    TEMissingBib->setText(QString());
    TEMissingHandTime->SetShownText(QString());
    TEEETCalculated->SetShownText(QString());
    EDSumDeltas->clear();
    EDSumDeltasby10->clear();
    HideMessage();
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
    // The message is kept in its source wording, with whether the line is visible, so ShowSheet
    // can show it again through ShowMessage.
    sheet.LbMessageText = messageSource_;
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
    if (sheet.LbMessageShown)
        ShowMessage(sheet.LbMessageText);
    else
        HideMessage();
}

void TForm1::ShowDeltaColour(int row, DeltaColour colour)
{
    SetBackground(RowField(row, RowColumn::Delta), QPalette::Base, colour == DeltaColour::Red ? kRed : InfoColour());
}

DeltaColour TForm1::DeltaColourOf(int row) const
{
    // The colour is read back from the field's palette: only an exact kRed counts as Red, anything
    // else as Info.
    return RowField(row, RowColumn::Delta)->palette().color(QPalette::Base) == kRed ? DeltaColour::Red : DeltaColour::Info;
}

}  // namespace korvane::ui
