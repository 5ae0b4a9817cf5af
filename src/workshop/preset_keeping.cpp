/*
 * Fills the list of presets and carries out what is done with them: choosing, saving, exporting
 * and importing. user_ is the working copy of the user's presets; saving and importing both go
 * through Keep, which writes it to the settings and fills the list again. Choosing or importing
 * changes no gradient here, but sends a signal for the workshop to act on.
 */
#include "preset_keeping.h"

#include "colorcode/built_in_gradients.h"
#include "platform/files/output_file.h"
#include "platform/files/regular_file.h"
#include "presets/user_presets.h"
#include "toolwindow/accessible_names.h"
#include "widgets/modal_dialogs.h"
#include "widgets/swatch.h"

#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace tintomat {

namespace {

// 65,536 bytes, the most that Import will read.
constexpr qint64 kMostPresetBytes = 64 << 10;
const QString kPresetFiles = QStringLiteral("Préréglages de Tintomat (*.json)");

// A preset in the list drawn as a strip of its colors, mixed as it mixes them.
QIcon StripIcon(const GradientStyle& gradient)
{
    constexpr int kWidth = 48;
    QPixmap strip(kWidth, 12);
    QPainter painter(&strip);
    const GradientSampler sampler(gradient);
    for (int x = 0; x < kWidth; ++x) {
        // Dividing by 47 makes the first column sample 0 and the last exactly 1, so both end
        // colors show.
        painter.setPen(ToQColor(sampler.At(x / (kWidth - 1.0))));
        painter.drawLine(x, 0, x, 11);
    }
    painter.setPen(Qt::gray);
    painter.drawRect(0, 0, kWidth - 1, 11);
    return QIcon(strip);
}

// The stops get no place of their own, and the mixing stays at the defaults of GradientStyle.
GradientStyle BuiltInGradient(const BuiltInPreset& preset)
{
    GradientStyle gradient;
    for (std::size_t i = 0; i < preset.count; ++i) {
        gradient.stops.push_back({preset.colors[i], std::nullopt});
    }
    return gradient;
}

} // namespace

PresetKeeping::PresetKeeping(QWidget* window, ModalDialogs& dialogs,
                             std::function<GradientStyle()> current)
    : QObject(window), window_(window), dialogs_(dialogs), current_(std::move(current)),
      presets_(new QComboBox), name_(new QLineEdit), keeping_(new QHBoxLayout), user_(UserPresets())
{
    presets_->setObjectName(QStringLiteral("AtelierPrereglages"));
    Fill();
    NameForScreenReaders(presets_, QStringLiteral("Préréglages de couleurs"));
    // activated comes only from the user, unlike currentIndexChanged, so filling the list or going
    // back to its heading doesn't call Choose.
    connect(presets_, &QComboBox::activated, this, &PresetKeeping::Choose);

    name_->setObjectName(QStringLiteral("AtelierNomPrereglage"));
    name_->setPlaceholderText(QStringLiteral("Nom du préréglage"));
    NameForScreenReaders(name_, QStringLiteral("Nom du préréglage à enregistrer"));
    auto* save = new QPushButton(QStringLiteral("Enregistrer"));
    save->setObjectName(QStringLiteral("AtelierEnregistrer"));
    connect(save, &QPushButton::clicked, this, &PresetKeeping::Save);
    auto* exported = new QPushButton(QStringLiteral("Exporter…"));
    exported->setObjectName(QStringLiteral("AtelierExporter"));
    connect(exported, &QPushButton::clicked, this, &PresetKeeping::Export);
    auto* imported = new QPushButton(QStringLiteral("Importer…"));
    imported->setObjectName(QStringLiteral("AtelierImporter"));
    connect(imported, &QPushButton::clicked, this, &PresetKeeping::Import);
    keeping_->addWidget(name_, 1);
    keeping_->addWidget(save);
    keeping_->addWidget(exported);
    keeping_->addWidget(imported);
}

void PresetKeeping::Fill()
{
    presets_->clear();
    // The heading carries no PresetItem, which is how Choose knows to do nothing for it.
    presets_->addItem(QStringLiteral("Préréglages…"));
    // Each item says which preset it is: its place in the list says nothing.
    const auto builtIn = BuiltInPresets();
    presets_->setIconSize(QSize(48, 12));
    for (std::size_t i = 0; i < builtIn.size(); ++i) {
        presets_->addItem(StripIcon(BuiltInGradient(builtIn[i])),
                          QString::fromUtf8(builtIn[i].name),
                          QVariant::fromValue(PresetItem{false, i}));
    }
    for (std::size_t i = 0; i < user_.size(); ++i) {
        presets_->addItem(StripIcon(user_[i].gradient), QString::fromStdString(user_[i].name),
                          QVariant::fromValue(PresetItem{true, i}));
    }
}

void PresetKeeping::Choose(int index)
{
    const QVariant item = presets_->itemData(index);
    // The list goes back to its heading after each choice and works as a menu. The item was read
    // first, as the index now points elsewhere.
    presets_->setCurrentIndex(0);
    if (!item.canConvert<PresetItem>()) {
        return;
    }
    const auto [user, at] = item.value<PresetItem>();
    // The place is checked against the presets as they are now, separately for each kind.
    if (user && at < user_.size()) {
        emit presetChosen(user_[at].gradient);
    } else if (!user && at < BuiltInPresets().size()) {
        emit builtInChosen(at);
    }
}

// Names are compared exactly, capitals included. The new preset goes last: with "Feu" and "Mer"
// kept, saving "Feu" again gives "Mer", "Feu".
void PresetKeeping::Keep(NamedGradient preset)
{
    // A name saved again takes the place of the one before.
    std::erase_if(user_, [&preset](const NamedGradient& kept) { return kept.name == preset.name; });
    user_.push_back(std::move(preset));
    KeepUserPresets(user_);
    // The items hold places in user_, which the removal may have shifted, so the list has to be
    // made again.
    Fill();
}

// A name that is empty or only spaces saves nothing, and says nothing.
void PresetKeeping::Save()
{
    const QString name = name_->text().trimmed();
    if (name.isEmpty()) {
        return;
    }
    NamedGradient preset{name.toStdString(), current_()};
    // Savings belong to the workshop's draft and not to a preset, so they go back to their
    // defaults; Export does the same.
    preset.gradient.savings = {};
    Keep(std::move(preset));
}

// Writes the gradient as the workshop stands, not one chosen in the list, and doesn't add it to
// the user's presets. Without a name it takes a general one, where Save would stop.
void PresetKeeping::Export()
{
    const QString name = name_->text().trimmed();
    const std::optional<QString> path =
        dialogs_.ChooseFile(window_, true, QStringLiteral("Exporter le préréglage"), kPresetFiles);
    if (!path) {
        return;
    }
    NamedGradient preset{name.isEmpty() ? std::string("Préréglage") : name.toStdString(),
                         current_()};
    preset.gradient.savings = {};
    OutputFile file(*path);
    file.Append(QByteArray::fromStdString(WritePreset(preset)));
    // A failure is told here, with the path and the reason that the error carries.
    if (const std::optional<FileError> error = file.Finish()) {
        dialogs_.ShowMessage(window_,
                             QStringLiteral("Le préréglage n'a pas pu être écrit dans %1 : %2")
                                 .arg(QDir::toNativeSeparators(error->path), error->reason),
                             window_->windowTitle());
    }
}

// A canceled choice, a file that can't be read and one that isn't a preset each return before
// Keep, so the user's presets change only for a preset read whole. One with a name already kept
// replaces it.
void PresetKeeping::Import()
{
    const std::optional<QString> path =
        dialogs_.ChooseFile(window_, false, QStringLiteral("Importer un préréglage"), kPresetFiles);
    if (!path) {
        return;
    }
    // A preset is a few hundred bytes: a larger file is none.
    const FileContents file = ReadRegularFile(*path, kMostPresetBytes);
    if (!file) {
        dialogs_.ShowMessage(window_,
                             QStringLiteral("Le préréglage n'a pas pu être lu dans %1 : %2.")
                                 .arg(file.refusal().path, file.refusal().reason),
                             window_->windowTitle());
        return;
    }
    std::optional<NamedGradient> preset = ReadPreset(
        std::string_view(file->constData(), static_cast<std::size_t>(file->size())));
    if (!preset) {
        dialogs_.ShowMessage(window_,
                             QStringLiteral("%1 n'est pas un préréglage de Tintomat.")
                                 .arg(QDir::toNativeSeparators(*path)),
                             window_->windowTitle());
        return;
    }
    // Copied first, because Keep takes the preset over and the signal still needs its gradient.
    const GradientStyle gradient = preset->gradient;
    Keep(std::move(*preset));
    emit presetChosen(gradient);
}

} // namespace tintomat
