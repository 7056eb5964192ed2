#include "Translation.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QTranslator>
#include <QWidget>

#include <memory>

namespace korvane::ui {
namespace {

// The dynamic properties that carry a control's source wording.
constexpr const char* kSourceProperty = "korvaneSource";
constexpr const char* kContextProperty = "korvaneContext";
constexpr const char* kByIdentityProperty = "korvaneByIdentity";

struct Catalogue {
    std::unique_ptr<QTranslator> builtIn;
    std::unique_ptr<QTranslator> beside;
};

Catalogue& InForce()
{
    static Catalogue catalogue;
    return catalogue;
}

std::unique_ptr<QTranslator> LoadFile(const QString& path)
{
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(path))
        return nullptr;
    return translator;
}

void ShowText(QWidget* widget, const QString& text)
{
    if (widget->isWindow())
        widget->setWindowTitle(text);
    else if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setText(text);
    else if (auto* group = qobject_cast<QGroupBox*>(widget))
        group->setTitle(text);
}

void ShowMarked(QWidget* widget)
{
    const QByteArray source = widget->property(kSourceProperty).toByteArray();
    const QByteArray context = widget->property(kContextProperty).toByteArray();
    const QByteArray identity = widget->objectName().toUtf8();
    const bool byIdentity = widget->property(kByIdentityProperty).toBool();
    ShowText(widget, Translate(context.constData(), source.constData(), byIdentity ? identity.constData() : nullptr));
}

void Mark(QWidget* widget, const char* context, const char* source, bool byIdentity)
{
    widget->setProperty(kSourceProperty, QByteArray(source));
    widget->setProperty(kContextProperty, QByteArray(context));
    widget->setProperty(kByIdentityProperty, byIdentity);
    ShowMarked(widget);
}

}  // namespace

bool LoadCatalogue(const QString& code)
{
    const QString name = QStringLiteral("korvane_%1.qm").arg(code);
    auto builtIn = LoadFile(QStringLiteral(":/i18n/") + name);
    auto beside = LoadFile(QDir(QCoreApplication::applicationDirPath()).filePath(name));
    if (!builtIn && !beside)
        return false;

    Catalogue& catalogue = InForce();
    for (auto* old : {catalogue.builtIn.get(), catalogue.beside.get()})
        if (old)
            QCoreApplication::removeTranslator(old);
    catalogue.builtIn = std::move(builtIn);
    catalogue.beside = std::move(beside);
    // The translator installed last is asked first.
    for (auto* translator : {catalogue.builtIn.get(), catalogue.beside.get()})
        if (translator)
            QCoreApplication::installTranslator(translator);
    return true;
}

QString Translate(const char* context, const char* source, const char* identity)
{
    // A wording asked with an identity falls back to the wording alone.
    return QCoreApplication::translate(context, source, identity);
}

void SetTranslatableText(QWidget* widget, const char* context, const char* source)
{
    Mark(widget, context, source, true);
}

void SetTranslatableMessage(QWidget* widget, const char* context, const char* source)
{
    Mark(widget, context, source, false);
}

void RetranslateWindow(QWidget* window)
{
    if (window->property(kSourceProperty).isValid())
        ShowMarked(window);
    for (QWidget* child : window->findChildren<QWidget*>())
        if (child->property(kSourceProperty).isValid())
            ShowMarked(child);
}

}  // namespace korvane::ui
