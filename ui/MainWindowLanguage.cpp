// The interface language: the language list, the catalogues and the title.

#include "MainWindow.h"

#include "ErrorReport.h"
#include "Translation.h"

#include "core/Language.h"
#include "report/ReportValues.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>

namespace korvane::ui {
namespace {

QString CodeOf(int index)
{
    return QString::fromUtf8(Languages()[static_cast<std::size_t>(index)].code);
}

}  // namespace

void TForm1::BuildLanguageList(SettingsAccess& reader)
{
    CbLanguage = BuildList("CbLanguage", LbSelectLanguage, LbETAccuracy, LbSelectLanguage);
    {
        const QSignalBlocker quiet(CbLanguage);
        for (const Language& language : Languages())
            CbLanguage->addItem(QString::fromUtf8(language.name));
        langName_ = QString::fromStdString(reader.ReadSetting("Parametres", "Language", "English"));
        const int index = LanguageIndex(langName_.toStdString()).value_or(0);
        langCode_ = CodeOf(index);
        CbLanguage->setCurrentIndex(index);
    }
    connect(CbLanguage, &QComboBox::currentTextChanged, this, &TForm1::CbLanguageChange);
}

void TForm1::CbLanguageChange()
{
    RunHandler(this, [this] {
        langName_ = CbLanguage->currentText();
        settings_.WriteSetting("Parametres", "Language", langName_.toStdString());
        // A text that names no language keeps the language in force.
        if (const auto index = LanguageIndex(langName_.toStdString()))
            langCode_ = CodeOf(*index);
        ApplyLanguage();
        AppendVersionToTitle();
    });
}

void TForm1::ApplyLanguage()
{
    if (!LoadCatalogue(langCode_))
        return;  // no catalogue: every text keeps its wording
    for (QWidget* window : QApplication::topLevelWidgets())
        RetranslateWindow(window);
}

void TForm1::AppendVersionToTitle()
{
    // Built afresh from the title's wording, so the version stands there once.
    setWindowTitle(report::TitleFromCatalogue());
}

void TForm1::CompleteStartup()
{
    ApplyLanguage();
    AppendVersionToTitle();
}

}  // namespace korvane::ui
