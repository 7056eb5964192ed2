/*
 * Checks the report path from values to output. ReportValue answers template variables from a
 * ReportSource, and SubstituteVariables fills them into memo lines. ParseTemplate and LayOutPage
 * read a template and place its objects through bands. LoadPrintTemplate, WritePdf and PaintPage
 * then produce pages, and PDF output is checked as text through the external pdftotext tool. A
 * failing write is provoked under a file size limit.
 */
#include "report/ReportDocument.h"
#include "report/ReportRenderer.h"
#include "report/ReportTemplate.h"
#include "report/ReportValues.h"
#include "support/TempDir.h"
#include "support/WorkedExample.h"

#include <QDir>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QProcess>

#include <map>
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

using namespace korvane;
using namespace korvane::report;

namespace {

QString Q(const char* text)
{
    return QString::fromUtf8(text);
}

// Fills the worked example, then sets two deltas, the calculated time and both sums by hand, so
// the printed values are known; DELTA1 stays empty. The fixed clock makes MYDATE stable.
ReportSource FilledSource(const char* langCode)
{
    ReportSource source;
    source.title = Q("Calculation of an EET - 1.3.2");
    source.langCode = Q(langCode);
    source.captions = {{"LbMissingBib", "Missing Bib"}, {"LbMissingHandTime", "Hand Time or Time from System B"},
                       {"LbET", "Electronic Times"}, {"LbDelta", "Delta"}, {"LbSommeDelta", "Sum of deltas"},
                       {"LbSommeDeltaby10", "Correction value"}, {"gbMissing", "Missing Data"},
                       {"LbEETCalculated", "EET Calculated"}, {"LbForbib", "For Bib"}};
    test::FillWorkedExample(source.sheet);
    source.sheet.Field(3, RowColumn::Delta) = "-0.01";
    source.sheet.Field(10, RowColumn::Delta) = "0.014";
    source.sheet.TEEETCalculated = "10:12:15.462";
    source.sheet.EDSumDeltas = "0.081";
    source.sheet.EDSumDeltasby10 = "0.008";
    source.now = [] { return QDateTime(QDate(2024, 12, 24), QTime(9, 5, 7)); };
    return source;
}

QByteArray ReadData(const char* name)
{
    // A missing file is recorded as a failure, but the test goes on with empty data.
    QFile file(QStringLiteral(KORVANE_TEST_DATA "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "missing test data " << name;
    return file.readAll();
}

std::string PdfText(const QString& pdf)
{
    // -layout keeps the columns side by side, so single values can be searched in the text; the
    // wait is capped at 20 seconds.
    QProcess pdftotext;
    pdftotext.start("pdftotext", {"-layout", pdf, "-"});
    pdftotext.waitForFinished(20000);
    return pdftotext.readAllStandardOutput().toStdString();
}

}  // namespace

TEST(ReportValues, AnswersEveryVariableOfTheTable)
{
    const ReportSource source = FilledSource("en");
    struct Case { const char* name; const char* value; };
    // Names match regardless of case. Row variables exist only for rows 1 to 10 written without
    // leading zeros, and unknown names give empty text rather than an error.
    const Case cases[] = {
        {"TITLE", "Calculation of an EET - 1.3.2"}, {"title", "Calculation of an EET - 1.3.2"},
        {"MYDATE", "on 12/24/2024  -  09:05:07"},
        {"LABEL_BIBS", "Missing Bib"}, {"Label_Mt", "Hand Time or Time from System B"},
        {"LABEL_ET", "Electronic Times"}, {"LABEL_DELTA", "Delta"}, {"LABEL_SUMDELTAS", "Sum of deltas"},
        {"LABEL_SUMDELTASBY10", "Correction value"},
        {"BIB1", "1"}, {"bib10", "10"}, {"MT2", "10:01:12.40"}, {"ET10", "10:11:02.126"},
        {"DELTA3", "-0.01"}, {"DELTA10", "0.014"}, {"DELTA1", ""},
        {"DELTAS", "0.081"}, {"DELTASBY10", "0.008"}, {"MISSING_DATA", "Missing Data"},
        {"MISSING_BIB", "42"}, {"MISSING_MT", "10:12:15.47"}, {"MISSING_LBLEET", "EET Calculated"},
        {"MISSING_EET", "10:12:15.462"}, {"FORBIB", "For Bib"}, {"VERSION", "korvane version : 1.3.2"},
        // not in the table: empty
        {"BIB11", ""}, {"BIB0", ""}, {"BIB01", ""}, {"MT", ""}, {"NOPE", ""}, {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReportValue(source, Q(c.name)).toStdString(), c.value) << c.name;
}

TEST(ReportValues, DateFollowsTheLanguageAndTheRegionalSeparators)
{
    const QDateTime when(QDate(2024, 12, 24), QTime(9, 5, 7));
    const DateSeparators slash;
    // English and German put two spaces around the dash and French one. French writes the day
    // first and the others the month first, whatever the separators.
    EXPECT_EQ(DateText("en", when, slash).toStdString(), "on 12/24/2024  -  09:05:07");
    EXPECT_EQ(DateText("de", when, slash).toStdString(), "am 12/24/2024  -  09:05:07");
    EXPECT_EQ(DateText("fr", when, slash).toStdString(), "le 24/12/2024 - 09:05:07");

    const DateSeparators german = SeparatorsOf(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(german.date.toStdString(), ".");
    EXPECT_EQ(german.time.toStdString(), ":");
    EXPECT_EQ(DateText("de", when, german).toStdString(), "am 12.24.2024  -  09:05:07");
    EXPECT_EQ(DateText("fr", when, german).toStdString(), "le 24.12.2024 - 09:05:07");
    EXPECT_EQ(SeparatorsOf(QLocale::c()).date.toStdString(), "/");
}

TEST(ReportValues, VariablesInAMemoLine)
{
    // Unknown names echo in angle brackets, which shows the exact name the substitution passed.
    const auto value = [](const QString& name) { return name == u"A" ? Q("1") : Q("<") + name + Q(">"); };
    struct Case { const char* line; const char* printed; };
    // Text after a space inside the brackets is dropped from the name, as with [A #0.00]. Brackets
    // inside quotes are left as written, and an unclosed bracket still counts up to the end of the
    // line.
    const Case cases[] = {
        {"x [A] y [A]", "x 1 y 1"},
        {"[A #0.00]", "1"},
        {"'[A]' and \"[A]\" [A]", "'[A]' and \"[A]\" 1"},
        {"open [A", "open 1"},
        {"[]", "<>"},
        {"no variable", "no variable"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SubstituteVariables(Q(c.line), value).toStdString(), c.printed) << c.line;
}

TEST(ReportTemplate, ReadsEveryObjectClassAndPlacesThemThroughTheirBands)
{
    const ReportTemplate report = ParseTemplate(ReadData("every-object.lrf"));
    ASSERT_EQ(report.pages.size(), 1u) << "the dialog page is not printed";
    const ReportPage& page = report.pages.front();
    EXPECT_TRUE(page.landscape);
    EXPECT_NEAR(page.PaperUnits().width(), 756, 0.01);
    EXPECT_NEAR(page.PaperUnits().height(), 532.8, 0.01);
    EXPECT_EQ(page.objects.size(), 11u);
    ASSERT_EQ(report.warnings.size(), 1) << "one warning for the class, not one per object";
    EXPECT_TRUE(report.warnings.front().contains("TfrCheckBoxView"));

    std::map<std::string, QRectF> placed;
    for (const PlacedObject& object : LayOutPage(page))
        placed[object.object->name.toStdString()] = object.rect;
    EXPECT_EQ(placed.size(), 7u);
    EXPECT_DOUBLE_EQ(placed["TitleMemo"].top(), 60);      // report title at the top margin
    EXPECT_DOUBLE_EQ(placed["RowMemo"].top(), 115);       // master data after the title
    EXPECT_NEAR(placed["FooterMemo"].top(), 467.8, 1e-9); // page footer above the bottom margin
    EXPECT_NEAR(placed["Turned"].top(), 502.8, 1e-9);
    EXPECT_DOUBLE_EQ(placed["Rule"].top(), 470);          // in no band: where designed
    EXPECT_DOUBLE_EQ(placed["Oval"].left(), 360);

    const ReportObject& title = *std::find_if(page.objects.begin(), page.objects.end(),
                                              [](const ReportObject& o) { return o.name == u"TitleMemo"; });
    // Template colours use the $00BBGGRR order, with red in the lowest byte, and must arrive as
    // QColor red, green, blue.
    EXPECT_EQ(title.font.colour, QColor(255, 0, 0)) << "$00BBGGRR";
    EXPECT_EQ(title.frame.colour, QColor(0, 0, 128));
    EXPECT_TRUE(title.font.bold);
    EXPECT_EQ(title.alignment, Qt::AlignHCenter);
    EXPECT_EQ(title.lines, QStringList{"[title] for [Missing_Bib]"});
}

TEST(ReportTemplate, DamagedTemplatesAreRefusedWithTheReason)
{
    struct Case { const char* xml; const char* reason; };
    // Empty input and a document cut off after its opening tags fail as XML; well-formed documents
    // with the wrong root or zero pages fail on their content.
    const Case cases[] = {
        {"this is not XML", "not well-formed XML"},
        {"<CONFIG><LazReport><Pages>", "not well-formed XML"},
        {"<REPORT/>", "root element is \"REPORT\""},
        {"<CONFIG><LazReport><Pages><PageCount Value=\"0\"/></Pages></LazReport></CONFIG>", "no page"},
        {"", "not well-formed XML"},
    };
    for (const Case& c : cases) {
        try {
            ParseTemplate(c.xml);
            ADD_FAILURE() << "accepted: " << c.xml;
        } catch (const TemplateError& error) {
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
        }
    }
    // Ten thousand nested elements must end in a TemplateError rather than a crash.
    std::string deep;
    for (int i = 0; i < 10000; ++i)
        deep += "<a>";
    EXPECT_THROW(ParseTemplate(QByteArray::fromStdString("<CONFIG>" + deep)), TemplateError);
}

TEST(ReportDocument, TheTemplateIsReadAnewAndFallsBackToTheBuiltInOne)
{
    test::TempDir dir;
    // The default template is looked up as korvane.lrf in the current folder, so the test moves
    // into an empty one and gets the built-in template.
    test::CurrentDir here(dir.Path());
    LoadedTemplate loaded = LoadPrintTemplate();
    EXPECT_TRUE(loaded.builtIn);
    EXPECT_EQ(loaded.report.pages.size(), 1u);

    test::WriteFile(dir.File("korvane.lrf"), ReadData("every-object.lrf").toStdString());
    // Every call reads the file again, so a file written between two calls is picked up on the
    // next load.
    loaded = LoadPrintTemplate();
    EXPECT_FALSE(loaded.builtIn);
    EXPECT_EQ(loaded.report.pages.front().objects.size(), 11u);
    // Changed between two prints: the second print shows the change.
    std::string changed = ReadData("every-object.lrf").toStdString();
    // Replaces the 11 characters of poLandscape, so that only the orientation changes.
    changed.replace(changed.find("poLandscape"), 11, "poPortrait");
    test::WriteFile(dir.File("korvane.lrf"), changed);
    EXPECT_FALSE(LoadPrintTemplate().report.pages.front().landscape);

    // A damaged template in place is an error naming its path, not a fall back. An explicitly
    // named absent file throws ReportFileError.
    test::WriteFile(dir.File("korvane.lrf"), "<REPORT/>");
    try {
        LoadPrintTemplate();
        ADD_FAILURE() << "a damaged template was accepted";
    } catch (const TemplateError& error) {
        EXPECT_NE(std::string(error.what()).find(dir.File("korvane.lrf")), std::string::npos) << error.what();
    }
    EXPECT_THROW(LoadPrintTemplate(QString::fromStdString(dir.File("absent.lrf"))), ReportFileError);
}

TEST(ReportDocument, DefaultTemplatePrintsEveryValueOfAFilledSheet)
{
    test::TempDir dir;
    const ReportSource source = FilledSource("en");
    const QString pdf = QString::fromStdString(dir.File("sheet.pdf"));
    WritePdf(pdf, BuiltInTemplate(), [&](const QString& name) { return ReportValue(source, name); });
    const std::string text = PdfText(pdf);
    // Each hand and electronic time of the ten rows must appear in the extracted text.
    for (int n = 1; n <= kRowCount; ++n) {
        EXPECT_NE(text.find(test::kWorkedExample[n - 1].hand), std::string::npos) << n;
        EXPECT_NE(text.find(test::kWorkedExample[n - 1].electronic), std::string::npos) << n;
    }
    for (const char* value : {"Calculation of an EET - 1.3.2", "on 12/24/2024", "09:05:07", "-0.01", "0.014",
                              "0.081", "0.008", "Missing Data", "Missing Bib", "Hand Time or Time from System B",
                              "Electronic Times", "Delta", "Sum of deltas", "Correction value", "EET Calculated",
                              "For Bib", "42", "10:12:15.47", "10:12:15.462", "korvane version : 1.3.2"})
        EXPECT_NE(text.find(value), std::string::npos) << value << "\n" << text;

    // A page as a picture, to look at.
    const ReportTemplate builtIn = BuiltInTemplate();
    const ReportPage& page = builtIn.pages.front();
    // Uses 1.5 pixels per paper unit, with dots per metre set in step to 1.5 * 3600 = 5400.
    QImage image((page.PaperUnits() * 1.5).toSize(), QImage::Format_RGB32);
    image.setDotsPerMeterX(static_cast<int>(1.5 * 3600));
    image.setDotsPerMeterY(static_cast<int>(1.5 * 3600));
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        PaintPage(painter, image, page, [&](const QString& name) { return ReportValue(source, name); });
    }
    EXPECT_TRUE(image.save(QStringLiteral(KORVANE_SCREENSHOT_DIR "/report-page.png")));
}

TEST(ReportDocument, PdfThatCannotBeWrittenIsReportedAndLeavesNothing)
{
    test::TempDir dir;
    const ReportSource source = FilledSource("fr");
    const auto value = [&](const QString& name) { return ReportValue(source, name); };
    EXPECT_THROW(WritePdf(QString::fromStdString(dir.File("no-folder/sheet.pdf")), BuiltInTemplate(), value),
                 ReportFileError);
    // A full disk, as a file size limit makes it: the old file stays whole.
    test::WriteFile(dir.File("kept.pdf"), "old");
    // Carries the path, template and lookup through the void pointer, because the callback is a
    // lambda without captures.
    struct Attempt {
        QString path;
        ReportTemplate report = BuiltInTemplate();
        ValueLookup value;
    } attempt{QString::fromStdString(dir.File("kept.pdf")), BuiltInTemplate(), value};
    // The write must fail under a 1000-byte limit. A result of 0 means WritePdf reported this as
    // ReportFileError; 1 means it claimed success.
    const int status = test::RunWithFileSizeLimit(1000, [](void* context) {
        auto* a = static_cast<Attempt*>(context);
        try {
            WritePdf(a->path, a->report, a->value);
        } catch (const ReportFileError&) {
            return 0;
        }
        return 1;
    }, &attempt);
    EXPECT_EQ(status, 0) << "the failure was not reported";
    // The old file stays whole and the folder holds nothing else, so no partial or extra file is
    // left behind.
    EXPECT_TRUE(test::ReadFile(dir.File("kept.pdf")) == "old");
    EXPECT_EQ(test::ListFolder(dir.Path()), "kept.pdf");
}
