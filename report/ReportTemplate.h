#pragma once

#include <QByteArray>
#include <QColor>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>
#include <vector>

namespace korvane::report {

// A template that cannot be read as one: not XML, another root, no page.
class TemplateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Design units: 18 per 5 mm.
inline constexpr double kUnitsPerMm = 3.6;

enum class ObjectClass { Memo, Line, Shape, Picture, Band };

struct Frame {
    QColor colour = Qt::black;
    Qt::PenStyle style = Qt::SolidLine;
    bool doubleLine = false;
    double width = 1;
    bool left = false, top = false, right = false, bottom = false;
    bool Any() const { return left || top || right || bottom; }
};

struct MemoFont {
    QString family = QStringLiteral("Arial");
    double points = 10;
    QColor colour = Qt::black;
    bool bold = false, italic = false, underline = false, strikeOut = false;
};

enum class ShapeType { Rectangle, RoundRect, Ellipse, Triangle, Diagonal1, Diagonal2 };

// One object of a page, with the values its class uses. Positions and sizes
// are design units from the paper's top-left corner.
struct ReportObject {
    ObjectClass kind = ObjectClass::Memo;
    QString name;
    bool visible = true;
    QRectF rect{0, 0, 100, 100};
    int flags = 0;
    std::optional<QColor> fill;  // none: transparent
    Frame frame;

    // Memo
    QStringList lines;
    MemoFont font;
    Qt::Alignment alignment = Qt::AlignLeft;
    Qt::Alignment layout = Qt::AlignTop;
    int angle = 0;
    double gapX = 0;

    // Shape
    ShapeType shape = ShapeType::Rectangle;

    // Picture
    QByteArray picture;

    // Band
    QString bandType;
    QString dataset;
};

struct ReportPage {
    QSizeF paperMm{210, 297};
    bool landscape = false;
    // Left, top, right, bottom, in design units; 0 means the printer's edge.
    double margins[4] = {0, 0, 0, 0};
    std::vector<ReportObject> objects;

    QSizeF PaperUnits() const;
};

struct ReportTemplate {
    std::vector<ReportPage> pages;
    // One line for each kind of object that was skipped.
    QStringList warnings;
};

// Reads the XML template form. Throws TemplateError naming what is wrong.
ReportTemplate ParseTemplate(const QByteArray& xml);

// A colour as templates write it: a name (clRed), $00BBGGRR or its decimal
// value; none for clNone.
std::optional<QColor> ParseColour(const QString& text, const QColor& fallback);

}  // namespace korvane::report
