// Print: the preview built from the template, from the window.

#include "WindowFixture.h"

#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTimer>

using namespace korvane;
using namespace korvane::test;

namespace {

// Records what one Print call saw: whether a preview dialog appeared, its title and its page
// count. The defaults stand when no dialog opens.
struct Preview {
    bool shown = false;
    QString title;
    int pages = 0;
};

// One template has a single page with a memo bound to MISSING_BIB and the other has two pages, so
// rewriting the file between prints shows up in the page count.
const char* const kOnePage = "<CONFIG><LazReport><Pages><Page1><Object1><ClassName Value=\"TfrMemoView\"/>"
                             "<Data><Memo Value=\"[MISSING_BIB]\"/></Data></Object1></Page1></Pages></LazReport></CONFIG>";
const char* const kTwoPages = "<CONFIG><LazReport><Pages><Page1/><Page2><PgSize Value=\"11\"/></Page2></Pages>"
                              "</LazReport></CONFIG>";

}  // namespace

class PrintTest : public WindowFixture {
    Q_OBJECT

    // Clicks Print and closes the preview it opens, telling what it showed.
    Preview Print()
    {
        Preview preview;
        QTimer watcher;
        // If the preview runs modally, the click returns only once it closes. The timer therefore
        // polls from inside that loop, records the dialog and rejects it. When no preview opens,
        // it keeps firing harmlessly until Print returns.
        connect(&watcher, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            preview.shown = true;
            preview.title = dialog->windowTitle();
            preview.pages = dialog->findChild<QPrintPreviewWidget*>()->pageCount();
            dialog->reject();
        });
        watcher.start(20);
        QTest::mouseClick(Field<QPushButton>("BtPrint"), Qt::LeftButton);
        return preview;
    }

private slots:
    void init() { SetUpWindowTest(); }
    void cleanup() { TearDownWindowTest(); }

    // Printing neither saves the sheet nor calculates the EET.
    void withoutATemplateTheBuiltInOneIsShownAndNothingIsSaved()
    {
        Store("[Parametres]\r\nMT_accuracy=1/100\r\n");
        StartShown();
        FillWorkedExample();
        const Preview preview = Print();
        QVERIFY(preview.shown);
        QVERIFY2(preview.title.contains("built-in template"), qPrintable(preview.title));
        QCOMPARE(preview.pages, 1);
        QVERIFY(errors_.isEmpty());
        QCOMPARE(ReadFile(SettingsPath()), std::string("[Parametres]\r\nMT_accuracy=1/100\r\n"));
        QCOMPARE(Shown("TEEETCalculated"), QString("__:__:__.___"));
    }

    void aTemplateChangedBetweenTwoPrintsShowsItsChange()
    {
        StartShown();
        WriteFile(dir_->File("korvane.lrf"), kOnePage);
        Preview first = Print();
        QCOMPARE(first.pages, 1);
        QVERIFY2(first.title.contains(QString::fromStdString(dir_->File("korvane.lrf"))), qPrintable(first.title));
        WriteFile(dir_->File("korvane.lrf"), kTwoPages);
        // The template is read again for every print.
        QCOMPARE(Print().pages, 2);
    }

    void aDamagedTemplateIsReportedAndNoPreviewOpens()
    {
        StartShown();
        WriteFile(dir_->File("korvane.lrf"), "not a template");
        const Preview preview = Print();
        QVERIFY(!preview.shown);
        QCOMPARE(errors_.size(), 1);
        QVERIFY2(errors_[0].contains(QString::fromStdString(dir_->File("korvane.lrf"))), qPrintable(errors_[0]));
        QVERIFY2(errors_[0].contains("not well-formed XML"), qPrintable(errors_[0]));
        // The busy cursor has to be removed on the error path as well.
        QVERIFY2(!QApplication::overrideCursor(), "the busy cursor is gone");
    }

    void theVariablesComeFromTheWindowAsItShowsThem()
    {
        Store("[Parametres]\r\nLanguage=Deutsch\r\n\r\n[MT]\r\nMT3=10:00:02.500\r\n\r\n[ET]\r\nET3=10:00:01.215\r\n");
        TForm1& window = Start();
        Field("TEMissingBib")->setText("77");
        // Both missing_bib and TITLE resolve, so lower- and upper-case names are accepted. DELTA3
        // is 2.500 - 1.215 = 1.285, and BIB11, past the tenth row, is empty.
        QCOMPARE(window.frReport1GetValue("missing_bib"), QString("77"));
        QCOMPARE(window.frReport1GetValue("TITLE"), window.windowTitle());
        QCOMPARE(window.frReport1GetValue("LABEL_BIBS"), QString("Fehlende Startnummer"));
        QCOMPARE(window.frReport1GetValue("DELTA3"), QString("1.285"));
        QCOMPARE(window.frReport1GetValue("MT3"), QString("10:00:02.500"));
        QVERIFY(window.frReport1GetValue("MYDATE").startsWith("am "));
        QCOMPARE(window.frReport1GetValue("BIB11"), QString());
    }
};

std::unique_ptr<QObject> MakePrintTest()
{
    return std::make_unique<PrintTest>();
}

#include "PrintTest.moc"
