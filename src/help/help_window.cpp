/*
 * Shows a fixed list of help texts and narrows it as the user types. The constructor makes one
 * list item per text of kEntries and connects the search field to Search, which then runs at each
 * change of the field's text. Search only hides or shows items, so the list keeps its order and
 * nothing has to be rebuilt when the words change.
 */
#include "help_window.h"

#include "toolwindow/accessible_names.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace tintomat {

namespace {

// Each tool, its shortcut and what it is for.
constexpr const char* kEntries[] = {
    "Aperçu du jeu (Ctrl+J, ou le menu du texte principal) : le texte comme Warcraft III "
    "l'affiche, dans le cadre d'une infobulle à sa largeur (ou sans retour à la ligne), et les "
    "problèmes que le jeu montrerait, par niveau et par champ, à leur place dans le texte et "
    "parmi les lignes du jeu.",
    "Corriger (Ctrl+K dans l'Aperçu du jeu) : corrige une faute dont l'intention est sûre, la "
    "barre perdue d'un code, « |n » tapé pour « |c », l'alpha oublié, « ||r ».",
    "Atelier de dégradés (Ctrl+G, ou le menu du texte principal) : un dégradé de 2 à 16 "
    "couleurs sur une barre à poignées, mélangé canal par canal ou en OKLab, avec des "
    "économies et un budget d'octets ; Ctrl+Z y annule chaque changement, et « Reprendre le "
    "dégradé dans l'atelier » (menu du texte principal) y reprend un dégradé déjà fait.",
    "Chaînes de la carte (Ctrl+O, le menu du texte principal, ou une carte déposée sur la "
    "fenêtre) : les chaînes d'un war3map.wts, d'un dossier de carte ou d'une archive .w3x, "
    "vérifiées chacune selon son champ, remplacées et enregistrées octet pour octet ; "
    "« Remplacer la chaîne » écrit dans la chaîne d'où vient le texte principal, et Ctrl+Z y "
    "annule chaque remplacement.",
    "Retirer les codes de couleur (le menu du texte principal) : le texte, ou sa sélection, "
    "sans ses codes.",
    "Couleur de joueur (le menu du texte principal) : l'une des 24 couleurs de joueur pour la "
    "sélection, ou pour la couleur simple.",
    "Afficher (Entrée) : la page d'aperçu des codes de l'éditeur, sous le texte principal.",
    "Quitter (Ctrl+Q) : ferme la fenêtre.",
    "En ligne de commande : tintomat couleur, degrade, page, verifier, apercu, retirer, "
    "joueurs et chaines ; « tintomat --help » et « man tintomat » les décrivent.",
};

} // namespace

// The widgets are created without a parent; adding them to the layout set on this window makes
// them its children, and Qt deletes them with it.
HelpWindow::HelpWindow(QWidget* mainWindow)
    : ToolWindow(mainWindow, QStringLiteral("aide/geometrie"))
{
    setObjectName(QStringLiteral("AideDeTintomat"));
    setWindowTitle(QStringLiteral("Aide de Tintomat"));
    setAccessibleName(windowTitle());
    search_ = new QLineEdit;
    search_->setObjectName(QStringLiteral("AideRecherche"));
    search_->setPlaceholderText(QStringLiteral("Rechercher un outil"));
    search_->setClearButtonEnabled(true);
    NameForScreenReaders(search_, QStringLiteral("Rechercher dans l'aide"));
    entries_ = new QListWidget;
    entries_->setObjectName(QStringLiteral("AideOutils"));
    entries_->setWordWrap(true);
    for (const char* entry : kEntries) {
        entries_->addItem(QString::fromUtf8(entry));
    }
    NameForScreenReaders(entries_, QStringLiteral("Les outils de Tintomat"));
    // The ampersand makes R the label's shortcut letter, and it moves the focus to the search
    // field only because of the buddy set below.
    auto* label = new QLabel(QStringLiteral("&Rechercher :"));
    label->setBuddy(search_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(search_);
    // The stretch of 1 gives the list the spare height, while the label and the field keep theirs.
    layout->addWidget(entries_, 1);
    connect(search_, &QLineEdit::textChanged, this, &HelpWindow::Search);
    RestoreGeometry({520, 420});
}

HelpWindow::~HelpWindow() = default;

void HelpWindow::Open()
{
    Present();
    search_->setFocus();
}

// An entry stays when it contains each word, in whatever order and case, even inside a longer
// word: "ctrl carte" leaves only the entry on the map's strings. Accents do count, so "degrade"
// finds the command line's entry and not the one on "dégradés".
void HelpWindow::Search(const QString& words)
{
    const QStringList wanted = words.split(u' ', Qt::SkipEmptyParts);
    for (int i = 0; i < entries_->count(); ++i) {
        QListWidgetItem* item = entries_->item(i);
        // With no words, all_of is true for each item, so an empty or blank field shows the whole
        // list.
        const bool found = std::all_of(wanted.begin(), wanted.end(), [item](const QString& word) {
            return item->text().contains(word, Qt::CaseInsensitive);
        });
        // Set for matches too, so that items hidden by an earlier search come back.
        item->setHidden(!found);
    }
}

} // namespace tintomat
