#include "MaskedEdit.h"

#include "core/Accuracy.h"

#include <QFocusEvent>
#include <QMouseEvent>

#include <utility>

namespace korvane::ui {

QString QtInputMask(const QString& mask)
{
    const auto parsed = ParseEditMask(mask.toStdString());
    if (!parsed)
        return {};
    static const QString kQtMetaCharacters = QStringLiteral("AaNnXx90Dd#HhBb<>!{}[]\\;");
    QString qtMask;
    for (std::size_t i = 0; i < parsed->layout.size(); ++i) {
        const QChar c = QChar::fromLatin1(parsed->layout[i]);
        if (parsed->IsDigitSlot(i))
            qtMask += u'9';
        else if (kQtMetaCharacters.contains(c))
            qtMask += u'\\' + QString(c);
        else
            qtMask += c;
    }
    return qtMask + u';' + QChar::fromLatin1(parsed->blank);
}

MaskedEdit::MaskedEdit(QWidget* parent) : QLineEdit(parent) {}

void MaskedEdit::SetEditMask(const QString& mask)
{
    mask_ = mask;
    const auto parsed = ParseEditMask(mask.toStdString());
    blank_ = parsed ? QChar::fromLatin1(parsed->blank) : QChar(u'_');
    setInputMask(QtInputMask(mask));
}

QString MaskedEdit::TimeText() const
{
    return inputMask().isEmpty() ? text() : displayText();
}

bool MaskedEdit::ShowAsIs(const QString& text)
{
    if (!showsUnfitTextAsIs_ || mask_.isEmpty())
        return false;
    if (text.isEmpty() || FitsMask(mask_.toStdString(), text.toStdString())) {
        if (inputMask().isEmpty())
            setInputMask(QtInputMask(mask_));
        return false;
    }
    // Without its input mask the field keeps every character where it stands.
    setInputMask(QString());
    setText(text);
    return true;
}

void MaskedEdit::SetShownText(const QString& text)
{
    if (ShowAsIs(text))
        return;
    const QString shown = QString::fromStdString(MaskedText(mask_.toStdString(), text.toStdString()));
    if (mask_.isEmpty() || !shown.contains(blank_)) {
        setText(shown);
        return;
    }
    // Qt moves digits left over blanks when a text is set whole; typing at a
    // position keeps it there, so the digits are placed one by one.
    setText(QString());
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (!shown[i].isDigit())
            continue;
        setCursorPosition(static_cast<int>(i));
        insert(QString(shown[i]));
    }
    setCursorPosition(0);
}

void MaskedEdit::Remask(const QString& newMask)
{
    const std::string text = RemaskText(TimeText().toStdString(), mask_.toStdString(), newMask.toStdString());
    SetEditMask(newMask);
    SetShownText(QString::fromStdString(text));
    update();
}

void MaskedEdit::ReturnFocus()
{
    returningFocus_ = true;
    setFocus(Qt::OtherFocusReason);
}

void MaskedEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    entered_ = true;
    if (!returningFocus_)
        textOnEntry_ = TimeText();
    returningFocus_ = false;
}

void MaskedEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // Another window or a pop-up taking the focus is not leaving the field.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    // A field that the focus only passed through, while a check gave it back
    // to the field being left, was never entered and is not left.
    if (!std::exchange(entered_, false))
        return;
    emit exited(this);
    const QString shown = TimeText();
    if (!mask_.isEmpty() && shown != textOnEntry_ && shown.contains(blank_))
        emit maskError(this);
}

void MaskedEdit::mousePressEvent(QMouseEvent* event)
{
    QLineEdit::mousePressEvent(event);
    leftPressed_ = event->button() == Qt::LeftButton;
}

void MaskedEdit::mouseReleaseEvent(QMouseEvent* event)
{
    QLineEdit::mouseReleaseEvent(event);
    const bool click = leftPressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        leftPressed_ = false;
    if (click)
        emit clicked(this);
}

}  // namespace korvane::ui
