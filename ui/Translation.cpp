/*
 * Keeps a control's untranslated wording on the widget itself, as dynamic properties for the
 * source text, its context and whether the object name identifies it. This lets the text be shown
 * again in another catalogue later. Mark stores the three properties and shows the text at once.
 * RetranslateWindow re-reads them on the window and on every descendant.
 */
#include "Translation.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

namespace korvane::ui {
namespace {

// The dynamic properties that carry a control's source wording.
constexpr const char* kSourceProperty = "korvaneSource";
constexpr const char* kContextProperty = "korvaneContext";
constexpr const char* kByIdentityProperty = "korvaneByIdentity";

void ShowText(QWidget* widget, const QString& text)
{
    // Being a window wins over the widget's type, so a top-level label gets a window title rather
    // than label text. Widgets of any other type show nothing.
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
    // The byte arrays are locals that outlive the call, so the pointers handed to Translate stay
    // valid.
    ShowText(widget, Translate(context.constData(), source.constData(), byIdentity ? identity.constData() : nullptr));
}

void Mark(QWidget* widget, const char* context, const char* source, bool byIdentity)
{
    // The properties hold copies of the wordings, so the caller's strings need not outlive Mark.
    widget->setProperty(kSourceProperty, QByteArray(source));
    widget->setProperty(kContextProperty, QByteArray(context));
    widget->setProperty(kByIdentityProperty, byIdentity);
    ShowMarked(widget);
}

}  // namespace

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
    // findChildren searches recursively, so nested controls are reached. Widgets that were never
    // marked have no source property and are skipped.
    for (QWidget* child : window->findChildren<QWidget*>())
        if (child->property(kSourceProperty).isValid())
            ShowMarked(child);
}

}  // namespace korvane::ui
