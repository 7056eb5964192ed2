// Runs every window test class; the exit status counts the failures.

#include <QApplication>
#include <QTest>

#include <memory>
#include <vector>

// Each test file defines one of these factories, so the runner needs none of the test class
// declarations.
std::unique_ptr<QObject> MakeMainWindowTest();
std::unique_ptr<QObject> MakeEntryChecksTest();
std::unique_ptr<QObject> MakeLanguageTest();
std::unique_ptr<QObject> MakePrintTest();
std::unique_ptr<QObject> MakeVersionCheckTest();
std::unique_ptr<QObject> MakeDownloadTest();
std::unique_ptr<QObject> MakeImportTest();
std::unique_ptr<QObject> MakeHistoryTest();

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int failures = 0;
    // KORVANE_UI_TESTS=DownloadTest runs that class alone.
    const QByteArray only = qgetenv("KORVANE_UI_TESTS");
    for (auto make : {MakeMainWindowTest, MakeEntryChecksTest, MakeLanguageTest, MakePrintTest, MakeVersionCheckTest,
                      MakeDownloadTest, MakeImportTest, MakeHistoryTest}) {
        const auto tests = make();
        // Every class is constructed even when a filter is set. qExec returns the number of failed
        // tests, and these numbers are summed into the exit status.
        if (only.isEmpty() || only == tests->metaObject()->className())
            failures += QTest::qExec(tests.get(), argc, argv);
    }
    return failures;
}
