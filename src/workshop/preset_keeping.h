#pragma once

#include "colorcode/gradient_text.h"
#include "presets/preset_file.h"

#include <QObject>
#include <functional>
#include <vector>

class QComboBox;
class QHBoxLayout;
class QLineEdit;
class QWidget;

namespace tintomat {

class ModalDialogs;

// Which preset an item of the workshop's list stands for.
struct PresetItem
{
    bool user;      // one of the user's, else a built-in one
    std::size_t at; // its place among them
};

// The workshop's presets: the list of Tintomat's and the user's, each drawn as a strip of its
// colors; the user's saved under a name, exported to a file and imported from one.
class PresetKeeping : public QObject
{
    Q_OBJECT
public:
    // `current` gives the gradient as the workshop stands, which is saved or exported.
    PresetKeeping(QWidget* window, ModalDialogs& dialogs, std::function<GradientStyle()> current);

    QComboBox* List() const { return presets_; }
    QHBoxLayout* Keeping() const { return keeping_; }

signals:
    // A user's preset: its stops, its mixing and its ending.
    void presetChosen(const GradientStyle& gradient);
    // One of Tintomat's: its colors only.
    void builtInChosen(std::size_t at);

private:
    void Choose(int index);
    void Save();
    void Export();
    void Import();
    void Keep(NamedGradient preset);
    void Fill();

    QWidget* window_;
    ModalDialogs& dialogs_;
    std::function<GradientStyle()> current_;
    QComboBox* presets_;
    QLineEdit* name_;
    QHBoxLayout* keeping_;
    std::vector<NamedGradient> user_;
};

} // namespace tintomat

Q_DECLARE_METATYPE(tintomat::PresetItem)
