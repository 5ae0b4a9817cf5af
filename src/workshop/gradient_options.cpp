/*
 * Ties a set of option controls to the workshop model in both directions. A change by the user
 * calls the matching setter of the model and then emits acted, so a listener finds the model
 * already changed. Show copies a draft back into the controls with their signals blocked. AddTo
 * places the controls in the caller's form.
 */
#include "gradient_options.h"

#include "gamerules/text_kinds.h"
#include "toolwindow/accessible_names.h"
#include "workshopmodel/workshop_model.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QSpinBox>

namespace tintomat {

GradientOptions::GradientOptions(WorkshopModel& model, QObject* parent)
    : QObject(parent), model_(model)
{
    space_ = new QComboBox;
    space_->setObjectName(QStringLiteral("AtelierMelange"));
    // The order counts: index 0 stands for sRGB and index 1 for OKLab, both in the handler below
    // and in Show.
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
    // Set after the range, because a spin box clamps a value to the range it has at that moment,
    // and before the connections, so that this starting value does not reach the model.
    budgetBytes_->setValue(static_cast<int>(kGameStringLimit));
    budgetBytes_->setSuffix(QStringLiteral(" octets"));
    NameForScreenReaders(budgetBytes_, QStringLiteral("Octets permis pour le texte principal"));

    // Makes a handler from a setter of the model: act(&WorkshopModel::SetBudget) gives a function
    // that passes the signal's value to SetBudget and then emits acted. The setter is captured by
    // value because the handler outlives this constructor.
    const auto act = [this](auto change) {
        return [this, change](auto value) {
            (model_.*change)(value);
            emit acted();
        };
    };
    connect(space_, &QComboBox::currentIndexChanged, this, [this](int index) {
        model_.SetSpace(index == 1 ? MixSpace::Oklab : MixSpace::Srgb);
        emit acted();
    });
    // toggled also comes when code changes the box, not only on a click, which is why Show has to
    // block signals.
    connect(reachEnd_, &QCheckBox::toggled, this, act(&WorkshopModel::SetReachEnd));
    connect(noClosing_, &QCheckBox::toggled, this, act(&WorkshopModel::SetNoClosing));
    connect(bareBlanks_, &QCheckBox::toggled, this, act(&WorkshopModel::SetBareBlanks));
    connect(budget_, &QCheckBox::toggled, this, act(&WorkshopModel::SetBudget));
    connect(letters_, &QSpinBox::valueChanged, this, act(&WorkshopModel::SetLettersPerColor));
    connect(budgetBytes_, &QSpinBox::valueChanged, this, act(&WorkshopModel::SetBudgetBytes));
}

void GradientOptions::AddTo(QFormLayout& form)
{
    auto* budget = new QHBoxLayout;
    budget->addWidget(budget_);
    budget->addWidget(budgetBytes_);
    form.addRow(QStringLiteral("Mélange :"), space_);
    // An empty label keeps the control in the field column, under the one it belongs with.
    form.addRow(QString(), reachEnd_);
    form.addRow(QStringLiteral("Économies :"), noClosing_);
    form.addRow(QString(), bareBlanks_);
    form.addRow(QStringLiteral("Lettres par couleur :"), letters_);
    form.addRow(QString(), budget);
}

void GradientOptions::Show(const WorkshopDraft& draft, CodeStyle style)
{
    // Without the blockers, each value set below would be written back into the model and emit
    // acted, as if the user had changed it. They are named variables so that they last until the
    // function returns; a control added to this class and set here needs one too.
    const QSignalBlocker a(space_), b(reachEnd_), c(noClosing_), d(bareBlanks_), e(letters_),
        f(budget_), g(budgetBytes_);
    space_->setCurrentIndex(draft.space == MixSpace::Oklab ? 1 : 0);
    reachEnd_->setChecked(draft.reachEnd);
    noClosing_->setChecked(draft.savings.noClosing);
    bareBlanks_->setChecked(draft.savings.bareBlanks);
    letters_->setValue(draft.savings.lettersPerColor);
    budget_->setChecked(draft.budget);
    budgetBytes_->setValue(draft.budgetBytes);
    // The forum's tags have neither opacity nor savings.
    for (QWidget* saving : std::initializer_list<QWidget*>{noClosing_, bareBlanks_, letters_,
                                                           budget_, budgetBytes_}) {
        // Disabling leaves the values in place, so they are still there when the style returns to
        // the map editor's.
        saving->setEnabled(style == CodeStyle::MapEditor);
    }
}

} // namespace tintomat
