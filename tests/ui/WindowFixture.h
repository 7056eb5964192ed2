/*
 * Shared base for the window test classes. SetUpWindowTest makes a new temporary folder the
 * current directory and sends reported errors into errors_. TearDownWindowTest undoes this in
 * reverse: it destroys the window before leaving and removing the folder. Store writes the
 * settings file that the window reads when Start builds it, so Store must come first. Field finds
 * controls by object name and aborts the run when one is missing.
 */
#pragma once

// What the window tests share: a fresh folder as the current one for each
// test, the errors the window reports, and ways to reach its controls.

#include "support/TempDir.h"
#include "support/WorkedExample.h"
#include "ui/ErrorReport.h"
#include "ui/MainWindow.h"
#include "ui/MaskedEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <memory>

namespace korvane::test {

inline const QColor kRed(255, 0, 0);

class WindowFixture : public QObject {
protected:
    using TForm1 = ui::TForm1;
    using MaskedEdit = ui::MaskedEdit;

    void SetUpWindowTest()
    {
        dir_ = std::make_unique<TempDir>();
        previousDir_ = QDir::currentPath();
        QDir::setCurrent(QString::fromStdString(dir_->Path()));
        errors_.clear();
        ui::SetErrorSink([this](QWidget*, const QString& message) { errors_.append(message); });
    }

    void TearDownWindowTest()
    {
        window_.reset();
        ui::SetErrorSink({});
        QDir::setCurrent(previousDir_);
        dir_.reset();
    }

    // Shows the window and makes it the active one, so focus moves for real.
    TForm1& StartShown()
    {
        TForm1& window = Start();
        window.show();
        QApplication::setActiveWindow(&window);
        // qFatal stops the whole run, since the focus-based tests cannot pass without an active
        // window.
        if (!QTest::qWaitForWindowActive(&window))
            qFatal("the window did not become active");
        return window;
    }

    std::unique_ptr<TempDir> dir_;
    QString previousDir_;
    QStringList errors_;
    std::unique_ptr<TForm1> window_;

    std::string SettingsPath() const { return dir_->File("Korvaneconfig.ini"); }
    void Store(const std::string& bytes) { WriteFile(SettingsPath(), bytes); }
    TForm1& Start()
    {
        window_ = std::make_unique<TForm1>();
        return *window_;
    }
    template <typename T = MaskedEdit>
    T* Field(const char* name) const
    {
        T* found = window_->findChild<T*>(name);
        // Aborting here, instead of returning null, turns a renamed control into a clear message.
        if (!found)
            qFatal("no control named %s", name);
        return found;
    }
    QString Shown(const char* name) const { return Field(name)->TimeText(); }
    bool IsRed(const char* name) const { return Field(name)->palette().color(QPalette::Base) == kRed; }
    QLabel* Message() const { return Field<QLabel>("LbMessage"); }
    void FillWorkedExample()
    {
        // Row n's bib, hand and electronic fields are row-edit indices 4n-3, 4n-2 and 4n-1, which
        // is 1, 2 and 3 for row 1. Index 4n is left untouched.
        for (int n = 1; n <= 10; ++n) {
            window_->RowEdit(4 * n - 3)->SetShownText(kWorkedExample[n - 1].bib);
            window_->RowEdit(4 * n - 2)->SetShownText(kWorkedExample[n - 1].hand);
            window_->RowEdit(4 * n - 1)->SetShownText(kWorkedExample[n - 1].electronic);
        }
        Field("TEMissingBib")->setText(kExampleMissingBib);
        Field("TEMissingHandTime")->SetShownText(kExampleMissingHandTime);
    }
    void ChooseAccuracy(const char* list, const char* label)
    {
        auto* combo = Field<QComboBox>(list);
        // If the label is not in the list, findText returns -1, which clears the selection.
        combo->setCurrentIndex(combo->findText(label));
    }
    void TypeAccuracy(const char* list, const QString& text)
    {
        auto* combo = Field<QComboBox>(list);
        // Selecting all first makes the first key replace the old text. keyClicks then sends one
        // key at a time, so every partial text reaches the combo.
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), text);
    }

};

}  // namespace korvane::test
