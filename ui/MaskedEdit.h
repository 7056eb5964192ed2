#pragma once

#include <QLineEdit>

namespace korvane::ui {

// An edit field taking masks in the "!00:00:00.000;1;_" notation. Its time
// text shows "_" at every position not typed yet; placing a text keeps every
// character at its position. Leaving the field with a changed text that does
// not fill the mask raises maskError, never a message of its own. A field
// without a mask takes any text.
class MaskedEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit MaskedEdit(QWidget* parent = nullptr);

    void SetEditMask(const QString& mask);
    const QString& EditMask() const { return mask_; }

    // The text as the field shows it, "_" at untyped positions.
    QString TimeText() const;
    // Puts a text into the field as the mask lays it out (see MaskedText).
    void SetShownText(const QString& text);
    // Changes the mask, lengthening or cutting the text already there.
    void Remask(const QString& newMask);

    // A read-only result field shows a text that does not fit its mask
    // exactly as it stands, never as another figure.
    void SetShowsUnfitTextAsIs(bool asIs) { showsUnfitTextAsIs_ = asIs; }

    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }

    // Gives the focus back after a failed check; this does not count as the
    // user moving into the field.
    void ReturnFocus();

signals:
    void exited(korvane::ui::MaskedEdit* field);
    void maskError(korvane::ui::MaskedEdit* field);
    // A left-button click: pressed and released inside the field.
    void clicked(korvane::ui::MaskedEdit* field);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool ShowAsIs(const QString& text);

    QString mask_;
    QChar blank_ = u'_';
    QString textOnEntry_;
    bool returningFocus_ = false;
    bool entered_ = false;
    bool showsUnfitTextAsIs_ = false;
    bool leftPressed_ = false;
    int tag_ = 0;
};

// The Qt input mask for a mask in the three-field notation ("" for none).
QString QtInputMask(const QString& mask);

}  // namespace korvane::ui
