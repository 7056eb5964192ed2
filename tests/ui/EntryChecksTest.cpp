// The checks made when a field is left, driven by real key presses and focus
// moves on a shown window.

#include "WindowFixture.h"

#include <QPushButton>

using namespace korvane;
using namespace korvane::test;

namespace {

// Drives the checks run when a field is left, using real key clicks and Tab presses on a shown
// window, then reads back the message line, which widget holds focus, and the row's difference
// cell with its red marking. Before each test, init stores settings with hand accuracy 1/100,
// electronic accuracy 1/1000 and a hand time for row 1 only, then shows the window; cleanup tears
// it down so no test inherits another's entries. The data-driven leavingARowTime pairs each typed
// entry with its expected message, focus and difference, and kNone marks the rows where no message
// is expected.
constexpr const char* kNone = "";

}  // namespace

class EntryChecksTest : public WindowFixture {
    Q_OBJECT

    // Types into a field from a position, as a timekeeper would after
    // clicking there, then leaves it with Tab.
    void TypeAndLeave(const char* name, int from, const QString& keys)
    {
        MaskedEdit* field = Field(name);
        field->setFocus();
        // Placing the cursor lets a case begin typing partway into the mask, as the "typed later
        // only" row does at position 3.
        field->setCursorPosition(from);
        QTest::keyClicks(field, keys);
        // Tab is the leave that the checks react to, and where focus lands afterwards is what
        // FocusName reads.
        QTest::keyClick(field, Qt::Key_Tab);
    }
    // Returns an empty string when no widget has focus, so a comparison fails instead of
    // dereferencing null.
    QString FocusName() const { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }
    // A message left in the line while it is hidden counts as no message.
    QString MessageShown() const { return Message()->isVisible() ? Message()->text() : QString(); }

private slots:
    void init()
    {
        SetUpWindowTest();
        // Row 1's hand time 10:15:30.12 is the counterpart for the "difference" case, and row 2
        // deliberately has none.
        Store("[Parametres]\r\nMT_accuracy=1/100\r\nET_accuracy=1/1000\r\n\r\n[MT]\r\nMT1=10:15:30.12\r\n");
        StartShown();
    }
    void cleanup() { TearDownWindowTest(); }

    void leavingARowTime_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("delta");
        QTest::addColumn<bool>("red");

        // An empty electronic time reports the error but lets focus go on to the next bib. A time
        // typed from the start keeps focus, while one typed only from position 3 lets it go.
        QTest::newRow("never typed") << "ETime2" << 0 << "" << "Wrong format !" << "Bib3" << "" << false;
        QTest::newRow("first digit typed") << "ETime2" << 0 << "1" << "Wrong format !" << "ETime2" << "" << false;
        QTest::newRow("typed later only") << "ETime2" << 3 << "3" << "Wrong format !" << "Bib3" << "" << false;
        QTest::newRow("hand time incomplete") << "MTime2" << 0 << "10153" << "Wrong format !" << "MTime2" << "" << false;
        // Out-of-range hours, minutes or seconds report wrong format, but focus still moves on to
        // the next field.
        QTest::newRow("24 hours") << "ETime2" << 0 << "240000000" << "Wrong format !" << "Bib3" << "" << false;
        QTest::newRow("60 minutes") << "ETime2" << 0 << "106000000" << "Wrong format !" << "Bib3" << "" << false;
        QTest::newRow("60 seconds") << "MTime2" << 0 << "10006000" << "Wrong format !" << "ETime2" << "" << false;
        QTest::newRow("last second of the day") << "MTime2" << 0 << "23595999" << kNone << "ETime2" << "" << false;
        // 10:15:30.12 hand minus 10:15:30.107 electronic gives 0.013, which is not marked red.
        QTest::newRow("difference") << "ETime1" << 0 << "101530107" << kNone << "Bib2" << "0.013" << false;
        // Row 2 has no hand time, so 0 minus 10:15:30.107 (36930.107 s) gives -36930.107, shown
        // red.
        QTest::newRow("hand time missing") << "ETime2" << 0 << "101530107" << kNone << "Bib3" << "-36930.107" << true;
    }

    void leavingARowTime()
    {
        QFETCH(QString, field);
        QFETCH(int, from);
        QFETCH(QString, keys);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        QFETCH(QString, delta);
        QFETCH(bool, red);
        // The line holds another message beforehand: the check says its own.
        Field("TEMissingHandTime")->setFocus();
        Field("TEMissingHandTime")->setCursorPosition(3);
        QTest::keyClicks(Field("TEMissingHandTime"), "1");
        Field("TEMissingBib")->setFocus();
        QCOMPARE(Message()->text(), QString("Wrong format for hand time or system B !"));

        TypeAndLeave(field.toUtf8().constData(), from, keys);
        QCOMPARE(MessageShown(), message);
        QCOMPARE(FocusName(), focus);
        // The single trailing character is taken as the row number, which covers the rows 1 and 2
        // used in the data.
        const int row = field.right(1).toInt();
        const QByteArray deltaName = QByteArray("Delta") + QByteArray::number(row);
        QCOMPARE(Shown(deltaName.constData()), delta);
        QCOMPARE(IsRed(deltaName.constData()), red);
    }

    void differenceFollowsTheElectronicTimeOnly()
    {
        TypeAndLeave("ETime1", 0, "101530107");
        QCOMPARE(Shown("Delta1"), QString("0.013"));
        // a new hand time leaves the old difference until the electronic time is left again
        Field("MTime1")->clear();
        // The new hand time 10:15:31.50 alone must not recompute the difference.
        TypeAndLeave("MTime1", 0, "10153150");
        QCOMPARE(Shown("Delta1"), QString("0.013"));
        Field("ETime1")->setFocus();
        // Leaving the electronic time recomputes 31.50 - 30.107 = 1.393 from the new hand time.
        QTest::keyClick(Field("ETime1"), Qt::Key_Tab);
        QCOMPARE(Shown("Delta1"), QString("1.393"));
        QVERIFY(IsRed("Delta1"));
    }

    void typingInARowTimeHidesTheMessageButNotInABib()
    {
        TypeAndLeave("ETime2", 0, "1");
        QVERIFY(Message()->isVisible());
        // Typing in a bib keeps the message up, while typing in a row time hides it.
        QTest::keyClicks(Field("Bib5"), "7");
        QVERIFY(Message()->isVisible());
        QTest::keyClicks(Field("ETime2"), "0");
        QVERIFY(!Message()->isVisible());

        // leaving a bib or the missing bib only hides the line
        Field("ETime2")->clear();
        // Typed only at position 3, the entry reports the error yet lets focus pass to Bib4.
        TypeAndLeave("ETime3", 3, "1");
        QCOMPARE(FocusName(), QString("Bib4"));
        QVERIFY(Message()->isVisible());
        Field("Bib5")->setFocus();
        QVERIFY(!Message()->isVisible());
        // The incomplete entry produced no difference.
        QCOMPARE(Shown("Delta3"), QString());
        Field("TEMissingBib")->setFocus();
        // The calculation's message must also disappear when focus moves to a bib.
        window_->BtCalculateClick();
        QVERIFY(Message()->isVisible());
        Field("Bib1")->setFocus();
        QVERIFY(!Message()->isVisible());
    }

    void missingHandTimeLeftIncompleteAfterAChange()
    {
        MaskedEdit* field = Field("TEMissingHandTime");
        // unchanged, even incomplete: nothing
        field->setFocus();
        // Leaving without a change gives no message, even though the mask is incomplete.
        QTest::keyClick(field, Qt::Key_Tab);
        QCOMPARE(MessageShown(), QString());

        field->setFocus();
        // After a change, an incomplete time reports the error and keeps focus.
        QTest::keyClicks(field, "101");
        QTest::keyClick(field, Qt::Key_Tab);
        QCOMPARE(MessageShown(), QString("Wrong format for hand time or system B !"));
        QCOMPARE(FocusName(), QString("TEMissingHandTime"));
        // The focus given back is no new entry: leaving again still reports.
        QTest::keyClick(field, Qt::Key_Tab);
        QCOMPARE(MessageShown(), QString("Wrong format for hand time or system B !"));

        field->clear();
        // Typed only from position 3, the time still reports the error, but focus moves on to the
        // EET field.
        TypeAndLeave("TEMissingHandTime", 3, "5");
        QCOMPARE(MessageShown(), QString("Wrong format for hand time or system B !"));
        QCOMPARE(FocusName(), QString("TEEETCalculated"));

        // A complete time gets no range test.
        Field("TEMissingBib")->setFocus();
        // Moving through the missing bib to a bib clears the line before the range case.
        Field("Bib1")->setFocus();
        QCOMPARE(MessageShown(), QString());
        field->clear();
        // 25:00:00.00 is out of range but complete, and it must pass silently.
        TypeAndLeave("TEMissingHandTime", 0, "25000000");
        QCOMPARE(MessageShown(), QString());
    }

    void calculateWithAnIncompleteRowSaysWrongFormat()
    {
        FillWorkedExample();
        Field("ETime4")->clear();
        Field("TEMissingHandTime")->clear();
        // The missing hand time is reported before the incomplete row 4.
        QTest::mouseClick(Field<QPushButton>("BtCalculate"), Qt::LeftButton);
        QCOMPARE(MessageShown(), QString("Missing Hand Time ??"));
        Field("TEMissingHandTime")->SetShownText(kExampleMissingHandTime);
        // With the hand time restored, the cleared ETime4 is now what gets reported.
        QTest::mouseClick(Field<QPushButton>("BtCalculate"), Qt::LeftButton);
        QCOMPARE(MessageShown(), QString("Wrong format !"));
    }
};

std::unique_ptr<QObject> MakeEntryChecksTest()
{
    return std::make_unique<EntryChecksTest>();
}

#include "EntryChecksTest.moc"
