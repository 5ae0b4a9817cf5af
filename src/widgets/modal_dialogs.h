#pragma once

#include "colorcode/color_value.h"

#include <QString>
#include <optional>

class QWidget;

namespace tintomat {

// The window's modal things, behind one interface so that a test can answer them without a
// nested event loop.
class ModalDialogs
{
public:
    virtual ~ModalDialogs() = default;
    // The color chosen with OK, or nothing after Cancel.
    virtual std::optional<ColorValue> ChooseColor(QWidget* parent, ColorValue current) = 0;
    // A message with the single button OK and no icon; its CR LF lines show as lines.
    virtual void ShowMessage(QWidget* parent, const QString& text, const QString& title) = 0;
    // The path of a file to write (`save`) or to read, of those `filter` names, or nothing after
    // Cancel.
    virtual std::optional<QString> ChooseFile(QWidget* parent, bool save, const QString& title,
                                              const QString& filter) = 0;
    // A folder to read, or nothing after Cancel.
    virtual std::optional<QString> ChooseFolder(QWidget* parent, const QString& title) = 0;
    // Whether to save changes before they are lost: true to save, false to drop them, nothing
    // to go back.
    virtual std::optional<bool> AskToSave(QWidget* parent, const QString& text,
                                          const QString& title) = 0;
};

class QtModalDialogs : public ModalDialogs
{
public:
    std::optional<ColorValue> ChooseColor(QWidget* parent, ColorValue current) override;
    void ShowMessage(QWidget* parent, const QString& text, const QString& title) override;
    std::optional<QString> ChooseFile(QWidget* parent, bool save, const QString& title,
                                      const QString& filter) override;
    std::optional<QString> ChooseFolder(QWidget* parent, const QString& title) override;
    std::optional<bool> AskToSave(QWidget* parent, const QString& text,
                                  const QString& title) override;
};

// A color dialog component: a current color set before and read after the dialog.
class ColorDialogComponent
{
public:
    ColorValue Color() const { return color_; }
    void SetColor(ColorValue color) { color_ = color; }
    // Modal; OK takes the chosen color, Cancel leaves the current one.
    void ShowColor(ModalDialogs& dialogs, QWidget* parent);

private:
    ColorValue color_ = 0;
};

} // namespace tintomat
