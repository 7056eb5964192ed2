// The report template reader, the layout through bands, and the [NAME]
// substitution in every memo line.

#include "report/ReportRenderer.h"
#include "report/ReportTemplate.h"
#include "report/ReportValues.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace korvane::report;
    const QByteArray xml(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        // A TemplateError during parsing is an expected outcome and ends the case.
        const ReportTemplate report = ParseTemplate(xml);
        // A default source answers the variables, so lookups run with nothing filled in.
        ReportSource source;
        for (const ReportPage& page : report.pages) {
            LayOutPage(page);
            for (const ReportObject& object : page.objects)
                for (const QString& line : object.lines)
                    SubstituteVariables(line, [&](const QString& name) { return ReportValue(source, name); });
        }
    } catch (const TemplateError&) {
    }
    // Runs for every input, parsed or not, with a lookup that echoes names, so bracket scanning
    // sees the raw bytes.
    SubstituteVariables(QString::fromUtf8(xml), [](const QString& name) { return name; });
    return 0;
}
