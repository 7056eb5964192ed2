/*
 * Turns a parsed report page into drawing on a QPainter. LayOutPage groups each visible object
 * under the band that holds its top, then moves those bands down the page in a fixed order of band
 * types. The result is each object's printed rectangle in design units. PaintPage paints the
 * objects in that order, choosing a painter by object class. Units converts design units to device
 * pixels from the device's logical DPI, so one layout serves screen, printer or PDF alike.
 */
#include "ReportRenderer.h"

#include "ReportValues.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace korvane::report {
namespace {

// Units per inch: 3.6 per mm.
constexpr double kUnitsPerInch = kUnitsPerMm * 25.4;
// A margin of 0 means the printer's unprintable edge.
constexpr double kPrinterEdge = 18;

// Any margin not above zero becomes 18 units, which at 3.6 units per mm is 5 mm. side indexes
// left, top, right, bottom, as in ReportPage::margins.
double Margin(const ReportPage& page, int side)
{
    return page.margins[side] > 0 ? page.margins[side] : kPrinterEdge;
}

bool IsBand(const ReportObject& object, const char* type)
{
    return object.kind == ObjectClass::Band && object.bandType == QLatin1StringView(type);
}

// How many times a master data band prints: a number, or once for a data set name.
int MasterDataCount(const ReportObject& band)
{
    // A number is clamped to 0 or 1, so "5" gives 1 and "0" or "-3" gives 0. Text that is not a
    // number, such as a data set name, gives 1.
    if (band.dataset.isEmpty())
        return 0;
    bool ok = false;
    const int count = band.dataset.toInt(&ok);
    return ok ? std::clamp(count, 0, 1) : 1;  // one page: the first record only
}

// Maps design units to the device.
class Units {
public:
    // The factor is the device DPI over 91.44 units per inch: a 96 DPI screen gives about 1.05
    // pixels per unit, a 600 DPI printer about 6.56.
    explicit Units(const QPaintDevice& device) : k_(device.logicalDpiX() / kUnitsPerInch) {}
    double Scale() const { return k_; }
    QRectF Rect(const QRectF& units) const { return {units.x() * k_, units.y() * k_, units.width() * k_, units.height() * k_}; }
    QPointF Point(double x, double y) const { return {x * k_, y * k_}; }
    double Length(double units) const { return units * k_; }

private:
    double k_;
};

QPen FramePen(const Frame& frame, const Units& units)
{
    // The width is at least half a device pixel, so a frame of width 0 still shows. Flat caps end
    // each side at the corners rather than half a pen width beyond them.
    QPen pen(frame.colour, std::max(units.Length(frame.width), 0.5), frame.style);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

void PaintFill(QPainter& painter, const ReportObject& object, const QRectF& rect)
{
    if (object.fill && object.fill->alpha() > 0)
        painter.fillRect(rect, *object.fill);
}

void PaintFrame(QPainter& painter, const Frame& frame, const QRectF& rect, const Units& units)
{
    if (!frame.Any() || frame.colour.alpha() == 0)
        return;
    painter.setPen(FramePen(frame, units));
    const auto side = [&](bool on, QPointF a, QPointF b) {
        if (on)
            painter.drawLine(a, b);
    };
    side(frame.left, rect.topLeft(), rect.bottomLeft());
    side(frame.top, rect.topLeft(), rect.topRight());
    side(frame.right, rect.topRight(), rect.bottomRight());
    side(frame.bottom, rect.bottomLeft(), rect.bottomRight());
    // A double frame repeats the chosen sides on a rectangle inset by twice the frame width. With
    // width 1 at 96 DPI, the inner lines sit about 2.1 pixels inside.
    if (frame.doubleLine) {
        const double gap = units.Length(frame.width * 2);
        const QRectF inner = rect.adjusted(gap, gap, -gap, -gap);
        side(frame.left, inner.topLeft(), inner.bottomLeft());
        side(frame.top, inner.topLeft(), inner.topRight());
        side(frame.right, inner.topRight(), inner.bottomRight());
        side(frame.bottom, inner.bottomLeft(), inner.bottomRight());
    }
}

QFont MemoFontOn(const MemoFont& design, const QPaintDevice& device)
{
    QFont font(FontFamiliesFor(design.family), -1, -1, design.italic);
    font.setFamilies(FontFamiliesFor(design.family));
    font.setPointSizeF(design.points);
    font.setBold(design.bold);
    font.setUnderline(design.underline);
    font.setStrikeOut(design.strikeOut);
    return QFont(font, &device);
}

// Breaks a line into pieces no wider than `width` (device pixels), at blanks
// where it can.
QStringList Wrap(const QString& line, const QFontMetricsF& metrics, double width)
{
    QStringList pieces;
    QString current;
    // Words are added while the joined text fits. The first word of a piece is always taken, so a
    // word wider than width becomes its own over-wide piece. An empty line yields one empty piece.
    for (const QString& word : line.split(u' ')) {
        const QString candidate = current.isEmpty() ? word : current + u' ' + word;
        if (current.isEmpty() || metrics.horizontalAdvance(candidate) <= width) {
            current = candidate;
            continue;
        }
        pieces.append(current);
        current = word;
    }
    pieces.append(current);
    return pieces;
}

void PaintMemo(QPainter& painter, const QPaintDevice& device, const ReportObject& memo, QRectF box,
               const Units& units, const ValueLookup& value)
{
    PaintFill(painter, memo, units.Rect(box));
    PaintFrame(painter, memo.frame, units.Rect(box), units);

    const QFont font = MemoFontOn(memo.font, device);
    const QFontMetricsF metrics(font, &device);
    painter.save();
    if (memo.angle == 90) {
        // Turned a quarter counter-clockwise: lay out along the height.
        painter.translate(units.Point(box.left(), box.bottom()));
        // Rotating by -90 about the bottom-left corner makes x run up the page, so width and
        // height swap: a 40 by 200 memo lays its text in a 200 by 40 box.
        painter.rotate(-90);
        box = QRectF(0, 0, box.height(), box.width());
    } else {
        painter.translate(units.Point(box.left(), box.top()));
        box.moveTo(0, 0);
    }
    const double left = 2 + memo.gapX;
    const double textWidth = box.width() - left - 2;
    QStringList lines;
    for (const QString& line : memo.lines) {
        const QString text = SubstituteVariables(line, value);
        // Wrapping happens when flag bit 2 or bit 4 is set; otherwise each line stays whole.
        if (memo.flags & (2 | 4))
            lines += Wrap(text, metrics, units.Length(textWidth));
        else
            lines.append(text);
    }
    // Line pitch in design units: a 10 point font gives round(13.33 + 2) = 15 units per line, on
    // any device.
    const double step = std::round(memo.font.points * 96 / 72 + 2);
    double top = 1;
    const double block = lines.size() * step;
    // Centred or bottom text never starts above 1 unit from the top, so a block taller than the
    // box stays top-aligned and its overflow is cut below.
    if (memo.layout == Qt::AlignVCenter)
        top = std::max(1.0, (box.height() - block) / 2);
    else if (memo.layout == Qt::AlignBottom)
        top = std::max(1.0, box.height() - block);

    painter.setFont(font);
    painter.setPen(memo.font.colour);
    for (const QString& line : lines) {
        if (top + step > box.height() + 1)
            break;  // a line past the memo's bottom is not printed
        double x = left;
        // The width is measured in device pixels and divided by the scale, so alignment works in
        // the same units as box.
        const double advance = metrics.horizontalAdvance(line) / units.Scale();
        if (memo.alignment == Qt::AlignHCenter)
            x = (box.width() - advance) / 2;
        else if (memo.alignment == Qt::AlignRight)
            x = box.width() - 2 - advance;
        // The baseline sits 0.9 of the point size below the line's top: 9 units for a 10 point
        // font.
        painter.drawText(units.Point(x, top + 0.9 * memo.font.points), line);
        top += step;
    }
    painter.restore();
}

void PaintLine(QPainter& painter, const ReportObject& line, const QRectF& box, const Units& units)
{
    if (line.frame.colour.alpha() == 0)
        return;
    painter.setPen(FramePen(line.frame, units));
    const QRectF rect = units.Rect(box);
    // A line runs along the longer side from the top-left corner; a square box gives a vertical
    // line.
    if (box.width() > box.height())
        painter.drawLine(rect.topLeft(), rect.topRight());
    else
        painter.drawLine(rect.topLeft(), rect.bottomLeft());
}

void PaintShape(QPainter& painter, const ReportObject& shape, const QRectF& box, const Units& units)
{
    const QRectF rect = units.Rect(box);
    painter.setPen(shape.frame.colour.alpha() ? FramePen(shape.frame, units) : QPen(Qt::NoPen));
    painter.setBrush(shape.fill ? QBrush(*shape.fill) : QBrush(Qt::NoBrush));
    switch (shape.shape) {
    case ShapeType::Rectangle: painter.drawRect(rect); break;
    case ShapeType::RoundRect: {
        // Corners are rounded by a quarter of the shorter side: a 40 by 20 pixel rect gets radius
        // 5.
        const double radius = std::min(rect.width(), rect.height()) / 4;
        painter.drawRoundedRect(rect, radius, radius);
        break;
    }
    case ShapeType::Ellipse: painter.drawEllipse(rect); break;
    case ShapeType::Triangle: {
        const QPointF points[] = {{rect.center().x(), rect.top()}, rect.bottomRight(), rect.bottomLeft()};
        painter.drawPolygon(points, 3);
        break;
    }
    case ShapeType::Diagonal1: painter.drawLine(rect.topLeft(), rect.bottomRight()); break;
    case ShapeType::Diagonal2: painter.drawLine(rect.bottomLeft(), rect.topRight()); break;
    }
    painter.setBrush(Qt::NoBrush);
}

void PaintPicture(QPainter& painter, const ReportObject& picture, const QRectF& box, const Units& units)
{
    const QRectF rect = units.Rect(box);
    PaintFill(painter, picture, rect);
    const QImage image = QImage::fromData(picture.picture);
    if (!image.isNull()) {
        QSizeF size = rect.size();
        // Flag bit 4 fits the image inside the box keeping its aspect ratio; otherwise the image
        // is stretched to the whole box. Flag bit 2 then centres it; otherwise it sits at the
        // top-left. A 200 by 100 image in a 100 by 100 box with bit 4 becomes 100 by 50.
        if (picture.flags & 4)
            size = QSizeF(image.size()).scaled(size, Qt::KeepAspectRatio);
        QRectF target(rect.topLeft(), size);
        if (picture.flags & 2)
            target.moveCenter(rect.center());
        painter.drawImage(target, image);
    }
    PaintFrame(painter, picture.frame, rect, units);
}

}  // namespace

QStringList FontFamiliesFor(const QString& family)
{
    static const QHash<QString, QString> kStandIns{
        {"Arial", "Liberation Sans"},
        {"Arial Narrow", "Liberation Sans Narrow"},
        {"Helvetica", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},
    };
    QStringList families{family};
    if (const auto standIn = kStandIns.find(family); standIn != kStandIns.end())
        families.append(*standIn);
    return families;
}

std::vector<PlacedObject> LayOutPage(const ReportPage& page)
{
    std::vector<const ReportObject*> bands;
    for (const ReportObject& object : page.objects)
        if (object.kind == ObjectClass::Band)
            bands.push_back(&object);

    // Each object belongs to the first band whose height holds its top.
    std::vector<std::vector<const ReportObject*>> members(bands.size());
    std::vector<PlacedObject> placed;
    // Invisible objects and the bands themselves are left out. An object joins the first band, in
    // page order, whose top and bottom (both inclusive) span its top. Any other object keeps its
    // designed rectangle and, being pushed first, is painted beneath banded ones.
    for (const ReportObject& object : page.objects) {
        if (object.kind == ObjectClass::Band || !object.visible)
            continue;
        const auto band = std::find_if(bands.begin(), bands.end(), [&](const ReportObject* b) {
            return object.rect.top() >= b->rect.top() && object.rect.top() <= b->rect.bottom();
        });
        if (band == bands.end())
            placed.push_back({&object, object.rect});  // in no band: where it was designed
        else
            members[static_cast<std::size_t>(band - bands.begin())].push_back(&object);
    }

    // Members keep their offset inside the band: a member at 130 in a band designed at 100 and
    // printed at 250 lands at 280.
    const auto print = [&](std::size_t index, double top) {
        for (const ReportObject* object : members[index])
            placed.push_back({object, object->rect.translated(0, top - bands[index]->rect.top())});
    };
    // Bands of one type are visited in page order. A band with no members is skipped, so it takes
    // no height on the page.
    const auto each = [&](const char* type, const std::function<void(std::size_t)>& action) {
        for (std::size_t i = 0; i < bands.size(); ++i)
            if (IsBand(*bands[i], type) && !members[i].empty())
                action(i);
    };

    each("btOverlay", [&](std::size_t i) { print(i, bands[i]->rect.top()); });
    // Flowing bands stack from the top margin, each advancing y by its designed height. The order
    // is title, page header, column header, master group, summary.
    double y = Margin(page, 1);
    const auto flow = [&](std::size_t i) {
        print(i, y);
        y += bands[i]->rect.height();
    };
    each("btReportTitle", flow);
    each("btPageHeader", [&](std::size_t i) {
        if (bands[i]->flags & 16)
            flow(i);
    });
    each("btColumnHeader", flow);
    bool masterPrinted = false;
    // The master group prints only if some master data band has a count above zero. Each master
    // data band with members then flows once per count.
    for (std::size_t i = 0; i < bands.size(); ++i)
        masterPrinted |= IsBand(*bands[i], "btMasterData") && MasterDataCount(*bands[i]) > 0;
    if (masterPrinted) {
        each("btMasterHeader", flow);
        each("btMasterData", [&](std::size_t i) {
            for (int n = 0; n < MasterDataCount(*bands[i]); ++n)
                flow(i);
        });
        each("btMasterFooter", flow);
    }
    each("btReportSummary", flow);
    // Page footers are pinned above the bottom margin of the oriented paper and do not move y.
    const double bottom = page.PaperUnits().height() - Margin(page, 3);
    each("btPageFooter", [&](std::size_t i) { print(i, bottom - bands[i]->rect.height()); });
    return placed;
}

void PaintPage(QPainter& painter, const QPaintDevice& device, const ReportPage& page, const ValueLookup& value)
{
    const Units units(device);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Objects are painted in layout order, so later ones cover earlier ones where they overlap.
    for (const PlacedObject& placed : LayOutPage(page)) {
        const ReportObject& object = *placed.object;
        switch (object.kind) {
        case ObjectClass::Memo: PaintMemo(painter, device, object, placed.rect, units, value); break;
        case ObjectClass::Line: PaintLine(painter, object, placed.rect, units); break;
        case ObjectClass::Shape: PaintShape(painter, object, placed.rect, units); break;
        case ObjectClass::Picture: PaintPicture(painter, object, placed.rect, units); break;
        case ObjectClass::Band: break;
        }
    }
    painter.restore();
}

}  // namespace korvane::report
