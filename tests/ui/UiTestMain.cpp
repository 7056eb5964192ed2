// Runs every window test class; the exit status counts the failures.

#include <QApplication>
#include <QTest>

#include <memory>
#include <vector>

std::unique_ptr<QObject> MakeMainWindowTest();
std::unique_ptr<QObject> MakeEntryChecksTest();
std::unique_ptr<QObject> MakeLanguageTest();
std::unique_ptr<QObject> MakePrintTest();
std::unique_ptr<QObject> MakeVersionCheckTest();

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int failures = 0;
    for (auto make : {MakeMainWindowTest, MakeEntryChecksTest, MakeLanguageTest, MakePrintTest, MakeVersionCheckTest})
        failures += QTest::qExec(make().get(), argc, argv);
    return failures;
}
