// Import times: a timing export fills the sheet through the import dialog.

#include "WindowFixture.h"

#include "ui/ImportDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

using namespace korvane;
using namespace korvane::test;

// Fills the sheet from timing exports through the import button. Import swaps in a file chooser
// that returns the given path, and while the click blocks in modal dialogs, a 20 ms timer runs the
// test's answer on whichever dialog is active; the default chooser is put back afterwards. The
// tests cover a sample export that preselects the missing bib and marks ten competitors, an export
// with unknown headers that asks the user to map its columns, and an export with too few complete
// rows, whose OK button stays disabled.
class ImportTest : public WindowFixture {
    Q_OBJECT

    // Imports `file`, with `answer` run on each dialog that comes up.
    void Import(const std::string& file, const std::function<void(QDialog*)>& answer)
    {
        // The chooser captures `file` by reference, which holds because the click below does not
        // return until the import is over.
        ui::SetImportFileChooser([&](QWidget*) { return QString::fromStdString(file); });
        QTimer timer;
        // The answer runs on every tick while a dialog is active, so it must close the dialog or
        // it would run again on it.
        connect(&timer, &QTimer::timeout, [&] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                answer(dialog);
        });
        timer.start(20);
        QTest::mouseClick(Field<QPushButton>("BtImport"), Qt::LeftButton);
        // Passing an empty chooser after the click keeps the replacement from reaching later
        // imports.
        ui::SetImportFileChooser({});
    }

private slots:
    void init() { SetUpWindowTest(); }
    void cleanup() { TearDownWindowTest(); }

    void theTenNearestFillTheSheetAndCalculateAsUsual()
    {
        // A stored EET is put in place to show that an import clears it rather than keeping it.
        Store("[Parametres]\r\nMT_accuracy=1/100\r\nET_accuracy=1/1000\r\n\r\n[Missing]\r\nEET=09:00:00.000\r\n");
        StartShown();
        QStringList marked;
        QString preselected;
        Import(KORVANE_TEST_DATA "/slalom-run1.csv", [&](QDialog* dialog) {
            auto* table = dialog->findChild<QTableWidget*>("Competitors");
            preselected = dialog->findChild<QComboBox*>("MissingBib")->currentText();
            for (int row = 0; row < table->rowCount(); ++row)
                if (table->item(row, 3)->text() == QString::fromUtf8("\u2714"))
                    marked << table->item(row, 0)->text();
            dialog->accept();
        });
        QVERIFY2(errors_.isEmpty(), qPrintable(errors_.join("; ")));
        QCOMPARE(preselected, QString("27"));
        // Bibs 22 to 32 without the missing 27 are the ten expected.
        QCOMPARE(marked, (QStringList{"22", "23", "24", "25", "26", "28", "29", "30", "31", "32"}));
        QCOMPARE(Shown("Bib1"), QString("22"));
        QCOMPARE(Shown("MTime1"), QString("10:24:50.94"));
        QCOMPARE(Shown("ETime1"), QString("10:24:50.932"));
        QCOMPARE(Shown("Delta1"), QString("0.008"));
        QCOMPARE(Shown("Bib10"), QString("32"));
        QCOMPARE(Shown("TEMissingBib"), QString("27"));
        QCOMPARE(Shown("TEMissingHandTime"), QString("10:29:54.12"));
        QCOMPARE(Shown("TEEETCalculated"), QString("__:__:__.___"));  // the earlier EET belongs to another sheet

        QTest::mouseClick(Field<QPushButton>("BtCalculate"), Qt::LeftButton);
        // The imported rows give a sum of differences of 0.073.
        QCOMPARE(Field<QLineEdit>("EDSumDeltas")->text(), QString("0.073"));
        QCOMPARE(Shown("TEEETCalculated"), QString("10:29:54.113"));
    }

    void unknownHeadersAreNamedByTheUser()
    {
        // The headers are unknown and separated by semicolons, and bib 42 has no electronic time,
        // which makes it the missing competitor.
        WriteFile(dir_->File("odd.csv"), "Rang;No;Chrono B;Chrono A\n"
                                         "1;1;10:00:01.23;10:00:01.215\n2;2;10:01:12.40;10:01:12.386\n"
                                         "3;3;10:02:25.01;10:02:25.020\n4;4;10:03:40.55;10:03:40.531\n"
                                         "5;5;10:04:58.72;10:04:58.709\n6;42;10:12:15.47;\n"
                                         "7;6;10:06:10.08;10:06:10.077\n8;7;10:07:21.66;10:07:21.648\n"
                                         "9;8;10:08:33.90;10:08:33.912\n10;9;10:09:47.31;10:09:47.295\n"
                                         "11;10;10:11:02.14;10:11:02.126\n");
        Store("[Parametres]\r\nMT_accuracy=1/100\r\n");
        StartShown();
        bool asked = false;
        Import(dir_->File("odd.csv"), [&](QDialog* dialog) {
            // Only the column dialog needs answers; any other dialog is accepted as it comes.
            if (dialog->objectName() == "ImportColumns") {
                asked = true;
                dialog->findChild<QComboBox*>("ColumnBib")->setCurrentText("No");
                dialog->findChild<QComboBox*>("ColumnHand")->setCurrentText("Chrono B");
                dialog->findChild<QComboBox*>("ColumnElectronic")->setCurrentText("Chrono A");
                dialog->findChild<QComboBox*>("ColumnOrder")->setCurrentText("Rang");
            }
            dialog->accept();
        });
        QVERIFY(asked);
        QCOMPARE(Shown("TEMissingBib"), QString("42"));
        QTest::mouseClick(Field<QPushButton>("BtCalculate"), Qt::LeftButton);
        // The mapped columns reproduce the worked example's result of 10:12:15.462.
        QCOMPARE(Shown("TEEETCalculated"), QString("10:12:15.462"));
    }

    void aPickThatCannotBeMadeOffersNoOk()
    {
        // Only bib 1 has both times, since bib 2 lacks an electronic time.
        WriteFile(dir_->File("short.csv"), "Bib,Hand,Electronic\n1,10:00:01.23,10:00:01.215\n2,10:00:02.23,\n");
        StartShown();
        QString status;
        bool okEnabled = true;
        Import(dir_->File("short.csv"), [&](QDialog* dialog) {
            status = dialog->findChild<QLabel*>("PickStatus")->text();
            okEnabled = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->isEnabled();
            dialog->reject();
        });
        QVERIFY2(status.contains("Only 1 competitors"), qPrintable(status));
        QVERIFY(!okEnabled);
        // Rejecting the dialog leaves the sheet untouched.
        QCOMPARE(Shown("Bib1"), QString());
    }
};

std::unique_ptr<QObject> MakeImportTest()
{
    return std::make_unique<ImportTest>();
}

#include "ImportTest.moc"
