/*
 * Drives the main window through start-up, restoring, calculating, changing accuracy, erasing and
 * layout, with one Qt Test slot for each case. A slot that needs a stored sheet calls Store before
 * Start, because the window reads the settings file while it is being built. Start then builds a
 * fresh window inside the per-test folder that init creates and cleanup removes. Assertions find
 * controls by object name through the fixture, read errors_ for anything the window reported, and
 * read the settings file back to see what a step saved. MakeMainWindowTest passes an instance to
 * the runner.
 */
#include "WindowFixture.h"

#include "core/Version.h"
#include "ui/DesignLayout.h"

#include <QClipboard>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTimer>

#include <sys/stat.h>

using namespace korvane;
using namespace korvane::ui;
using korvane::test::ReadFile;
using korvane::test::WriteFile;

class MainWindowTest : public test::WindowFixture {
    Q_OBJECT

private slots:
    // Qt Test calls init before every test slot and cleanup after it, so each case gets its own
    // folder, error list and window.
    void init() { SetUpWindowTest(); }
    void cleanup() { TearDownWindowTest(); }

    // With no settings file, both combos show 1/1000, which gives three decimals for both times
    // and for the differences. Every time field is therefore masked as HH:MM:SS plus three
    // decimals and shows only placeholders. The last check shows that a start on its own writes no
    // settings file.
    void startsWithDefaultsWhenThereIsNoSettingsFile()
    {
        TForm1& window = Start();
        QCOMPARE(Field<QComboBox>("CbMTAccuracy")->currentText(), QString("1/1000"));
        QCOMPARE(Field<QComboBox>("CbETAccuracy")->currentText(), QString("1/1000"));
        QCOMPARE(window.Digits().MTDigits, 3);
        QCOMPARE(window.Digits().ETDigits, 3);
        QCOMPARE(window.Digits().DeltaDigits, 3);
        for (const char* name : {"MTime1", "ETime10", "TEMissingHandTime", "TEEETCalculated"}) {
            QCOMPARE(Field(name)->EditMask(), QString("!00:00:00.000;1;_"));
            QCOMPARE(Shown(name), QString("__:__:__.___"));
        }
        QCOMPARE(Shown("Bib1"), QString());
        QCOMPARE(Shown("Delta1"), QString());
        QCOMPARE(Field<QLineEdit>("EDSumDeltas")->text(), QString());
        QCOMPARE(Field<QComboBox>("CbLanguage")->currentText(), QString("English"));
        QCOMPARE(window.LangCode(), QString("en"));
        QVERIFY(Message()->isHidden());
        QVERIFY(Field<QPushButton>("BtDownload")->isHidden());
        QCOMPARE(window.windowTitle(), QString("Calculation of an EET - ") + CurrentVersion);
        QVERIFY(errors_.isEmpty());
        QVERIFY(!test::FileExists(SettingsPath()));
    }

    void restoresAccuraciesSheetAndLanguage()
    {
        // The decimals follow the labels: 1/100 gives 2, 1/10000 gives 4, and the differences take
        // the larger count, 4. No Delta key is stored, yet row 3 shows 10:00:01.23 - 10:00:01.2150
        // = 0.015, so the difference is recomputed at start.
        Store("[Parametres]\r\nMT_accuracy=1/100\r\nET_accuracy=1/10000\r\nLanguage=Deutsch\r\n\r\n"
              "[Bib]\r\nBib3=33\r\n\r\n[MT]\r\nMT3=10:00:01.23\r\n\r\n[ET]\r\nET3=10:00:01.2150\r\n\r\n"
              "[Missing]\r\nBib=42\r\nHandTime=10:12:15.47\r\nEET=10:12:15.4620\r\n\r\n"
              "[Calculs]\r\nsumDeltas=0.081\r\nSumdeltasby10=0.008\r\n");
        TForm1& window = Start();
        QCOMPARE(window.Digits().MTDigits, 2);
        QCOMPARE(window.Digits().ETDigits, 4);
        QCOMPARE(window.Digits().DeltaDigits, 4);
        QCOMPARE(Field("MTime7")->EditMask(), QString("!00:00:00.00;1;_"));
        QCOMPARE(Field("TEMissingHandTime")->EditMask(), QString("!00:00:00.00;1;_"));
        QCOMPARE(Field("ETime7")->EditMask(), QString("!00:00:00.0000;1;_"));
        QCOMPARE(Field("TEEETCalculated")->EditMask(), QString("!00:00:00.0000;1;_"));
        QCOMPARE(Shown("Bib3"), QString("33"));
        QCOMPARE(Shown("MTime3"), QString("10:00:01.23"));
        QCOMPARE(Shown("ETime3"), QString("10:00:01.2150"));
        QCOMPARE(Shown("Delta3"), QString("0.015"));
        QCOMPARE(Shown("TEMissingBib"), QString("42"));
        QCOMPARE(Shown("TEEETCalculated"), QString("10:12:15.4620"));
        QCOMPARE(Field<QLineEdit>("EDSumDeltas")->text(), QString("0.081"));
        QCOMPARE(Field<QLineEdit>("EDSumDeltasby10")->text(), QString("0.008"));
        // Deutsch is expected at index 2 of the language list, mapping to the code de.
        QCOMPARE(Field<QComboBox>("CbLanguage")->currentIndex(), 2);
        QCOMPARE(window.LangName(), QString("Deutsch"));
        QCOMPARE(window.LangCode(), QString("de"));
        QVERIFY(errors_.isEmpty());
    }

    void labelsThatAreNotInTheirListLeaveFieldsUnmasked()
    {
        // Going by the test's name, both labels count as absent from their lists, so the ET list
        // has no 1/100 entry. Both counts become 0 and the fields lose their masks. The lower-case
        // language name does not match the capitalised one used in VersionCheckTest, and the
        // window falls back to English at index 0.
        Store("[Parametres]\r\nMT_accuracy=xyz\r\nET_accuracy=1/100\r\nLanguage=fran\xC3\xA7" "ais\r\n");
        TForm1& window = Start();
        QCOMPARE(Field<QComboBox>("CbMTAccuracy")->currentText(), QString("xyz"));
        QCOMPARE(Field<QComboBox>("CbETAccuracy")->currentText(), QString("1/100"));
        QCOMPARE(window.Digits().MTDigits, 0);
        QCOMPARE(window.Digits().ETDigits, 0);
        QCOMPARE(Field("MTime1")->EditMask(), QString());
        QCOMPARE(Field("ETime1")->EditMask(), QString());
        QCOMPARE(Field("TEEETCalculated")->EditMask(), QString());
        QCOMPARE(Shown("ETime1"), QString());
        // Unmasked fields take any text.
        QTest::keyClicks(Field("MTime1"), "abc");
        QCOMPARE(Shown("MTime1"), QString("abc"));
        QCOMPARE(window.LangCode(), QString("en"));
        QCOMPARE(Field<QComboBox>("CbLanguage")->currentIndex(), 0);
    }

    void restoredRowsShowTheirDifferencesAndColours()
    {
        // Each difference is hand time minus electronic time. Row 1 gives 1.230 - 1.215 = 0.015
        // and row 2 gives 2.500 - 1.215 = 1.285. Row 3 gives 2.215 - 1.215 = 1.000, shown as 1
        // with its trailing zeros dropped. Row 5 gives 3.000 - 1.999 = 1.001. Exactly 1 stays
        // uncoloured while 1.001 turns red, so only a difference above one second is red.
        Store("[MT]\r\nMT1=10:00:01.230\r\nMT2=10:00:02.500\r\nMT3=10:00:02.215\r\nMT4=10:00:02.215\r\n"
              "MT5=10:00:03.000\r\n\r\n[ET]\r\nET1=10:00:01.215\r\nET2=10:00:01.215\r\nET3=10:00:01.215\r\n"
              "ET5=10:00:01.999\r\n");
        Start();
        QCOMPARE(Shown("Delta1"), QString("0.015"));
        QVERIFY(!IsRed("Delta1"));
        QCOMPARE(Shown("Delta2"), QString("1.285"));
        QVERIFY(IsRed("Delta2"));
        QCOMPARE(Shown("Delta3"), QString("1"));
        QVERIFY(!IsRed("Delta3"));
        // no electronic time, no difference
        QCOMPARE(Shown("Delta4"), QString());
        QCOMPARE(Shown("Delta5"), QString("1.001"));
        QVERIFY(IsRed("Delta5"));
        // a row without a bib still shows its difference
        QCOMPARE(Shown("Bib5"), QString());
        // An uncoloured difference uses the application's tooltip background as its base colour,
        // not the usual edit background.
        QCOMPARE(Field("Delta1")->palette().color(QPalette::Base), QApplication::palette().color(QPalette::ToolTipBase));
    }

    void unreadableStoredTimeIsReportedOnceAndTheSheetIsComplete()
    {
        // With xyz the hand times stay unmasked, so the unreadable texts can be shown as stored.
        // Rows 2 and 4 both fail to parse, yet the two problems arrive in a single report, and
        // loading carries on. Row 6 still gives 1.000 - 0.500 = 0.5, and the missing bib is still
        // read.
        Store("[Parametres]\r\nMT_accuracy=xyz\r\n\r\n[MT]\r\nMT2=1x:00:00.000\r\nMT4=10:00:0y.000\r\nMT6=10:00:01.000\r\n\r\n"
              "[ET]\r\nET2=10:00:00.000\r\nET4=10:00:00.000\r\nET6=10:00:00.500\r\n\r\n[Missing]\r\nBib=42\r\n");
        TForm1& window = Start();
        QCOMPARE(errors_.size(), 1);
        QVERIFY2(errors_[0].contains("row 2") && errors_[0].contains("\"1x\" is an invalid integer"), qPrintable(errors_[0]));
        QVERIFY2(errors_[0].contains("row 4") && errors_[0].contains("\"0y.000000\" is an invalid float"), qPrintable(errors_[0]));
        QCOMPARE(Shown("MTime2"), QString("1x:00:00.000"));
        QCOMPARE(Shown("Delta2"), QString());
        QCOMPARE(Shown("Delta6"), QString("0.5"));
        QCOMPARE(Shown("TEMissingBib"), QString("42"));
        QVERIFY(window.windowTitle().endsWith(CurrentVersion));
    }

    void unreadableSettingsFileStartsEmptyWithOneReport()
    {
        // A folder with the settings file's name makes the file unreadable without changing any
        // permissions. The window reports this once, keeps the three-digit defaults and still
        // builds all ten rows.
        QDir().mkdir("Korvaneconfig.ini");
        TForm1& window = Start();
        QCOMPARE(errors_.size(), 1);
        QVERIFY2(errors_[0].contains("Korvaneconfig.ini"), qPrintable(errors_[0]));
        QCOMPARE(window.Digits().MTDigits, 3);
        QVERIFY(window.findChild<MaskedEdit*>("ETime10"));
    }

    void windowSizeFollowsTheScreenAndRowsStayUnderTheirHeadings()
    {
        // On a 1920 x 1080 screen the window is 500 narrower and 200 shorter than the screen. A
        // DesignLayout built with 120 leaves design rectangles unchanged. Built with 96, it scales
        // each value by 96/120 = 0.8: 450 becomes 360, 190 becomes 152, 150 becomes 120, and 26 x
        // 0.8 = 20.8 rounds to 21.
        QCOMPARE(WindowSizeForScreen(QSize(1920, 1080)), QSize(1420, 880));
        const DesignLayout at120(120.0);
        QCOMPARE(at120.Rect(630, 149, 130, 27), QRect(630, 149, 130, 27));
        const DesignLayout at96(96.0);
        QCOMPARE(at96.Rect(450, 190, 150, 26), QRect(360, 152, 120, 21));

        Start();
        // Row 10 is the last row, so matching its x and width to the headings checks the columns
        // all the way down.
        for (const auto& [heading, field] : {std::pair{"LbMT", "MTime10"}, {"LbET", "ETime10"}, {"LbDelta", "Delta10"}}) {
            QCOMPARE(Field(field)->x(), Field<QLabel>(heading)->x());
            QCOMPARE(Field(field)->width(), Field<QLabel>(heading)->width());
        }
        QCOMPARE(Field<QComboBox>("CbMTAccuracy")->x(), Field<QLabel>("LbDelta")->x());
        QCOMPARE(Field<QComboBox>("CbLanguage")->y(), Field<QLabel>("LbETAccuracy")->y());
    }

    void tabKeyFollowsTheSheetOrder()
    {
        // The window must be shown and active for Tab to move focus. Starting from btnExit, 42
        // presses visit the 30 row fields, then the 12 other controls, and end back on btnExit, so
        // the order wraps round. The Delta fields never appear.
        StartShown();
        Field<QPushButton>("btnExit")->setFocus();

        QStringList expected;
        for (int n = 1; n <= 10; ++n)
            expected << QString("Bib%1").arg(n) << QString("MTime%1").arg(n) << QString("ETime%1").arg(n);
        expected << "btnClear" << "CbMTAccuracy" << "CbETAccuracy" << "TEMissingBib" << "TEMissingHandTime"
                 << "TEEETCalculated" << "BtCalculate" << "BtPrint" << "CbLanguage" << "BtImport" << "BtHistory" << "btnExit";
        QStringList visited;
        for (qsizetype i = 0; i < expected.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited, expected);
    }

    void calculateShowsTheResultsAndSavesTheSheet()
    {
        // With 1/100 for hand times, typing the eight digits 10000252 fills the two-decimal mask
        // as 10:00:02.52. Nine digits fill the three-decimal electronic mask. Calculate sums the
        // differences to 1.366, takes a tenth rounded to 0.137, and gives the missing time as
        // 10:12:15.47 - 0.137 = 10:12:15.333.
        const std::string stored = "[Parametres]\r\nMT_accuracy=1/100\r\nET_accuracy=1/1000\r\n";
        Store(stored);
        Start();
        FillWorkedExample();
        // Typed as a timekeeper would: digits only, the mask supplies ":" and ".".
        Field("MTime1")->clear();
        QTest::keyClicks(Field("MTime1"), "10000252");
        Field("ETime1")->clear();
        QTest::keyClicks(Field("ETime1"), "100001220");
        QCOMPARE(Shown("MTime1"), QString("10:00:02.52"));

        QTest::mouseClick(Field<QPushButton>("BtCalculate"), Qt::LeftButton);
        QVERIFY2(errors_.isEmpty(), qPrintable(errors_.join("; ")));
        QCOMPARE(Field<QLineEdit>("EDSumDeltas")->text(), QString("1.366"));
        QCOMPARE(Field<QLineEdit>("EDSumDeltasby10")->text(), QString("0.137"));
        QCOMPARE(Shown("TEEETCalculated"), QString("10:12:15.333"));
        QVERIFY(IsRed("Delta1"));
        QVERIFY(!IsRed("Delta2"));
        // Calculate colours the differences without writing them
        QCOMPARE(Shown("Delta1"), QString());
        QVERIFY(Message()->isHidden());

        // The saved file keeps the stored Parametres lines first, then a blank line and the [Bib]
        // section. It ends with the [Missing] and [Calculs] sections, which hold the new results.
        const std::string saved = ReadFile(SettingsPath());
        QVERIFY(saved.starts_with(stored + "\r\n[Bib]\r\nBib1=1\r\nBib2=2\r\n"));
        QVERIFY(saved.find("[MT]\r\nMT1=10:00:02.52\r\n") != std::string::npos);
        QVERIFY(saved.ends_with("[Missing]\r\nBib=42\r\nHandTime=10:12:15.47\r\nEET=10:12:15.333\r\n\r\n"
                                "[Calculs]\r\nsumDeltas=1.366\r\nSumdeltasby10=0.137\r\n"));

        // The next start shows the same sheet, differences recomputed.
        window_.reset();
        // Building a new window re-reads the file. Row 1's difference is 10:00:02.52 -
        // 10:00:01.220 = 1.3, red because it exceeds one second.
        Start();
        QCOMPARE(Shown("Delta1"), QString("1.3"));
        QVERIFY(IsRed("Delta1"));
        QCOMPARE(Shown("TEEETCalculated"), QString("10:12:15.333"));
    }

    void clickIntoTheMissingBibCalculatesToo()
    {
        // A left click into the missing-bib field runs the same calculation as the button. With
        // the worked example left unchanged, the sum is 0.081 and its tenth rounds to 0.008. That
        // gives 10:12:15.47 - 0.008 = 10:12:15.462, and the sums are saved.
        Store("[Parametres]\r\nMT_accuracy=1/100\r\n");
        Start();
        FillWorkedExample();
        QTest::mouseClick(Field("TEMissingBib"), Qt::LeftButton);
        QCOMPARE(Shown("TEEETCalculated"), QString("10:12:15.462"));
        QCOMPARE(Field<QLineEdit>("EDSumDeltas")->text(), QString("0.081"));
        QVERIFY(ReadFile(SettingsPath()).ends_with("sumDeltas=0.081\r\nSumdeltasby10=0.008\r\n"));
    }

    void onlyALeftClickIntoTheMissingBibCalculates()
    {
        Store("[Parametres]\r\nMT_accuracy=1/100\r\n");
        // The file contents from before the start prove later that none of the ignored clicks
        // saved anything.
        const std::string before = ReadFile(SettingsPath());
        Start();
        FillWorkedExample();
        MaskedEdit* bib = Field("TEMissingBib");
        // A right click opens the field's context menu; close it when it shows.
        QTimer closer;
        // Firing every 10 ms, the timer closes any active popup, so the context menu from the
        // right click does not stay open for the clicks that follow.
        connect(&closer, &QTimer::timeout, [] {
            if (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
        });
        closer.start(10);
        QTest::mouseClick(bib, Qt::RightButton);
        QTest::mouseClick(bib, Qt::MiddleButton);
        // pressed inside, released outside: no click
        QTest::mousePress(bib, Qt::LeftButton);
        QTest::mouseRelease(bib, Qt::LeftButton, {}, QPoint(bib->width() + 5, 5));
        QCOMPARE(Shown("TEEETCalculated"), QString("__:__:__.___"));
        QCOMPARE(ReadFile(SettingsPath()), before);

        // The calculation runs on release, not on press.
        QTest::mousePress(bib, Qt::LeftButton);
        QCOMPARE(Shown("TEEETCalculated"), QString("__:__:__.___"));
        QTest::mouseRelease(bib, Qt::LeftButton);
        QCOMPARE(Shown("TEEETCalculated"), QString("10:12:15.462"));
    }

    void onlyTheMessageLineAndTheMissingHandTimeCaptionWrap()
    {
        Start();
        const QSet<QString> wrapping{"LbMessage", "LbMissingHandTime"};
        const auto labels = window_->findChildren<QLabel*>();
        // Requiring more than 20 labels keeps the loop from passing over an empty or partial set.
        QVERIFY(labels.size() > 20);
        for (QLabel* label : labels)
            QVERIFY2(label->wordWrap() == wrapping.contains(label->objectName()), qPrintable(label->objectName()));
    }

    void aDifferenceCanBeClickedSelectedAndCopied()
    {
        Store("[MT]\r\nMT1=10:00:01.230\r\n\r\n[ET]\r\nET1=10:00:01.215\r\n");
        StartShown();
        MaskedEdit* delta = Field("Delta1");
        // ClickFocus keeps the differences out of the Tab order but lets a click focus one. Though
        // read-only, its text can still be selected with Ctrl+A and copied with Ctrl+C.
        QCOMPARE(delta->focusPolicy(), Qt::ClickFocus);
        QTest::mouseClick(delta, Qt::LeftButton);
        QVERIFY(delta->hasFocus());
        QTest::keyClick(delta, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(delta, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QString("0.015"));
        QVERIFY(delta->isReadOnly());
    }

    void eetThatDoesNotFitItsMaskIsShownAsItStands()
    {
        // At six decimals the stored negative EET does not fit the mask, so it is shown exactly as
        // stored. Once erased, the field follows the masking rules again: going from three to four
        // decimals appends a 0 to the placeholder text.
        Store("[Parametres]\r\nMT_accuracy=1/1000000\r\nET_accuracy=1/1000000\r\n\r\n"
              "[Missing]\r\nEET=00:00:-01.012803\r\n");
        Start();
        QCOMPARE(Shown("TEEETCalculated"), QString("00:00:-01.012803"));
        // A change of accuracy leaves it as it is; a text that fits is masked as before.
        ChooseAccuracy("CbETAccuracy", "1/1000");
        QCOMPARE(Shown("TEEETCalculated"), QString("00:00:-01.012803"));
        QTest::mouseClick(Field<QPushButton>("btnClear"), Qt::LeftButton);
        QCOMPARE(Shown("TEEETCalculated"), QString("__:__:__.___"));
        ChooseAccuracy("CbETAccuracy", "1/10000");
        QCOMPARE(Shown("TEEETCalculated"), QString("__:__:__.___0"));
    }

    void incompleteSheetShowsTheMessageAndSavesNothing()
    {
        Store("[Parametres]\r\nMT_accuracy=1/100\r\n");
        Start();
        FillWorkedExample();
        // A hand time cut short leaves its mask incomplete, so Calculate shows the message, writes
        // no EET and leaves the file as stored.
        Field("TEMissingHandTime")->SetShownText("10:12:1");
        QTest::mouseClick(Field<QPushButton>("BtCalculate"), Qt::LeftButton);
        QVERIFY(!Message()->isHidden());
        QCOMPARE(Message()->text(), QString("Missing Hand Time ??"));
        QCOMPARE(Shown("TEEETCalculated"), QString("__:__:__.___"));
        QCOMPARE(ReadFile(SettingsPath()), std::string("[Parametres]\r\nMT_accuracy=1/100\r\n"));

        Field("TEMissingHandTime")->SetShownText("10:12:15.47");
        Field("ETime3")->SetShownText("10:02:2");
        // The message text is set in advance, so the check shows that an incomplete electronic
        // time keeps the message visible with that text.
        Message()->setText("Wrong format !");
        QTest::mouseClick(Field<QPushButton>("BtCalculate"), Qt::LeftButton);
        QVERIFY(!Message()->isHidden());
        QCOMPARE(Message()->text(), QString("Wrong format !"));
    }

    void settingsFileThatCannotBeWrittenIsReported()
    {
        Store("[Parametres]\r\nMT_accuracy=1/100\r\n");
        // A read-only file can still be read at start but not saved. Calculate then reports
        // read-only and leaves the sums empty, so the results appear only when the save succeeds.
        // An accuracy change fails the same way, adding a second report.
        chmod(SettingsPath().c_str(), 0444);
        Start();
        FillWorkedExample();
        QTest::mouseClick(Field<QPushButton>("BtCalculate"), Qt::LeftButton);
        QCOMPARE(errors_.size(), 1);
        QVERIFY2(errors_[0].contains("read-only"), qPrintable(errors_[0]));
        QCOMPARE(Field<QLineEdit>("EDSumDeltas")->text(), QString());

        ChooseAccuracy("CbMTAccuracy", "1/1000");
        QCOMPARE(errors_.size(), 2);
        // a change that cannot be stored changes nothing
        QCOMPARE(window_->Digits().MTDigits, 2);
        QCOMPARE(Shown("MTime1"), QString("10:00:01.23"));
    }

    void choosingAnAccuracyRemasksTheFields()
    {
        Start();
        // Remasking keeps the digits already entered and pads or cuts the decimals. Here .125
        // becomes .1250 at four places and .12 at two. It then becomes .120000 at six, because the
        // third digit was lost at two. Differences always take the larger of the two counts.
        Field("MTime1")->SetShownText("10:15:30.125");
        Field("ETime1")->SetShownText("10:15:30.107");
        Field("Delta1")->setText("0.018");

        ChooseAccuracy("CbMTAccuracy", "1/10000");
        QCOMPARE(Shown("MTime1"), QString("10:15:30.1250"));
        QCOMPARE(Shown("MTime2"), QString("__:__:__.___0"));
        QCOMPARE(Shown("TEMissingHandTime"), QString("__:__:__.___0"));
        QCOMPARE(window_->Digits().MTDigits, 4);
        QCOMPARE(window_->Digits().DeltaDigits, 4);
        // Choosing an entry saves its label at once.
        QVERIFY(ReadFile(SettingsPath()).find("MT_accuracy=1/10000") != std::string::npos);

        ChooseAccuracy("CbMTAccuracy", "1/100");
        QCOMPARE(Shown("MTime1"), QString("10:15:30.12"));
        ChooseAccuracy("CbMTAccuracy", "1/1000000");
        QCOMPARE(Shown("MTime1"), QString("10:15:30.120000"));

        ChooseAccuracy("CbMTAccuracy", "1/100");
        ChooseAccuracy("CbETAccuracy", "1/10000");
        QCOMPARE(window_->Digits().ETDigits, 4);
        QCOMPARE(window_->Digits().DeltaDigits, 4);
        QCOMPARE(Shown("ETime1"), QString("10:15:30.1070"));
        QCOMPARE(Shown("TEEETCalculated"), QString("__:__:__.___0"));
        // nothing is recomputed
        QCOMPARE(Shown("Delta1"), QString("0.018"));
    }

    void typingAnAccuracyChangesItAtEveryCharacter()
    {
        // TypeAccuracy replaces the text one key at a time, and each intermediate text takes
        // effect as it is typed.
        Store("[Parametres]\r\nMT_accuracy=1/1000\r\n");
        Start();
        Field("MTime1")->SetShownText("10:15:30.125");
        TypeAccuracy("CbMTAccuracy", "1/1000");
        // Passing through "1/100" cut the third decimal; "1/1000" brought back a 0.
        QCOMPARE(Shown("MTime1"), QString("10:15:30.120"));
        QCOMPARE(window_->Digits().MTDigits, 3);

        // The typed ET text is saved, yet the digits and mask stay at three, since none of the
        // texts passed through is an ET list entry.
        TypeAccuracy("CbETAccuracy", "1/100");
        QVERIFY(ReadFile(SettingsPath()).find("ET_accuracy=1/100\r\n") != std::string::npos);
        QCOMPARE(window_->Digits().ETDigits, 3);
        QCOMPARE(Field("ETime1")->EditMask(), QString("!00:00:00.000;1;_"));

        // An unknown text keeps the current digits and the shown times, but it is still saved.
        TypeAccuracy("CbMTAccuracy", "xyz");
        QCOMPARE(window_->Digits().MTDigits, 3);
        QCOMPARE(Shown("MTime1"), QString("10:15:30.120"));
        QVERIFY(ReadFile(SettingsPath()).find("MT_accuracy=xyz\r\n") != std::string::npos);

        // At the next start the unknown text leaves the hand times unmasked.
        window_.reset();
        Start();
        QCOMPARE(Field("MTime1")->EditMask(), QString());
        QCOMPARE(window_->Digits().MTDigits, 0);
    }

    void maskedEditReportsAChangedIncompleteTextOnLeaving()
    {
        StartShown();
        MaskedEdit* field = Field("TEMissingHandTime");
        // The spy counts maskError emissions from the missing hand-time field. Moving focus to the
        // bib field makes the field lose focus.
        QSignalSpy errors(field, &MaskedEdit::maskError);

        field->setFocus();
        Field("TEMissingBib")->setFocus();
        // left unchanged, even incomplete
        QCOMPARE(errors.count(), 0);

        field->setFocus();
        QTest::keyClicks(field, "101");
        // Three digits fill only the hours and the first minute digit, leaving the rest as
        // placeholders.
        QCOMPARE(field->TimeText(), QString("10:1_:__.___"));
        Field("TEMissingBib")->setFocus();
        QCOMPARE(errors.count(), 1);

        field->setFocus();
        field->clear();
        QTest::keyClicks(field, "101530123");
        QCOMPARE(field->TimeText(), QString("10:15:30.123"));
        Field("TEMissingBib")->setFocus();
        // a text that fills the mask raises nothing
        QCOMPARE(errors.count(), 1);
    }

    void eraseEmptiesTheSheetOnScreenOnly()
    {
        // Row 3 starts red, since 2.500 - 1.215 = 1.285. Erasing empties the texts and hides the
        // message, but it keeps the red colour and saves nothing.
        Store("[Parametres]\r\nMT_accuracy=1/1000\r\n\r\n[MT]\r\nMT3=10:00:02.500\r\n\r\n[ET]\r\nET3=10:00:01.215\r\n");
        const std::string before = ReadFile(SettingsPath());
        Start();
        QVERIFY(IsRed("Delta3"));
        QTest::mouseClick(Field<QPushButton>("btnClear"), Qt::LeftButton);
        QCOMPARE(Shown("MTime3"), QString("__:__:__.___"));
        QCOMPARE(Shown("Delta3"), QString());
        QVERIFY(IsRed("Delta3"));
        QVERIFY(Message()->isHidden());
        QCOMPARE(ReadFile(SettingsPath()), before);
    }

    void savesAPictureOfTheFilledWindow()
    {
        Store("[Parametres]\r\nMT_accuracy=1/100\r\n");
        Start();
        FillWorkedExample();
        Field("MTime1")->SetShownText("10:00:02.52");
        Field("ETime1")->SetShownText("10:00:01.220");
        // Calling the click handler directly calculates and saves without any mouse event.
        window_->BtCalculateClick();
        // Restarted, the window shows the saved sheet with its differences.
        window_.reset();
        TForm1& window = Start();
        window.show();
        Message()->show();
        // The picture goes to the folder named by KORVANE_SCREENSHOT_DIR. Only the SheetArea child
        // is grabbed, and the save must succeed.
        const QString path = QStringLiteral(KORVANE_SCREENSHOT_DIR "/main-window.png");
        QVERIFY(window.findChild<QWidget*>("SheetArea")->grab().save(path));
    }
};

// Lets the runner in UiTestMain.cpp create this class without seeing its declaration, which exists
// only in this file.
std::unique_ptr<QObject> MakeMainWindowTest()
{
    return std::make_unique<MainWindowTest>();
}

#include "MainWindowTest.moc"
