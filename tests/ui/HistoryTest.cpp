// The journal from the window: every calculation added, History lists them
// newest first and loads one back into the sheet.

#include "WindowFixture.h"

#include "ui/HistoryDialog.h"

#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <filesystem>

using namespace korvane;
using namespace korvane::test;

// Exercises the calculation journal from the window. Two calculations are made, the sheet is then
// moved on, and the modal History dialog is read and told to load the older record from a polling
// timer. The test checks that the listing is newest first and that loading restores the accuracy,
// the stored setting and every sheet value. A second test puts a directory where the journal file
// goes, so writing it fails, and checks that one error is reported while the result and the stored
// EET stand.
class HistoryTest : public WindowFixture {
    Q_OBJECT

    void Calculate() { QTest::mouseClick(Field<QPushButton>("BtCalculate"), Qt::LeftButton); }

private slots:
    void init() { SetUpWindowTest(); }
    void cleanup() { TearDownWindowTest(); }

    void calculationsAreListedNewestFirstAndLoadBack()
    {
        Store("[Parametres]\r\nMT_accuracy=1/100\r\n");
        StartShown();
        FillWorkedExample();
        Calculate();
        // The second calculation uses bib 43 and a new row 1, giving 10:12:15.333, so the two
        // records differ.
        Field("TEMissingBib")->setText("43");
        Field("MTime1")->SetShownText("10:00:02.52");
        Field("ETime1")->SetShownText("10:00:01.220");
        Calculate();
        QVERIFY(errors_.isEmpty());
        QCOMPARE(Shown("TEEETCalculated"), QString("10:12:15.333"));

        // The sheet moves on: another accuracy, an erased sheet.
        auto* accuracy = Field<QComboBox>("CbMTAccuracy");
        accuracy->setCurrentIndex(accuracy->findText("1/1000"));
        QTest::mouseClick(Field<QPushButton>("btnClear"), Qt::LeftButton);

        QStringList listed;
        QTimer timer;
        // The click below blocks in the dialog's own event loop, so the dialog is driven from this
        // timer, and ticks that find no active dialog do nothing.
        connect(&timer, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<ui::HistoryDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            auto* table = dialog->findChild<QTableWidget*>("Records");
            for (int row = 0; row < table->rowCount(); ++row)
                listed << table->item(row, 0)->text() + " " + table->item(row, 2)->text() + " " + table->item(row, 3)->text();
            // Records are listed newest first, so row 1 is the first calculation.
            table->selectRow(1);  // the older one
            dialog->findChild<QPushButton*>("LoadIntoSheet")->click();
        });
        timer.start(20);
        QTest::mouseClick(Field<QPushButton>("BtHistory"), Qt::LeftButton);
        // The timer is stopped once the dialog has closed, so it cannot act on a later modal
        // window.
        timer.stop();

        QCOMPARE(listed, (QStringList{"2 43 10:12:15.333", "1 42 10:12:15.462"}));
        // Loading the record restores its 1/100 accuracy on screen, in the digit count and in the
        // settings file, overriding the 1/1000 chosen just before.
        QCOMPARE(accuracy->currentText(), QString("1/100"));
        QCOMPARE(window_->Digits().MTDigits, 2);
        QVERIFY(ReadFile(SettingsPath()).find("MT_accuracy=1/100\r\n") != std::string::npos);
        QCOMPARE(Shown("MTime1"), QString("10:00:01.23"));
        QCOMPARE(Shown("Delta3"), QString("-0.01"));
        QCOMPARE(Shown("TEMissingBib"), QString("42"));
        QCOMPARE(Shown("TEEETCalculated"), QString("10:12:15.462"));
        QCOMPARE(Field<QLineEdit>("EDSumDeltasby10")->text(), QString("0.008"));
    }

    void aJournalThatCannotBeWrittenLeavesTheResultStanding()
    {
        Store("[Parametres]\r\nMT_accuracy=1/100\r\n");
        // A directory under the journal's file name makes the journal write fail.
        std::filesystem::create_directory(dir_->File("Korvanejournal.jsonl"));
        StartShown();
        FillWorkedExample();
        Calculate();
        QCOMPARE(errors_.size(), 1);
        QVERIFY2(errors_[0].contains("journal entry is missing"), qPrintable(errors_[0]));
        // The failed journal write must not undo the result or its saved EET.
        QCOMPARE(Shown("TEEETCalculated"), QString("10:12:15.462"));
        QVERIFY(ReadFile(SettingsPath()).find("EET=10:12:15.462") != std::string::npos);
    }
};

std::unique_ptr<QObject> MakeHistoryTest()
{
    return std::make_unique<HistoryTest>();
}

#include "HistoryTest.moc"
