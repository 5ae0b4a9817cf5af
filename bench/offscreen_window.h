#pragma once

#include "widgets/modal_dialogs.h"

namespace tintomat::bench {

// Dialogs that answer at once, so that nothing waits for a user while the window is measured.
class SilentDialogs : public ModalDialogs
{
public:
    std::optional<ColorValue> ChooseColor(QWidget*, ColorValue) override { return std::nullopt; }
    void ShowMessage(QWidget*, const QString&, const QString&) override {}
    std::optional<QString> ChooseFile(QWidget*, bool, const QString&, const QString&) override
    {
        return std::nullopt;
    }
    std::optional<QString> ChooseFolder(QWidget*, const QString&) override { return std::nullopt; }
    std::optional<bool> AskToSave(QWidget*, const QString&, const QString&) override
    {
        return false;
    }
};

} // namespace tintomat::bench
