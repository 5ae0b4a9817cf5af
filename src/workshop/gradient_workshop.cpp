#include "gradient_workshop.h"

#include "colorcode/hex_text.h"
#include "colorcode/player_colors.h"
#include "gamepreview/game_text_view.h"
#include "gamerules/game_text.h"
#include "platform/files/regular_file.h"
#include "toolwindow/accessible_names.h"
#include "widgets/modal_dialogs.h"
#include "widgets/swatch.h"
#include "workshop_log.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

namespace tintomat {

namespace {

constexpr qint64 kMostPresetBytes = 64 << 10;
const QString kPresetFiles = QStringLiteral("Préréglages de Tintomat (*.json)");

} // namespace

GradientWorkshop::GradientWorkshop(QWidget* mainWindow, ModalDialogs& dialogs)
    : ToolWindow(mainWindow, QStringLiteral("atelierDeDegrades/geometrie")), dialogs_(dialogs)
{
    setObjectName(QStringLiteral("AtelierDeDegrades"));
    setWindowTitle(QStringLiteral("Atelier de dégradés"));
    setAccessibleName(windowTitle());

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Texte :"), MakeText());
    form->addRow(QStringLiteral("Couleurs :"), MakeStops());
    form->addRow(QString(), addStop_);
    form->addRow(QStringLiteral("Préréglages :"), MakeQuickActions());
    form->addRow(QString(), MakePresetKeeping());
    form->addRow(QStringLiteral("Récentes :"), MakeRecentColors());
    form->addRow(QStringLiteral("Joueurs :"), MakePlayerPalette());
    AddMixingAndSavings(*form);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    MakeResult(*layout);

    RestoreGeometry({480, 700});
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
    connect(addStop_, &QPushButton::clicked, this, [this] {
        AddStop(stops_.empty() ? 0xFFFFFF : stops_.back().swatch->BackColor());
        Update();
    });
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
    // The colors picked last, kept between runs, each added as a stop with a click.
    auto* recent = new QHBoxLayout;
    for (std::size_t i = 0; i < kRecentColors; ++i) {
        auto* swatch = new Swatch;
        swatch->setFixedSize(18, 18);
        swatch->setObjectName(QStringLiteral("AtelierRecente%1").arg(static_cast<int>(i) + 1));
        recent->addWidget(swatch);
        recent_.push_back(swatch);
        connect(swatch, &Swatch::clicked, this, [this, swatch] {
            AddStop(swatch->BackColor());
            Update();
        });
    }
    recent->addStretch();
    ShowRecentColors();
    return recent;
}

QLayout* GradientWorkshop::MakePlayerPalette()
{
    // The 24 player colors, each added as a stop with a click.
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
            QStringLiteral("Ajouter la couleur du joueur %1, %2").arg(player.number).arg(name));
        swatch->SetPurpose(name);
        palette->addWidget(swatch, cell / 12, cell % 12);
        ++cell;
        const ColorValue color = player.color;
        connect(swatch, &Swatch::clicked, this, [this, color] {
            AddStop(color);
            Update();
        });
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
    size_ = new QLabel;
    size_->setObjectName(QStringLiteral("AtelierTaille"));
    apply_ = new QPushButton(QStringLiteral("Appliquer"));
    apply_->setObjectName(QStringLiteral("AtelierAppliquer"));
    apply_->setDefault(true);
    connect(apply_, &QPushButton::clicked, this,
            [this] { emit applied(QString::fromStdString(Snippet())); });
    layout.addWidget(preview_, 1);
    layout.addWidget(size_);
    layout.addWidget(apply_, 0, Qt::AlignRight);
}

GradientWorkshop::~GradientWorkshop() = default;

void GradientWorkshop::Open(const QString& text, const std::vector<ColorValue>& stops,
                            std::string alpha, CodeStyle style, std::size_t besideBytes)
{
    const OneUpdate once(*this);
    alpha_ = std::move(alpha);
    besideBytes_ = besideBytes;
    std::vector<std::pair<ColorValue, int>> placed;
    for (const ColorValue color : stops) {
        placed.emplace_back(color, -1);
    }
    SetStops(placed);
    SetStyle(style);
    text_->setText(text);
    Update();
    show();
    raise();
    activateWindow();
}

void GradientWorkshop::SetStops(const std::vector<std::pair<ColorValue, int>>& stops)
{
    const OneUpdate once(*this);
    for (const StopRow& stop : stops_) {
        delete stop.row;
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
    for (std::size_t i = 0; i < builtIn.size(); ++i) {
        presets_->addItem(QString::fromUtf8(builtIn[i].name),
                          QVariant::fromValue(PresetItem{false, i}));
    }
    for (std::size_t i = 0; i < userPresets_.size(); ++i) {
        presets_->addItem(userPresets_[i].name, QVariant::fromValue(PresetItem{true, i}));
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
    layout->addWidget(swatch);
    layout->addWidget(place);
    layout->addWidget(up);
    layout->addWidget(remove);
    stopsLayout_->addWidget(row);
    stops_.push_back({row, swatch, place, up});

    connect(swatch, &Swatch::clicked, this, [this, swatch] {
        if (const auto chosen = dialogs_.ChooseColor(this, swatch->BackColor())) {
            swatch->SetBackColor(*chosen);
            RememberColor(*chosen);
            Update();
        }
    });
    connect(place, &QSpinBox::valueChanged, this, &GradientWorkshop::Update);
    connect(remove, &QPushButton::clicked, this, [this, row] { RemoveStop(row); });
    // Queued: the row and its button are made anew.
    connect(
        up, &QPushButton::clicked, this, [this, row] { MoveUp(row); }, Qt::QueuedConnection);
}

void GradientWorkshop::RemoveStop(QWidget* row)
{
    // A gradient keeps two colors at least.
    if (stops_.size() <= kFewestStops) {
        return;
    }
    std::erase_if(stops_, [row](const StopRow& stop) { return stop.row == row; });
    row->deleteLater();
    // The first row has nothing to move above.
    stops_.front().up->setEnabled(false);
    Update();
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
}

} // namespace tintomat
