// The language list: catalogues, the message line, the title.

#include "WindowFixture.h"

#include "core/Version.h"

#include <QAbstractButton>
#include <QFile>
#include <QGroupBox>
#include <QProcess>
#include <QPushButton>

using namespace korvane;
using namespace korvane::test;

// Checks the interface language list. Every label, named button, group title and the window title
// must change when French or German is chosen, and the message line follows. The choice is written
// to the settings file, and choosing English again restores the captions exactly. Further tests
// cover starting in the stored language, free text typed into the editable list, a compiled
// catalogue beside the program that overrides one wording, and saving pictures of the sheet in
// French and German.
class LanguageTest : public WindowFixture {
    Q_OBJECT

    // Every caption of the window, by control name, and the title.
    QMap<QString, QString> Captions() const
    {
        QMap<QString, QString> captions;
        // Row labels are left out because the test below requires every collected caption to
        // differ from English.
        for (QLabel* label : window_->findChildren<QLabel*>())
            if (!label->objectName().startsWith("RowLabel"))
                captions[label->objectName()] = label->text();
        for (QAbstractButton* button : window_->findChildren<QAbstractButton*>())
            if (!button->objectName().isEmpty())
                captions[button->objectName()] = button->text();
        captions["gbMissing"] = Field<QGroupBox>("gbMissing")->title();
        captions["title"] = window_->windowTitle();
        return captions;
    }
    void Choose(const QString& language)
    {
        auto* list = Field<QComboBox>("CbLanguage");
        list->setCurrentIndex(list->findText(language));
    }
    void ExpectTitleEndsWithOneVersion()
    {
        const QString suffix = QStringLiteral(" - ") + CurrentVersion;
        QVERIFY2(window_->windowTitle().endsWith(suffix), qPrintable(window_->windowTitle()));
        // The version must appear exactly once, so a language switch does not append it again.
        QCOMPARE(window_->windowTitle().count(suffix), 1);
    }

private slots:
    void init() { SetUpWindowTest(); }
    void cleanup() { TearDownWindowTest(); }

    void everyTextChangesWithTheLanguageAndBack()
    {
        Start();
        // A message in the line follows the language too.
        QTest::mouseClick(Field<QPushButton>("BtCalculate"), Qt::LeftButton);
        QCOMPARE(Message()->text(), QString("Missing Hand Time ??"));
        const auto english = Captions();
        QCOMPARE(english["btnExit"], QString("Exit"));
        QCOMPARE(english["title"], QString("Calculation of an EET - ") + CurrentVersion);

        struct Expected { const char* name; const char* code; const char* exit; const char* message; const char* title; };
        const Expected languages[] = {
            {"Fran\u00e7ais", "fr", "Quitter", "Temps manuel manquant ??", "Calcul d'un TEE"},
            {"Deutsch", "de", "Beenden", "Handzeit fehlt ??", "Berechnung einer EET"},
        };
        for (const Expected& language : languages) {
            Choose(QString::fromUtf8(language.name));
            QCOMPARE(window_->LangCode(), QString(language.code));
            QVERIFY(ReadFile(SettingsPath()).find(std::string("Language=") + language.name) != std::string::npos);
            const auto translated = Captions();
            for (auto it = english.begin(); it != english.end(); ++it)
                QVERIFY2(translated[it.key()] != it.value(), qPrintable(language.code + (": " + it.key())));
            QCOMPARE(translated["btnExit"], QString::fromUtf8(language.exit));
            QCOMPARE(Message()->text(), QString::fromUtf8(language.message));
            QCOMPARE(window_->windowTitle(), QString::fromUtf8(language.title) + " - " + CurrentVersion);
        }
        Choose("English");
        // Switching back must give exactly the English captions taken at the start.
        QCOMPARE(Captions(), english);
        QCOMPARE(Message()->text(), QString("Missing Hand Time ??"));
    }

    void startsInTheStoredLanguage()
    {
        Store("[Parametres]\r\nLanguage=Deutsch\r\n");
        Start();
        QCOMPARE(Field<QPushButton>("BtCalculate")->text(), QString("Berechnen"));
        ExpectTitleEndsWithOneVersion();
    }

    void typedTextIsStoredAndKeepsTheLanguage()
    {
        Store("[Parametres]\r\nLanguage=Deutsch\r\n");
        Start();
        auto* list = Field<QComboBox>("CbLanguage");
        list->lineEdit()->selectAll();
        QTest::keyClicks(list->lineEdit(), "Engl");
        // The typed text is stored as is but names no language, so German stays in use.
        QCOMPARE(list->currentText(), QString("Engl"));
        QVERIFY(ReadFile(SettingsPath()).find("Language=Engl\r\n") != std::string::npos);
        QCOMPARE(window_->LangCode(), QString("de"));
        QCOMPARE(Field<QPushButton>("btnExit")->text(), QString("Beenden"));
        ExpectTitleEndsWithOneVersion();

        // At the next start the text names no language: English, first entry,
        // and the stored text stays until the list changes.
        window_.reset();
        Start();
        QCOMPARE(window_->LangCode(), QString("en"));
        QCOMPARE(Field<QComboBox>("CbLanguage")->currentIndex(), 0);
        QCOMPARE(Field<QPushButton>("btnExit")->text(), QString("Exit"));
        QVERIFY(ReadFile(SettingsPath()).find("Language=Engl\r\n") != std::string::npos);
    }

    void catalogueBesideTheProgramCorrectsAWording()
    {
        const QString source = QString::fromStdString(dir_->File("override.ts"));
        QFile ts(source);
        QVERIFY(ts.open(QIODevice::WriteOnly));
        ts.write("<?xml version=\"1.0\" encoding=\"utf-8\"?><!DOCTYPE TS><TS version=\"2.1\" language=\"fr_FR\">"
                 "<context><name>TForm1</name><message><source>Exit</source><translation>Sortir</translation>"
                 "</message></context></TS>");
        ts.close();
        const QString beside = QCoreApplication::applicationDirPath() + "/korvane_fr.qm";
        // lrelease compiles the one-message catalogue into a .qm file next to the program.
        QCOMPARE(QProcess::execute(KORVANE_LRELEASE, {"-silent", source, "-qm", beside}), 0);

        Start();
        Choose(QString::fromUtf8("Fran\u00e7ais"));
        const QString exit = Field<QPushButton>("btnExit")->text();
        const QString print = Field<QPushButton>("BtPrint")->text();
        // The file is removed before comparing, so a failed check cannot leave it behind for later
        // tests.
        QFile::remove(beside);
        QCOMPARE(exit, QString("Sortir"));
        QCOMPARE(print, QString("Imprimer"));  // the rest from the built-in catalogue
    }

    void savesPicturesInFrenchAndGerman()
    {
        for (const char* language : {"Fran\u00e7ais", "Deutsch"}) {
            // Each language gets its own stored settings and a new window.
            Store(std::string("[Parametres]\r\nLanguage=") + language + "\r\nMT_accuracy=1/100\r\n");
            TForm1& window = StartShown();
            FillWorkedExample();
            window.BtCalculateClick();
            // The download button is shown so that it appears in the picture.
            Field<QPushButton>("BtDownload")->show();
            // The longest message, through a real check.
            Field("TEMissingHandTime")->clear();
            Field("TEMissingHandTime")->setFocus();
            QTest::keyClicks(Field("TEMissingHandTime"), "1");
            QTest::keyClick(Field("TEMissingHandTime"), Qt::Key_Tab);
            QVERIFY(Message()->isVisible());
            // Pictures are named by language code, one per language.
            const QString path = QStringLiteral(KORVANE_SCREENSHOT_DIR "/main-window-") + window.LangCode() + ".png";
            QVERIFY(window.findChild<QWidget*>("SheetArea")->grab().save(path));
        }
    }
};

std::unique_ptr<QObject> MakeLanguageTest()
{
    return std::make_unique<LanguageTest>();
}

#include "LanguageTest.moc"
