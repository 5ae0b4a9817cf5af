#include "gradient_workshop.h"

#include "colorcode/gradient_fit.h"
#include "colorcode/hex_text.h"
#include "colorcode/player_colors.h"
#include "gamepreview/game_text_view.h"
#include "gamerules/game_text.h"
#include "gradient_bar.h"
#include "platform/files/regular_file.h"
#include "toolwindow/accessible_names.h"
#include "widgets/modal_dialogs.h"
#include "widgets/swatch.h"
#include "workshop_log.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

namespace tintomat {

namespace {

constexpr qint64 kMostPresetBytes = 64 << 10;
const QString kPresetFiles = QStringLiteral("Préréglages de Tintomat (*.json)");
// Undo goes back this many steps at most.
constexpr std::size_t kMostSteps = 200;

// A preset in the list drawn as a strip of its colors, mixed as it mixes them.
QIcon StripIcon(const GradientStyle& gradient)
{
    constexpr int kWidth = 48;
    QPixmap strip(kWidth, 12);
    QPainter painter(&strip);
    const GradientSampler sampler(gradient);
    for (int x = 0; x < kWidth; ++x) {
        painter.setPen(ToQColor(sampler.At(x / (kWidth - 1.0))));
        painter.drawLine(x, 0, x, 11);
    }
    painter.setPen(Qt::gray);
    painter.drawRect(0, 0, kWidth - 1, 11);
    return QIcon(strip);
}

GradientStyle BuiltInGradient(const BuiltInPreset& preset)
{
    GradientStyle gradient;
    for (std::size_t i = 0; i < preset.count; ++i) {
        gradient.stops.push_back({preset.colors[i], std::nullopt});
    }
    return gradient;
}

} // namespace

GradientWorkshop::GradientWorkshop(QWidget* mainWindow, ModalDialogs& dialogs)
    : ToolWindow(mainWindow, QStringLiteral("atelierDeDegrades/geometrie")), dialogs_(dialogs)
{
    setObjectName(QStringLiteral("AtelierDeDegrades"));
    setWindowTitle(QStringLiteral("Atelier de dégradés"));
    setAccessibleName(windowTitle());

    bar_ = new GradientBar;
    bar_->setObjectName(QStringLiteral("AtelierBarre"));
    connect(bar_, &GradientBar::stopChosen, this, &GradientWorkshop::Choose);
    connect(bar_, &GradientBar::stopMoved, this, [this](int stop, int place) {
        holding_ = true;
        MoveStop(stop, place);
    });
    connect(bar_, &GradientBar::moveFinished, this, [this] {
        holding_ = false;
        Record();
    });
    connect(bar_, &GradientBar::addAsked, this, &GradientWorkshop::AddStopAt);
    // Queued: the handle asking is the bar's, which is drawn anew.
    connect(bar_, &GradientBar::removeAsked, this, &GradientWorkshop::RemoveAt,
            Qt::QueuedConnection);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Texte :"), MakeText());
    form->addRow(QStringLiteral("Dégradé :"), bar_);
    form->addRow(QStringLiteral("Couleurs :"), MakeStops());
    form->addRow(QString(), addStop_);
    form->addRow(QStringLiteral("Couleur choisie :"), MakeChosenColor());
    form->addRow(QStringLiteral("Préréglages :"), MakeQuickActions());
    form->addRow(QString(), MakePresetKeeping());
    form->addRow(QStringLiteral("Récentes :"), MakeRecentColors());
    form->addRow(QStringLiteral("Joueurs :"), MakePlayerPalette());
    AddMixingAndSavings(*form);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    MakeResult(*layout);
    AddUndoKeys();

    // The gradient of the last run, as it was left.
    if (const std::optional<WorkshopState> kept = KeptWorkshopState()) {
        Restore(*kept);
        kept_ = true;
    }
    RestoreGeometry({480, 780});
}

QLayout* GradientWorkshop::MakeChosenColor()
{
    hex_ = new QLineEdit;
    hex_->setObjectName(QStringLiteral("AtelierHex"));
    hex_->setMaxLength(7);
    hex_->setPlaceholderText(QStringLiteral("RRGGBB"));
    NameForScreenReaders(hex_, QStringLiteral("Couleur choisie en hexadécimal, RRGGBB"));
    connect(hex_, &QLineEdit::editingFinished, this, &GradientWorkshop::ReadHex);
    auto* pick = new QPushButton(QStringLiteral("Choisir…"));
    pick->setObjectName(QStringLiteral("AtelierChoisir"));
    pick->setAccessibleDescription(QStringLiteral("La couleur choisie, dans un nuancier"));
    pick->setToolTip(QStringLiteral("Un nuancier à côté de l'atelier : l'aperçu suit la couleur, "
                                    "Annuler la rend"));
    connect(pick, &QPushButton::clicked, this, &GradientWorkshop::PickLive);
    hexRefusal_ = new QLabel;
    hexRefusal_->setObjectName(QStringLiteral("AtelierHexRefus"));
    hexRefusal_->setWordWrap(true);
    hexRefusal_->hide();
    // A gradient made before, pasted to be edited again.
    auto* takeBack = new QPushButton(QStringLiteral("Reprendre un dégradé"));
    takeBack->setObjectName(QStringLiteral("AtelierReprendre"));
    takeBack->setToolTip(QStringLiteral("Reprend le dégradé copié dans le presse-papiers : ses "
                                        "lettres et les couleurs qui le refont"));
    connect(takeBack, &QPushButton::clicked, this,
            [this] { TakeBack(QGuiApplication::clipboard()->text()); });
    auto* chosen = new QHBoxLayout;
    chosen->addWidget(hex_);
    chosen->addWidget(pick);
    chosen->addWidget(takeBack);
    chosen->addWidget(hexRefusal_, 1);
    return chosen;
}

void GradientWorkshop::AddUndoKeys()
{
    auto* undo = new QAction(QStringLiteral("Annuler"), this);
    undo->setShortcut(QKeySequence::Undo);
    undo->setShortcutContext(Qt::WindowShortcut);
    connect(undo, &QAction::triggered, this, &GradientWorkshop::Undo);
    auto* redo = new QAction(QStringLiteral("Rétablir"), this);
    redo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    redo->setShortcutContext(Qt::WindowShortcut);
    connect(redo, &QAction::triggered, this, &GradientWorkshop::Redo);
    addAction(undo);
    addAction(redo);
}

QWidget* GradientWorkshop::MakeText()
{
    text_ = new QLineEdit;
    text_->setObjectName(QStringLiteral("AtelierTexte"));
    NameForScreenReaders(text_, QStringLiteral("Texte du dégradé"));
    connect(text_, &QLineEdit::textChanged, this, &GradientWorkshop::Update);
    return text_;
}

QWidget* GradientWorkshop::MakeStops()
{
    auto* stops = new QWidget;
    stopsLayout_ = new QVBoxLayout(stops);
    stopsLayout_->setContentsMargins(0, 0, 0, 0);
    addStop_ = new QPushButton(QStringLiteral("Ajouter une couleur"));
    addStop_->setObjectName(QStringLiteral("AtelierAjouterCouleur"));
    addStop_->setToolTip(QStringLiteral("Ajoute une couleur après la couleur choisie"));
    connect(addStop_, &QPushButton::clicked, this, &GradientWorkshop::AddAfterChosen);
    return stops;
}

QLayout* GradientWorkshop::MakeQuickActions()
{
    presets_ = new QComboBox;
    presets_->setObjectName(QStringLiteral("AtelierPrereglages"));
    userPresets_ = LoadUserPresets();
    FillPresets();
    NameForScreenReaders(presets_, QStringLiteral("Préréglages de couleurs"));
    connect(presets_, &QComboBox::activated, this, &GradientWorkshop::ChoosePreset);
    auto* flip = new QPushButton(QStringLiteral("Inverser"));
    flip->setObjectName(QStringLiteral("AtelierInverser"));
    connect(flip, &QPushButton::clicked, this, &GradientWorkshop::Flip);
    auto* rainbow = new QPushButton(QStringLiteral("Arc-en-ciel"));
    rainbow->setObjectName(QStringLiteral("AtelierArcEnCiel"));
    connect(rainbow, &QPushButton::clicked, this, [this] { ApplyBuiltIn(RainbowPreset()); });
    auto* randomize = new QPushButton(QStringLiteral("Au hasard"));
    randomize->setObjectName(QStringLiteral("AtelierAuHasard"));
    connect(randomize, &QPushButton::clicked, this, &GradientWorkshop::Randomize);
    auto* quick = new QHBoxLayout;
    quick->addWidget(presets_, 1);
    quick->addWidget(flip);
    quick->addWidget(rainbow);
    quick->addWidget(randomize);
    return quick;
}

QLayout* GradientWorkshop::MakePresetKeeping()
{
    presetName_ = new QLineEdit;
    presetName_->setObjectName(QStringLiteral("AtelierNomPrereglage"));
    presetName_->setPlaceholderText(QStringLiteral("Nom du préréglage"));
    NameForScreenReaders(presetName_, QStringLiteral("Nom du préréglage à enregistrer"));
    auto* save = new QPushButton(QStringLiteral("Enregistrer"));
    save->setObjectName(QStringLiteral("AtelierEnregistrer"));
    connect(save, &QPushButton::clicked, this, &GradientWorkshop::SavePreset);
    auto* exported = new QPushButton(QStringLiteral("Exporter…"));
    exported->setObjectName(QStringLiteral("AtelierExporter"));
    connect(exported, &QPushButton::clicked, this, &GradientWorkshop::ExportPreset);
    auto* imported = new QPushButton(QStringLiteral("Importer…"));
    imported->setObjectName(QStringLiteral("AtelierImporter"));
    connect(imported, &QPushButton::clicked, this, &GradientWorkshop::ImportPreset);
    auto* keep = new QHBoxLayout;
    keep->addWidget(presetName_, 1);
    keep->addWidget(save);
    keep->addWidget(exported);
    keep->addWidget(imported);
    return keep;
}

QLayout* GradientWorkshop::MakeRecentColors()
{
    // The colors picked last, kept between runs, each given to the chosen stop with a click.
    auto* recent = new QHBoxLayout;
    for (std::size_t i = 0; i < kRecentColors; ++i) {
        auto* swatch = new Swatch;
        swatch->setFixedSize(18, 18);
        swatch->setObjectName(QStringLiteral("AtelierRecente%1").arg(static_cast<int>(i) + 1));
        recent->addWidget(swatch);
        recent_.push_back(swatch);
        connect(swatch, &Swatch::clicked, this,
                [this, swatch] { SetChosenColor(swatch->BackColor()); });
    }
    recent->addStretch();
    ShowRecentColors();
    return recent;
}

QLayout* GradientWorkshop::MakePlayerPalette()
{
    // The 24 player colors, each given to the chosen stop with a click.
    auto* palette = new QGridLayout;
    palette->setSpacing(2);
    int cell = 0;
    for (const PlayerColor& player : PlayerColors()) {
        auto* swatch = new Swatch;
        swatch->setFixedSize(18, 18);
        swatch->SetBackColor(player.color);
        const QString name =
            QString::fromUtf8(player.name.data(), static_cast<qsizetype>(player.name.size()));
        swatch->setObjectName(QStringLiteral("AtelierJoueur%1").arg(player.number));
        swatch->setAccessibleName(
            QStringLiteral("Couleur du joueur %1, %2, pour la couleur choisie")
                .arg(player.number)
                .arg(name));
        swatch->SetPurpose(name);
        palette->addWidget(swatch, cell / 12, cell % 12);
        ++cell;
        const ColorValue color = player.color;
        connect(swatch, &Swatch::clicked, this, [this, color] { SetChosenColor(color); });
    }
    return palette;
}

void GradientWorkshop::AddMixingAndSavings(QFormLayout& form)
{
    space_ = new QComboBox;
    space_->setObjectName(QStringLiteral("AtelierMelange"));
    space_->addItems({QStringLiteral("sRGB (canal par canal)"),
                      QStringLiteral("OKLab (des pas égaux à l'œil)")});
    NameForScreenReaders(space_, QStringLiteral("Mélange des couleurs"));
    reachEnd_ = new QCheckBox(QStringLiteral("Atteindre la dernière couleur"));
    reachEnd_->setObjectName(QStringLiteral("AtelierAtteindreFin"));
    noClosing_ = new QCheckBox(QStringLiteral("Un seul « |r », à la fin"));
    noClosing_->setObjectName(QStringLiteral("AtelierSansFermeture"));
    bareBlanks_ = new QCheckBox(QStringLiteral("Blancs sans code"));
    bareBlanks_->setObjectName(QStringLiteral("AtelierBlancsNus"));
    letters_ = new QSpinBox;
    letters_->setObjectName(QStringLiteral("AtelierLettres"));
    letters_->setRange(1, 100);
    NameForScreenReaders(letters_, QStringLiteral("Lettres par couleur"));
    budget_ = new QCheckBox(QStringLiteral("Tenir dans"));
    budget_->setObjectName(QStringLiteral("AtelierBudget"));
    budgetBytes_ = new QSpinBox;
    budgetBytes_->setObjectName(QStringLiteral("AtelierBudgetOctets"));
    budgetBytes_->setRange(1, 1 << 24);
    budgetBytes_->setValue(static_cast<int>(kGameStringLimit));
    budgetBytes_->setSuffix(QStringLiteral(" octets"));
    NameForScreenReaders(budgetBytes_, QStringLiteral("Octets permis pour le texte principal"));
    auto* budget = new QHBoxLayout;
    budget->addWidget(budget_);
    budget->addWidget(budgetBytes_);
    form.addRow(QStringLiteral("Mélange :"), space_);
    form.addRow(QString(), reachEnd_);
    form.addRow(QStringLiteral("Économies :"), noClosing_);
    form.addRow(QString(), bareBlanks_);
    form.addRow(QStringLiteral("Lettres par couleur :"), letters_);
    form.addRow(QString(), budget);

    connect(space_, &QComboBox::currentIndexChanged, this, &GradientWorkshop::Update);
    for (QCheckBox* box : {reachEnd_, noClosing_, bareBlanks_, budget_}) {
        connect(box, &QCheckBox::toggled, this, &GradientWorkshop::Update);
    }
    for (QSpinBox* box : {letters_, budgetBytes_}) {
        connect(box, &QSpinBox::valueChanged, this, &GradientWorkshop::Update);
    }
}

void GradientWorkshop::MakeResult(QVBoxLayout& layout)
{
    preview_ = new GameTextView;
    preview_->setObjectName(QStringLiteral("AtelierApercu"));
    // A snippet is a piece of a text: where its lines break is the whole text's.
    preview_->SetWidth(GameTextView::Width::Unbroken);
    NameForScreenReaders(preview_, QStringLiteral("Le dégradé comme le jeu l'affiche"));
    // The code made, to read and to copy: the window's style switch says which.
    code_ = new QPlainTextEdit;
    code_->setObjectName(QStringLiteral("AtelierCode"));
    code_->setReadOnly(true);
    code_->setMaximumHeight(fontMetrics().lineSpacing() * 4 + 12);
    NameForScreenReaders(code_, QStringLiteral("Code du dégradé"));
    auto* copy = new QPushButton(QStringLiteral("Copier"));
    copy->setObjectName(QStringLiteral("AtelierCopier"));
    copy->setAccessibleName(QStringLiteral("Copier le code du dégradé"));
    connect(copy, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(QString::fromStdString(Snippet())); });
    auto* code = new QHBoxLayout;
    code->addWidget(code_, 1);
    code->addWidget(copy, 0, Qt::AlignTop);
    taken_ = new QLabel;
    taken_->setObjectName(QStringLiteral("AtelierRepris"));
    taken_->setWordWrap(true);
    taken_->hide();
    size_ = new QLabel;
    size_->setObjectName(QStringLiteral("AtelierTaille"));
    apply_ = new QPushButton(QStringLiteral("Appliquer"));
    apply_->setObjectName(QStringLiteral("AtelierAppliquer"));
    apply_->setDefault(true);
    connect(apply_, &QPushButton::clicked, this,
            [this] { emit applied(QString::fromStdString(Snippet())); });
    layout.addWidget(taken_);
    layout.addWidget(preview_, 1);
    layout.addLayout(code);
    layout.addWidget(size_);
    layout.addWidget(apply_, 0, Qt::AlignRight);
}

GradientWorkshop::~GradientWorkshop()
{
    // The program ends with the workshop open: its gradient is kept all the same.
    if (isVisible() && !stops_.empty()) {
        KeepWorkshopState(Capture());
    }
}

void GradientWorkshop::Open(const QString& text, const std::vector<ColorValue>& stops,
                            std::string alpha, CodeStyle style, std::size_t besideBytes,
                            bool onSelection)
{
    const OneUpdate once(*this);
    alpha_ = std::move(alpha);
    besideBytes_ = besideBytes;
    if (!kept_) {
        std::vector<std::pair<ColorValue, int>> placed;
        for (const ColorValue color : stops) {
            placed.emplace_back(color, -1);
        }
        SetStops(placed);
        kept_ = true;
    }
    if (onSelection || text_->text().isEmpty()) {
        text_->setText(text);
    }
    SetStyle(style);
    Update();
    Present();
}

void GradientWorkshop::SetStops(const std::vector<std::pair<ColorValue, int>>& stops)
{
    const OneUpdate once(*this);
    for (const StopRow& stop : stops_) {
        // Out of the window at once, deleted once the event that may come from it is over.
        stop.row->hide();
        stop.row->setParent(nullptr);
        stop.row->deleteLater();
    }
    stops_.clear();
    for (const auto& [color, place] : stops) {
        AddStop(color, place);
    }
    Update();
}

void GradientWorkshop::FillPresets()
{
    presets_->clear();
    presets_->addItem(QStringLiteral("Préréglages…"));
    // Each item says which preset it is: its place in the list says nothing.
    const auto builtIn = BuiltInPresets();
    presets_->setIconSize(QSize(48, 12));
    for (std::size_t i = 0; i < builtIn.size(); ++i) {
        presets_->addItem(StripIcon(BuiltInGradient(builtIn[i])),
                          QString::fromUtf8(builtIn[i].name),
                          QVariant::fromValue(PresetItem{false, i}));
    }
    for (std::size_t i = 0; i < userPresets_.size(); ++i) {
        presets_->addItem(StripIcon(userPresets_[i].gradient), userPresets_[i].name,
                          QVariant::fromValue(PresetItem{true, i}));
    }
}

void GradientWorkshop::ApplyPreset(const GradientStyle& gradient)
{
    const OneUpdate once(*this);
    space_->setCurrentIndex(gradient.space == MixSpace::Oklab ? 1 : 0);
    reachEnd_->setChecked(gradient.reachEnd);
    std::vector<std::pair<ColorValue, int>> stops;
    for (const GradientStop& stop : gradient.stops) {
        stops.emplace_back(stop.color,
                           stop.position ? static_cast<int>(std::lround(*stop.position)) : -1);
    }
    SetStops(stops);
}

void GradientWorkshop::KeepPresets()
{
    KeepUserPresets(userPresets_);
    FillPresets();
}

void GradientWorkshop::SavePreset()
{
    const QString name = presetName_->text().trimmed();
    if (name.isEmpty()) {
        return;
    }
    GradientPreset preset{name, Gradient()};
    preset.gradient.savings = {};
    // A name saved again takes the place of the one before.
    std::erase_if(userPresets_, [&name](const GradientPreset& kept) { return kept.name == name; });
    userPresets_.push_back(std::move(preset));
    KeepPresets();
}

void GradientWorkshop::ExportPreset()
{
    const QString name = presetName_->text().trimmed();
    const std::optional<QString> path =
        dialogs_.ChooseFile(this, true, QStringLiteral("Exporter le préréglage"), kPresetFiles);
    if (!path) {
        return;
    }
    GradientPreset preset{name.isEmpty() ? QStringLiteral("Préréglage") : name, Gradient()};
    preset.gradient.savings = {};
    QSaveFile file(*path);
    if (!file.open(QIODevice::WriteOnly) || file.write(PresetToJson(preset)) < 0 ||
        !file.commit()) {
        dialogs_.ShowMessage(this,
                             QStringLiteral("Le préréglage n'a pas pu être écrit dans %1 : %2")
                                 .arg(QDir::toNativeSeparators(*path), file.errorString()),
                             windowTitle());
    }
}

void GradientWorkshop::ImportPreset()
{
    const std::optional<QString> path =
        dialogs_.ChooseFile(this, false, QStringLiteral("Importer un préréglage"), kPresetFiles);
    if (!path) {
        return;
    }
    // A preset is a few hundred bytes: a larger file is none.
    const FileContents file = ReadRegularFile(*path, kMostPresetBytes);
    if (!file.bytes) {
        dialogs_.ShowMessage(this,
                             QStringLiteral("Le préréglage n'a pas pu être lu dans %1 : %2.")
                                 .arg(file.error.path, file.error.reason),
                             windowTitle());
        return;
    }
    const std::optional<GradientPreset> preset = PresetFromJson(*file.bytes);
    if (!preset) {
        dialogs_.ShowMessage(this,
                             QStringLiteral("%1 n'est pas un préréglage de Tintomat.")
                                 .arg(QDir::toNativeSeparators(*path)),
                             windowTitle());
        return;
    }
    const QString name = preset->name;
    std::erase_if(userPresets_, [&name](const GradientPreset& kept) { return kept.name == name; });
    userPresets_.push_back(*preset);
    KeepPresets();
    ApplyPreset(preset->gradient);
}

void GradientWorkshop::RememberColor(ColorValue color)
{
    RememberRecentColor(color);
    ShowRecentColors();
}

void GradientWorkshop::ShowRecentColors()
{
    const std::vector<ColorValue> recent = RecentColors();
    for (std::size_t i = 0; i < recent_.size(); ++i) {
        Swatch* swatch = recent_[i];
        swatch->setVisible(i < recent.size());
        if (i < recent.size()) {
            swatch->SetBackColor(recent[i]);
            swatch->setAccessibleName(
                QStringLiteral("Ajouter la couleur récente %1").arg(static_cast<int>(i) + 1));
        }
    }
}

void GradientWorkshop::MoveUp(QWidget* row)
{
    std::vector<std::pair<ColorValue, int>> stops;
    for (const StopRow& stop : stops_) {
        stops.emplace_back(stop.swatch->BackColor(), stop.place->value());
    }
    for (std::size_t i = 1; i < stops_.size(); ++i) {
        if (stops_[i].row == row) {
            std::swap(stops[i - 1], stops[i]);
            SetStops(stops);
            return;
        }
    }
}

void GradientWorkshop::ChoosePreset(int index)
{
    const QVariant item = presets_->itemData(index);
    presets_->setCurrentIndex(0);
    if (!item.canConvert<PresetItem>()) {
        return;
    }
    const auto [user, at] = item.value<PresetItem>();
    if (user && at < userPresets_.size()) {
        ApplyPreset(userPresets_[at].gradient);
    } else if (!user && at < BuiltInPresets().size()) {
        ApplyBuiltIn(BuiltInPresets()[at]);
    }
}

void GradientWorkshop::ApplyBuiltIn(const BuiltInPreset& preset)
{
    std::vector<std::pair<ColorValue, int>> stops;
    for (std::size_t i = 0; i < preset.count; ++i) {
        stops.emplace_back(preset.colors[i], -1);
    }
    SetStops(stops);
}

std::vector<std::pair<ColorValue, int>> GradientWorkshop::Stops() const
{
    std::vector<std::pair<ColorValue, int>> stops;
    for (const StopRow& stop : stops_) {
        stops.emplace_back(stop.swatch->BackColor(), stop.place->value());
    }
    return stops;
}

void GradientWorkshop::Choose(int stop)
{
    if (stop < 0 || stop >= static_cast<int>(stops_.size())) {
        return;
    }
    chosen_ = stop;
    Update();
}

void GradientWorkshop::SetChosenColor(ColorValue color)
{
    if (chosen_ < static_cast<int>(stops_.size())) {
        stops_[static_cast<std::size_t>(chosen_)].swatch->SetBackColor(color);
        Update();
    }
}

void GradientWorkshop::ReadHex()
{
    QString typed = hex_->text().trimmed();
    if (typed.startsWith(u'#')) {
        typed.remove(0, 1);
    }
    const std::optional<ColorValue> color =
        typed.size() == 6 ? RgbHexToColor(typed.toStdString()) : std::nullopt;
    if (!color) {
        hexRefusal_->setText(
            QStringLiteral("« %1 » n'est pas une couleur : six chiffres "
                           "hexadécimaux sont attendus, RRGGBB, avec ou sans « # ».")
                .arg(hex_->text()));
        hexRefusal_->show();
        return;
    }
    hexRefusal_->hide();
    RememberColor(*color);
    SetChosenColor(*color);
}

void GradientWorkshop::PickLive()
{
    if (stops_.empty()) {
        return;
    }
    if (live_ == nullptr) {
        // Beside the workshop, not over it: the preview follows the color as it is picked.
        live_ = new QColorDialog(this);
        live_->setObjectName(QStringLiteral("AtelierNuancier"));
        live_->setOption(QColorDialog::DontUseNativeDialog);
        live_->setWindowTitle(QStringLiteral("Couleur du dégradé"));
        live_->setModal(false);
        connect(live_, &QColorDialog::currentColorChanged, this, [this](const QColor& color) {
            if (live_->isVisible() && liveStop_ < static_cast<int>(stops_.size())) {
                holding_ = true;
                stops_[static_cast<std::size_t>(liveStop_)].swatch->SetBackColor(FromQColor(color));
                Update();
            }
        });
        connect(live_, &QColorDialog::accepted, this, [this] {
            holding_ = false;
            if (liveStop_ < static_cast<int>(stops_.size())) {
                const ColorValue color = FromQColor(live_->currentColor());
                stops_[static_cast<std::size_t>(liveStop_)].swatch->SetBackColor(color);
                RememberColor(color);
            }
            Update();
        });
        connect(live_, &QColorDialog::rejected, this, [this] {
            holding_ = false;
            if (liveStop_ < static_cast<int>(stops_.size())) {
                stops_[static_cast<std::size_t>(liveStop_)].swatch->SetBackColor(liveBefore_);
            }
            Update();
        });
    }
    liveStop_ = chosen_;
    liveBefore_ = stops_[static_cast<std::size_t>(chosen_)].swatch->BackColor();
    live_->setCurrentColor(ToQColor(liveBefore_));
    live_->move(frameGeometry().right() + 8, frameGeometry().top());
    live_->show();
    live_->raise();
    live_->activateWindow();
}

void GradientWorkshop::MoveStop(int stop, int place)
{
    if (stop < 0 || stop >= static_cast<int>(stops_.size())) {
        return;
    }
    // A stop moves between its neighbours: the rows stay in the order of the bar.
    const std::vector<double> places = StopPositions(Gradient().stops);
    const auto at = static_cast<std::size_t>(stop);
    const int least = at == 0 ? 0 : static_cast<int>(std::ceil(places[at - 1]));
    const int most = at + 1 == places.size() ? 100 : static_cast<int>(std::floor(places[at + 1]));
    // The chosen stop already: its handle was pressed, or has the focus.
    stops_[at].place->setValue(std::clamp(place, least, std::max(least, most)));
}

void GradientWorkshop::AddStopAt(int place)
{
    if (stops_.size() >= kMostStops) {
        return;
    }
    const GradientStyle gradient = Gradient();
    const std::vector<double> places = StopPositions(gradient.stops);
    std::size_t at = 1;
    while (at < places.size() && places[at] <= place) {
        ++at;
    }
    std::vector<std::pair<ColorValue, int>> stops = Stops();
    // The bar's color there, so that adding a stop changes nothing until it is moved or colored.
    stops.insert(stops.begin() + static_cast<std::ptrdiff_t>(at),
                 {GradientColorAt(gradient, place / 100.0), place});
    const OneUpdate once(*this);
    SetStops(stops);
    chosen_ = static_cast<int>(at);
}

void GradientWorkshop::AddAfterChosen()
{
    if (stops_.size() >= kMostStops) {
        return;
    }
    std::vector<std::pair<ColorValue, int>> stops = Stops();
    const std::size_t at = std::min(static_cast<std::size_t>(chosen_) + 1, stops.size());
    const ColorValue color = stops.empty() ? 0xFFFFFF : stops[at - 1].first;
    stops.insert(stops.begin() + static_cast<std::ptrdiff_t>(at), {color, -1});
    const OneUpdate once(*this);
    SetStops(stops);
    chosen_ = static_cast<int>(at);
}

void GradientWorkshop::RemoveAt(int stop)
{
    // A gradient keeps two colors at least.
    if (stops_.size() <= kFewestStops || stop < 0 || stop >= static_cast<int>(stops_.size())) {
        return;
    }
    std::vector<std::pair<ColorValue, int>> stops = Stops();
    stops.erase(stops.begin() + stop);
    const OneUpdate once(*this);
    SetStops(stops);
    // The next stop, or the last: Update keeps the choice among the stops.
    chosen_ = stop;
}

void GradientWorkshop::TakeBack(const QString& colored)
{
    // As the map holds it: the line ends the game reads.
    const std::optional<TakenGradient> taken =
        TakeGradientBack(QString(colored).replace(u'\n', QStringLiteral("\r\n")).toStdString());
    if (!taken) {
        dialogs_.ShowMessage(
            this,
            QStringLiteral("Ce texte n'a pas de dégradé à reprendre : il faut au "
                           "moins deux codes de couleur qui colorent des lettres."),
            windowTitle());
        return;
    }
    WorkshopState state = Capture();
    state.text = QString::fromStdString(taken->letters)
                     .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    state.stops.clear();
    for (const GradientStop& stop : taken->gradient.stops) {
        state.stops.emplace_back(stop.color,
                                 static_cast<int>(std::lround(stop.position.value_or(0.0))));
    }
    state.chosen = 0;
    state.oklab = taken->gradient.space == MixSpace::Oklab;
    state.reachEnd = taken->gradient.reachEnd;
    state.bareBlanks = taken->gradient.savings.bareBlanks;
    state.lettersPerColor = taken->gradient.savings.lettersPerColor;
    Restore(state);
    Record();
    // What the places rounded to whole percents leave of the colors read.
    taken_->setText(
        QStringLiteral("Dégradé repris : %1 codes, %2 couleurs ; plus grand écart "
                       "avec les couleurs lues : %3 (OKLab, 0,02 ne se voit pas)")
            .arg(taken->codes)
            .arg(taken->gradient.stops.size())
            .arg(QString::number(taken->largestDifference, 'f', 3).replace(u'.', u',')));
    taken_->show();
}

WorkshopState GradientWorkshop::Capture() const
{
    WorkshopState state;
    state.text = text_->text();
    state.stops = Stops();
    state.chosen = chosen_;
    state.oklab = space_->currentIndex() == 1;
    state.reachEnd = reachEnd_->isChecked();
    state.noClosing = noClosing_->isChecked();
    state.bareBlanks = bareBlanks_->isChecked();
    state.lettersPerColor = letters_->value();
    state.budget = budget_->isChecked();
    state.budgetBytes = budgetBytes_->value();
    return state;
}

void GradientWorkshop::Restore(const WorkshopState& state)
{
    restoring_ = true;
    {
        const OneUpdate once(*this);
        if (text_->text() != state.text) {
            text_->setText(state.text);
        }
        SetStops(state.stops);
        chosen_ = state.chosen;
        space_->setCurrentIndex(state.oklab ? 1 : 0);
        reachEnd_->setChecked(state.reachEnd);
        noClosing_->setChecked(state.noClosing);
        bareBlanks_->setChecked(state.bareBlanks);
        letters_->setValue(state.lettersPerColor);
        budget_->setChecked(state.budget);
        budgetBytes_->setValue(state.budgetBytes);
    }
    restoring_ = false;
}

void GradientWorkshop::Record()
{
    if (restoring_ || holding_ || stops_.empty()) {
        return;
    }
    WorkshopState state = Capture();
    if (!history_.empty()) {
        // Choosing another stop changes nothing of the gradient: no step of its own.
        WorkshopState last = history_[now_];
        last.chosen = state.chosen;
        if (last == state) {
            history_[now_].chosen = state.chosen;
            return;
        }
    }
    if (!history_.empty()) {
        history_.resize(now_ + 1);
    }
    history_.push_back(std::move(state));
    if (history_.size() > kMostSteps) {
        history_.erase(history_.begin());
    }
    now_ = history_.size() - 1;
}

void GradientWorkshop::Undo()
{
    if (now_ > 0 && now_ < history_.size()) {
        --now_;
        Restore(history_[now_]);
    }
}

void GradientWorkshop::Redo()
{
    if (now_ + 1 < history_.size()) {
        ++now_;
        Restore(history_[now_]);
    }
}

void GradientWorkshop::hideEvent(QHideEvent* event)
{
    if (!stops_.empty()) {
        KeepWorkshopState(Capture());
    }
    ToolWindow::hideEvent(event);
}

void GradientWorkshop::Flip()
{
    // The last color first, each place mirrored.
    std::vector<std::pair<ColorValue, int>> stops;
    for (auto stop = stops_.rbegin(); stop != stops_.rend(); ++stop) {
        const int place = stop->place->value();
        stops.emplace_back(stop->swatch->BackColor(), place < 0 ? -1 : 100 - place);
    }
    SetStops(stops);
}

void GradientWorkshop::Randomize()
{
    std::uniform_int_distribution<ColorValue> color(0, 0xFFFFFF);
    std::vector<std::pair<ColorValue, int>> stops;
    for (const StopRow& stop : stops_) {
        stops.emplace_back(color(random_), stop.place->value());
    }
    SetStops(stops);
}

void GradientWorkshop::SetStyle(CodeStyle style)
{
    style_ = style;
    // The forum's tags have neither opacity nor savings.
    for (QWidget* saving : std::initializer_list<QWidget*>{noClosing_, bareBlanks_, letters_,
                                                           budget_, budgetBytes_}) {
        saving->setEnabled(style == CodeStyle::MapEditor);
    }
    Update();
}

void GradientWorkshop::AddStop(ColorValue color, int placed)
{
    if (stops_.size() >= kMostStops) {
        return;
    }
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // The chosen stop's row is marked, as its handle on the bar.
    auto* marker = new QLabel;
    marker->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("▶")) + 2);
    auto* swatch = new Swatch;
    swatch->setFixedSize(28, 22);
    swatch->SetBackColor(color);
    const int number = static_cast<int>(stops_.size()) + 1;
    swatch->setObjectName(QStringLiteral("AtelierCouleur%1").arg(number));
    swatch->setAccessibleName(QStringLiteral("Couleur %1 du dégradé").arg(number));
    swatch->SetPurpose(QStringLiteral("Choisir la couleur"));
    auto* place = new QSpinBox;
    place->setObjectName(QStringLiteral("AtelierPlace%1").arg(number));
    place->setRange(-1, 100);
    place->setValue(placed);
    place->setSpecialValueText(QStringLiteral("répartie"));
    place->setSuffix(QStringLiteral(" %"));
    place->setAccessibleName(QStringLiteral("Place de la couleur %1").arg(number));
    auto* up = new QPushButton(QStringLiteral("↑"));
    up->setObjectName(QStringLiteral("AtelierMonter%1").arg(number));
    up->setAccessibleName(QStringLiteral("Monter la couleur %1").arg(number));
    up->setEnabled(number > 1);
    auto* remove = new QPushButton(QStringLiteral("Retirer"));
    remove->setObjectName(QStringLiteral("AtelierRetirer%1").arg(number));
    remove->setAccessibleName(QStringLiteral("Retirer la couleur %1").arg(number));
    layout->addWidget(marker);
    layout->addWidget(swatch);
    layout->addWidget(place);
    layout->addWidget(up);
    layout->addWidget(remove);
    stopsLayout_->addWidget(row);
    stops_.push_back({row, marker, swatch, place, up});

    const auto indexOf = [this, row] {
        const auto found = std::find_if(stops_.begin(), stops_.end(),
                                        [row](const StopRow& stop) { return stop.row == row; });
        return static_cast<int>(found - stops_.begin());
    };
    connect(swatch, &Swatch::clicked, this, [this, indexOf] {
        Choose(indexOf());
        PickLive();
    });
    connect(swatch, &Swatch::gotFocus, this, [this, indexOf] { Choose(indexOf()); });
    connect(place, &QSpinBox::valueChanged, this, [this, indexOf] {
        if (!restoring_ && batch_ == 0 && !holding_) {
            chosen_ = indexOf();
        }
        Update();
    });
    connect(remove, &QPushButton::clicked, this, [this, indexOf] { RemoveAt(indexOf()); });
    // Queued: the row and its button are made anew.
    connect(
        up, &QPushButton::clicked, this, [this, row] { MoveUp(row); }, Qt::QueuedConnection);
}

GradientStyle GradientWorkshop::Gradient() const
{
    GradientStyle gradient;
    for (const StopRow& stop : stops_) {
        const int place = stop.place->value();
        gradient.stops.push_back(
            {stop.swatch->BackColor(), place < 0 ? std::nullopt : std::optional<double>(place)});
    }
    gradient.space = space_->currentIndex() == 1 ? MixSpace::Oklab : MixSpace::Srgb;
    gradient.reachEnd = reachEnd_->isChecked();
    if (style_ == CodeStyle::MapEditor) {
        gradient.savings = {noClosing_->isChecked(), bareBlanks_->isChecked(), letters_->value()};
    }
    return gradient;
}

std::string GradientWorkshop::Snippet() const
{
    GradientStyle gradient = Gradient();
    const std::string text = text_->text().toStdString();
    if (style_ == CodeStyle::MapEditor && budget_->isChecked()) {
        if (const auto fits = SavingsWithin(gradient, text, alpha_, besideBytes_,
                                            static_cast<std::size_t>(budgetBytes_->value()))) {
            gradient.savings = *fits;
        }
    }
    std::string snippet;
    WriteGradientText(gradient, text, style_, alpha_,
                      [&snippet](std::string_view piece) { snippet.append(piece); });
    return snippet;
}

GradientWorkshop::OneUpdate::OneUpdate(GradientWorkshop& workshop) : workshop_(workshop)
{
    ++workshop_.batch_;
}

GradientWorkshop::OneUpdate::~OneUpdate()
{
    if (--workshop_.batch_ == 0 && workshop_.updateWaiting_) {
        workshop_.Update();
    }
}

void GradientWorkshop::SetKind(TextKind kind)
{
    kind_ = kind;
    if (isVisible()) {
        Update();
    }
}

void GradientWorkshop::SetBesideBytes(std::size_t besideBytes)
{
    besideBytes_ = besideBytes;
    if (isVisible()) {
        Update();
    }
}

void GradientWorkshop::Update()
{
    if (batch_ > 0) {
        updateWaiting_ = true;
        return;
    }
    updateWaiting_ = false;
    qCDebug(workshopLog) << "the gradient made again";
    const std::string snippet = Snippet();
    GameText game = ReadAsTheGame(snippet);
    preview_->SetText(std::move(game), kind_);
    const std::size_t whole = besideBytes_ + snippet.size();
    QString said = QStringLiteral("Dégradé : %1 octets ; texte principal : %2 octets")
                       .arg(snippet.size())
                       .arg(whole);
    if (const std::optional<std::size_t> limit = ByteBudget(kind_)) {
        const std::string_view forIt = ForTextKind(kind_);
        said += QStringLiteral(" sur les %1 permis %2")
                    .arg(*limit)
                    .arg(QString::fromUtf8(forIt.data(), static_cast<qsizetype>(forIt.size())));
    }
    if (budget_->isChecked() && whole > static_cast<std::size_t>(budgetBytes_->value())) {
        said += QStringLiteral(" — aucune économie ne le fait tenir");
    }
    size_->setText(said);
    code_->setPlainText(QString::fromStdString(snippet));
    chosen_ = std::clamp(chosen_, 0, std::max(0, static_cast<int>(stops_.size()) - 1));
    bar_->SetGradient(Gradient(), chosen_);
    for (std::size_t i = 0; i < stops_.size(); ++i) {
        stops_[i].marker->setText(static_cast<int>(i) == chosen_ ? QStringLiteral("▶") : QString());
    }
    if (!stops_.empty() && !hex_->hasFocus()) {
        hex_->setText(QString::fromStdString(
            ColorToRgbHex(stops_[static_cast<std::size_t>(chosen_)].swatch->BackColor())));
    }
    Record();
}

} // namespace tintomat
