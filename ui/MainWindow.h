#pragma once

#include "core/Accuracy.h"
#include "core/Sheet.h"
#include "settings/SettingsFile.h"
#include "report/ReportDocument.h"
#include "update/Credentials.h"
#include "update/InstallConfig.h"

#include <QMainWindow>
#include <QStringList>

#include <string>

#include <functional>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace korvane::ui {

class DesignLayout;
class MaskedEdit;

// The main window: the sheet of ten rows, the missing competitor, the
// accuracy and language lists. Controls carry their names as object names.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    const DigitState& Digits() const { return digits_; }
    const QString& LangName() const { return langName_; }
    const QString& LangCode() const { return langCode_; }

    // The row field at position 1..40 (row n: 4n-3 bib .. 4n difference).
    MaskedEdit* RowEdit(int position) const { return rowEdits_.at(static_cast<std::size_t>(position - 1)); }
    MaskedEdit* RowField(int row, RowColumn column) const { return rowEdits_.at(Sheet::Index(row, column)); }

    // The value of a report variable, as the window shows it now.
    QString frReport1GetValue(const QString& name) const;

    // Runs a downloaded installer once it is verified, and waits for its end.
    void RunInstaller(const QString& path);

    const update::InstallConfig& InstallConfig() const { return installConfig_; }
    // Where the FTP password comes from: the credential store, unless set.
    void SetPasswordSource(update::PasswordSource* source) { passwordSource_ = source; }
    // How the hand-off ends the application (QCoreApplication::quit unless set).
    void SetQuitHandler(std::function<void()> quit) { quit_ = std::move(quit); }

public slots:
    void BtCalculateClick();
    void CbMTAccuracyChange();
    void CbETAccuracyChange();
    void CbLanguageChange();
    void btnClearClick();
    void btnExitClick();
    // Entry checks.
    void MaskEditExit(korvane::ui::MaskedEdit* field);
    void MaskEditChange();
    void MaskHandTimeExit(korvane::ui::MaskedEdit* field);
    void TEMissingBibChange();
    void BtPrintClick();
    void BtDownloadClick();
    void BtImportClick();
    void BtHistoryClick();

private:
    void FormCreate(const DesignLayout& layout);
    void BuildStaticControls(const DesignLayout& layout);
    // Builds row n's label and four fields; returns its difference field.
    MaskedEdit* BuildRowControls(const DesignLayout& layout, int row);
    void SizeFromScreen();
    void BuildAccuracyLists(SettingsAccess& reader);
    using Problems = std::vector<std::function<QString()>>;
    void BuildRows(const DesignLayout& layout, SettingsAccess& reader, Sheet& restored, Problems& problems);
    void RestoreMissingData(SettingsAccess& reader, Sheet& restored);
    void BuildLanguageList(SettingsAccess& reader);
    void SetTabOrder();
    bool CheckForUpdate(const QString& langCode);
    void CompleteStartup();
    void ApplyLanguage();
    void AppendVersionToTitle();

    // The message line shows a message in the language in force, and again
    // in the new one after a change of language.
    void ShowMessage(const std::string& source);
    void HideMessage();

    QComboBox* BuildList(const char* name, const QLabel* leftFrom, const QLabel* topFrom, const QLabel* widthFrom);
    void AccuracyChange(TimeKind kind, QComboBox* list);

    Sheet SheetFromWindow() const;
    report::ReportSource ReportSourceFromWindow() const;
    void PrintReport(const report::ValueLookup& value);
    void JournalCalculation(const Sheet& sheet);
    void ShowSheet(const Sheet& sheet);
    void ShowRowFields(int row, const Sheet& sheet);
    void ShowMissingData(const Sheet& sheet);
    void ShowDeltaColour(int row, DeltaColour colour);
    DeltaColour DeltaColourOf(int row) const;

    settings::SettingsFile settings_;
    update::InstallConfig installConfig_;
    update::CredentialStore credentialStore_;
    update::PasswordSource* passwordSource_ = &credentialStore_;
    std::function<void()> quit_;
    // Where the newer version's installer lies on the FTP server.
    std::string RemoteExePath;
    DigitState digits_;
    QString langName_;
    QString langCode_ = QStringLiteral("en");
    static const char* const kMessageLineDesignText;
    // The message the line holds, in its source wording.
    std::string messageSource_ = kMessageLineDesignText;

    QWidget* sheetArea_ = nullptr;
    std::vector<MaskedEdit*> rowEdits_;
    QLabel* LbSelectLanguage = nullptr;
    QLabel* LbMTAccuracy = nullptr;
    QLabel* LbETAccuracy = nullptr;
    QLabel* LbDelta = nullptr;
    QLabel* LbMessage = nullptr;
    QPushButton* btnExit = nullptr;
    QPushButton* btnClear = nullptr;
    QGroupBox* gbMissing = nullptr;
    MaskedEdit* TEMissingBib = nullptr;
    MaskedEdit* TEMissingHandTime = nullptr;
    MaskedEdit* TEEETCalculated = nullptr;
    QPushButton* BtCalculate = nullptr;
    QPushButton* BtPrint = nullptr;
    QLineEdit* EDSumDeltas = nullptr;
    QLineEdit* EDSumDeltasby10 = nullptr;
    QPushButton* BtDownload = nullptr;
    QComboBox* CbMTAccuracy = nullptr;
    QComboBox* CbETAccuracy = nullptr;
    QComboBox* CbLanguage = nullptr;
    QPushButton* BtImport = nullptr;
    QPushButton* BtHistory = nullptr;
};

}  // namespace korvane::ui
