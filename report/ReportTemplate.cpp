/*
 * Reads an XML report template into ReportTemplate values. ReadTree first builds a tree of Nodes,
 * each keeping its Value attribute. ParseTemplate checks the CONFIG root, then reads each numbered
 * Page under the Pages element through ReadPage. ReadPage turns each numbered Object into a
 * ReportObject through ReadObject, which reads size, fill and frame before the fields of the
 * object's class. Unknown classes become one warning each; a template that cannot be read throws
 * TemplateError.
 */
#include "ReportTemplate.h"

#include <QHash>
#include <QXmlStreamReader>

#include <memory>

namespace korvane::report {
namespace {

// The XML as a tree of elements, each with its Value attribute.
struct Node {
    QString name;
    QString value;
    QXmlStreamAttributes attributes;
    std::vector<std::unique_ptr<Node>> children;

    // Element names are matched without regard to case ("Margins/left").
    const Node* Child(QStringView childName) const
    {
        for (const auto& child : children)
            if (child->name.compare(childName, Qt::CaseInsensitive) == 0)
                return child.get();
        return nullptr;
    }
    // The Value at a path such as "Size/Left"; the fallback when absent.
    QString At(QStringView path, const QString& fallback = {}) const
    {
        // Each part steps down one level through Child, and any missing element gives fallback. An
        // element present without a Value attribute gives an empty string, not fallback.
        const Node* node = this;
        for (QStringView part : path.split(u'/')) {
            node = node->Child(part);
            if (!node)
                return fallback;
        }
        return node->value;
    }
    double Number(QStringView path, double fallback) const
    {
        // Text that is absent or not a number gives fallback: "12.5" reads as 12.5, "abc" as
        // fallback.
        bool ok = false;
        const double number = At(path).toDouble(&ok);
        return ok ? number : fallback;
    }
    bool Flag(QStringView path, bool fallback) const
    {
        const QString text = At(path);
        if (text.isEmpty())
            return fallback;
        // Any other non-empty text reads as false.
        return text.compare(u"True", Qt::CaseInsensitive) == 0 || text == u"1";
    }
};

// Deep enough for any template the designer writes, shallow enough that a
// hostile file cannot exhaust the stack.
constexpr int kMaxDepth = 64;

std::unique_ptr<Node> ReadTree(const QByteArray& xml)
{
    QXmlStreamReader reader(xml);
    std::unique_ptr<Node> root;
    // open holds raw pointers to the elements from the root to the current one. The unique_ptrs in
    // root and children own these elements.
    std::vector<Node*> open;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            // Depth is checked before a new element opens, so at most kMaxDepth levels are nested.
            if (open.size() >= kMaxDepth)
                throw TemplateError("the XML is nested too deeply");
            auto node = std::make_unique<Node>();
            node->name = reader.name().toString();
            node->attributes = reader.attributes();
            node->value = node->attributes.value(QStringLiteral("Value")).toString();
            Node* raw = node.get();
            // The first element becomes the root; each later one is appended to the innermost
            // element still open.
            if (open.empty())
                root = std::move(node);
            else
                open.back()->children.push_back(std::move(node));
            open.push_back(raw);
            break;
        }
        case QXmlStreamReader::EndElement:
            open.pop_back();
            break;
        default:
            break;
        }
    }
    if (reader.hasError())
        throw TemplateError(QStringLiteral("it is not well-formed XML (line %1: %2)")
                                .arg(reader.lineNumber())
                                .arg(reader.errorString())
                                .toStdString());
    if (!root)
        throw TemplateError("it holds no XML element");
    return root;
}

QSizeF PaperMm(int code, const Node& page)
{
    // Four codes have fixed sizes in millimetres, portrait way round; PaperUnits applies landscape
    // later.
    switch (code) {
    case 8: return {297, 420};
    case 11: return {148, 210};
    case 1: return {215.9, 279.4};
    case 9: return {210, 297};
    default: break;
    }
    // A custom size: stored in points, or in tenths of a millimetre when large.
    const double width = page.Number(u"Width", 0);
    const double height = page.Number(u"Height", 0);
    if (width <= 0 || height <= 0)
        return {210, 297};
    // A side above 1500 means tenths of a millimetre; otherwise the sides are in points. So 2100
    // by 2970 gives 210 by 297 mm, and 595 by 842 gives about 209.9 by 297.0 mm.
    const double toMm = (width > 1500 || height > 1500) ? 0.1 : 25.4 / 72;
    return {width * toMm, height * toMm};
}

Frame ReadFrame(const Node& object)
{
    Frame frame;
    // An empty colour reads as black. Where ParseColour gives none, as for clNone, the frame is
    // transparent and is not drawn.
    frame.colour = ParseColour(object.At(u"Frames/FrameColor"), Qt::black).value_or(Qt::transparent);
    const QString style = object.At(u"Frames/FrameStyle");
    if (style == u"frsDash")
        frame.style = Qt::DashLine;
    else if (style == u"frsDot")
        frame.style = Qt::DotLine;
    else if (style == u"frsDashDot")
        frame.style = Qt::DashDotLine;
    else if (style == u"frsDashDotDot")
        frame.style = Qt::DashDotDotLine;
    // Unrecognised styles, frsDouble included, draw solid; frsDouble only adds the second line.
    frame.doubleLine = style == u"frsDouble";
    frame.width = qBound(0.0, object.Number(u"Frames/FrameWidth", 1), 100.0);
    // Borders are a comma list matched after trimming. Unknown names are ignored, so an empty list
    // turns no side on.
    for (QStringView border : QStringView(object.At(u"Frames/FrameBorders")).split(u',')) {
        border = border.trimmed();
        frame.left |= border == u"frbLeft";
        frame.top |= border == u"frbTop";
        frame.right |= border == u"frbRight";
        frame.bottom |= border == u"frbBottom";
    }
    return frame;
}

void ReadMemo(const Node& object, ReportObject& memo)
{
    QString text = object.At(u"Data/Memo");
    // CRLF ends are normalised first. One trailing empty line left by a final newline is dropped.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    memo.lines = text.split(u'\n');
    if (!memo.lines.isEmpty() && memo.lines.last().isEmpty())
        memo.lines.removeLast();
    // The family keeps its default when Font/Name is absent. The size is clamped to 1..400 points,
    // with 10 as the default.
    memo.font.family = object.At(u"Font/Name", memo.font.family);
    memo.font.points = qBound(1.0, object.Number(u"Font/Size", 10), 400.0);
    memo.font.colour = ParseColour(object.At(u"Font/Color"), Qt::black).value_or(Qt::black);
    const QString style = object.At(u"Font/Style");
    // Style flags are found by substring, so their order and separators do not matter.
    memo.font.bold = style.contains(u"fsBold");
    memo.font.italic = style.contains(u"fsItalic");
    memo.font.underline = style.contains(u"fsUnderline");
    memo.font.strikeOut = style.contains(u"fsStrikeOut");
    const QString alignment = object.At(u"Alignment");
    memo.alignment = alignment == u"taRightJustify" ? Qt::AlignRight
                     : alignment == u"taCenter"    ? Qt::AlignHCenter
                                                   : Qt::AlignLeft;
    const QString layout = object.At(u"Layout");
    memo.layout = layout == u"tlCenter" ? Qt::AlignVCenter : layout == u"tlBottom" ? Qt::AlignBottom : Qt::AlignTop;
    // Only an angle of exactly 90 turns the memo; any other value reads as 0.
    memo.angle = object.Number(u"Angle", 0) == 90 ? 90 : 0;
    memo.gapX = qBound(0.0, object.Number(u"Data/GapX", 0), 1000.0);
}

ShapeType ReadShape(const QString& name)
{
    static const QHash<QString, ShapeType> kShapes{
        {"frstRoundRect", ShapeType::RoundRect}, {"frstEllipse", ShapeType::Ellipse},
        {"frstTriangle", ShapeType::Triangle},   {"frstDiagonal1", ShapeType::Diagonal1},
        {"frstDiagonal2", ShapeType::Diagonal2},
    };
    return kShapes.value(name, ShapeType::Rectangle);
}

QByteArray ReadPicture(const Node& object)
{
    const Node* data = object.Child(u"Picture") ? object.Child(u"Picture")->Child(u"Data") : nullptr;
    // Picture/Data holds hex text; fromHex skips non-hex characters. A missing element gives empty
    // bytes, which decode to no image.
    return data ? QByteArray::fromHex(data->value.toLatin1()) : QByteArray();
}

std::optional<ObjectClass> ClassOf(const QString& className)
{
    static const QHash<QString, ObjectClass> kClasses{
        {"TfrMemoView", ObjectClass::Memo},     {"TfrLineView", ObjectClass::Line},
        {"TfrShapeView", ObjectClass::Shape},   {"TfrPictureView", ObjectClass::Picture},
        {"TfrBandView", ObjectClass::Band},
    };
    const auto found = kClasses.find(className);
    if (found == kClasses.end())
        return std::nullopt;
    return *found;
}

// Sizes beyond any paper are cut, so a hostile value cannot overflow a painter.
constexpr double kMaxUnits = 100000;

ReportObject ReadObject(const Node& object, ObjectClass kind)
{
    ReportObject result;
    result.kind = kind;
    result.name = object.At(u"Name");
    result.visible = object.Flag(u"Visible", true);
    // Position is clamped to ±100000 units and size to 0..100000. An absent size gives 100 by 100
    // at 0,0.
    result.rect = QRectF(qBound(-kMaxUnits, object.Number(u"Size/Left", 0), kMaxUnits),
                         qBound(-kMaxUnits, object.Number(u"Size/Top", 0), kMaxUnits),
                         qBound(0.0, object.Number(u"Size/Width", 100), kMaxUnits),
                         qBound(0.0, object.Number(u"Size/Height", 100), kMaxUnits));
    result.flags = static_cast<int>(object.Number(u"Flags", 0));
    // An absent FillColor reads as clWindow, which is white. clNone leaves fill empty, so the
    // object is transparent.
    result.fill = ParseColour(object.At(u"FillColor", QStringLiteral("clWindow")), Qt::white);
    result.frame = ReadFrame(object);
    switch (kind) {
    case ObjectClass::Memo: ReadMemo(object, result); break;
    case ObjectClass::Shape: result.shape = ReadShape(object.At(u"ShapeType")); break;
    case ObjectClass::Picture: result.picture = ReadPicture(object); break;
    case ObjectClass::Band:
        result.bandType = object.At(u"BandType");
        result.dataset = object.At(u"DatasetStr");
        break;
    case ObjectClass::Line: break;
    }
    return result;
}

// "Object12", "Page1": the prefix and a number.
bool IsNumbered(const QString& name, QStringView prefix)
{
    // The name must be longer than the prefix, start with it in any case, and continue with digits
    // only. "object12" matches; "Object" and "Object1a" do not.
    if (name.size() <= prefix.size() || !name.startsWith(prefix, Qt::CaseInsensitive))
        return false;
    for (qsizetype i = prefix.size(); i < name.size(); ++i)
        if (!name[i].isDigit())
            return false;
    return true;
}

ReportPage ReadPage(const Node& page, QStringList& skipped)
{
    ReportPage result;
    const int code = static_cast<int>(page.Number(u"PgSize", 9));
    result.paperMm = PaperMm(code, page);
    result.landscape = page.At(u"Orientation") == u"poLandscape";
    const char16_t* const kMargins[] = {u"Margins/left", u"Margins/Top", u"Margins/Right", u"Margins/Bottom"};
    // Margins are clamped to 0..100000 units. Zero, also the default, is read later as the
    // printer's edge.
    for (int i = 0; i < 4; ++i)
        result.margins[i] = qBound(0.0, page.Number(kMargins[i], 0), kMaxUnits);
    for (const auto& child : page.children) {
        if (!IsNumbered(child->name, u"Object"))
            continue;
        const QString className = child->At(u"ClassName");
        if (const auto kind = ClassOf(className))
            result.objects.push_back(ReadObject(*child, *kind));
        else if (!skipped.contains(className))
            skipped.append(className);
    }
    return result;
}

}  // namespace

QSizeF ReportPage::PaperUnits() const
{
    // At 3.6 units per millimetre, 210 by 297 mm gives 756 by 1069.2 units, swapped in landscape.
    const QSizeF units = paperMm * kUnitsPerMm;
    return landscape ? units.transposed() : units;
}

std::optional<QColor> ParseColour(const QString& text, const QColor& fallback)
{
    static const QHash<QString, QColor> kNamed{
        {"clBlack", QColor(QRgb(0x000000))},  {"clMaroon", QColor(QRgb(0x800000))}, {"clGreen", QColor(QRgb(0x008000))},
        {"clOlive", QColor(QRgb(0x808000))},  {"clNavy", QColor(QRgb(0x000080))},   {"clPurple", QColor(QRgb(0x800080))},
        {"clTeal", QColor(QRgb(0x008080))},   {"clGray", QColor(QRgb(0x808080))},   {"clSilver", QColor(QRgb(0xC0C0C0))},
        {"clRed", QColor(QRgb(0xFF0000))},    {"clLime", QColor(QRgb(0x00FF00))},   {"clYellow", QColor(QRgb(0xFFFF00))},
        {"clBlue", QColor(QRgb(0x0000FF))},   {"clFuchsia", QColor(QRgb(0xFF00FF))}, {"clAqua", QColor(QRgb(0x00FFFF))},
        {"clWhite", QColor(QRgb(0xFFFFFF))},  {"clMoneyGreen", QColor(QRgb(0xC0DCC0))}, {"clSkyBlue", QColor(QRgb(0xA6CAF0))},
        {"clCream", QColor(QRgb(0xFFFBF0))},  {"clMedGray", QColor(QRgb(0xA0A0A4))},
        {"clWindow", QColor(QRgb(0xFFFFFF))}, {"clBtnFace", QColor(QRgb(0xF0F0F0))}, {"clDefault", QColor(QRgb(0xFFFFFF))},
    };
    // Blank text gives fallback, while clNone gives none.
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return fallback;
    if (trimmed == u"clNone")
        return std::nullopt;
    if (const auto named = kNamed.find(trimmed); named != kNamed.end())
        return *named;
    bool ok = false;
    // A $ prefix reads hexadecimal, anything else decimal. Unreadable digits give fallback.
    const qlonglong value = trimmed.startsWith(u'$') ? trimmed.mid(1).toLongLong(&ok, 16) : trimmed.toLongLong(&ok, 10);
    if (!ok)
        return fallback;
    // Only the low 32 bits are kept. Two exact values are special, giving none and white.
    const quint32 bits = static_cast<quint32>(value);
    if (bits == 0x1FFFFFFF)
        return std::nullopt;
    if (bits == 0x20000000)
        return QColor(Qt::white);
    if (bits & 0x80000000)  // a system colour: the theme's window or button face
        return (bits & 0xFF) == 0x0F ? QColor(QRgb(0xF0F0F0)) : QColor(Qt::white);
    // Plain values hold red in the lowest byte, then green, then blue: $000000FF is red 255, and
    // 16711680 is blue 255.
    return QColor(static_cast<int>(bits & 0xFF), static_cast<int>((bits >> 8) & 0xFF), static_cast<int>((bits >> 16) & 0xFF));
}

ReportTemplate ParseTemplate(const QByteArray& xml)
{
    const auto root = ReadTree(xml);
    // The root name is compared with case, unlike child lookups.
    if (root->name != u"CONFIG")
        throw TemplateError(("its root element is \"" + root->name + "\", not \"CONFIG\"").toStdString());
    const Node* pages = root->Child(u"LazReport") ? root->Child(u"LazReport")->Child(u"Pages") : nullptr;
    ReportTemplate result;
    QStringList skipped;
    // A missing Pages element leaves no pages, which throws below.
    if (pages) {
        for (const auto& page : pages->children) {
            if (!IsNumbered(page->name, u"Page"))
                continue;
            // Dialog pages are not printed.
            if (page->At(u"ClassName", QStringLiteral("TfrPageReport")) == u"TfrPageDialog")
                continue;
            result.pages.push_back(ReadPage(*page, skipped));
        }
    }
    if (result.pages.empty())
        throw TemplateError("it has no page");
    // Warnings come after all pages, one per skipped class name, in the order the names were first
    // met.
    for (const QString& className : skipped)
        result.warnings.append(QStringLiteral("objects of class \"%1\" are not printed").arg(className));
    return result;
}

}  // namespace korvane::report
