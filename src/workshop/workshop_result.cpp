/*
 * Keeps the widgets that show what a gradient comes to, and passes on its two buttons' clicks as
 * signals. The constructor makes the preview, the code and the two labels; AddTo makes the buttons
 * and lays everything out; Show and TellTaken then only change contents.
 */
#include "workshop_result.h"

#include "gamepreview/game_text_view.h"
#include "gamerules/game_text.h"
#include "toolwindow/accessible_names.h"
#include "wording/sentences.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tintomat {

// This is no widget and cannot be the parent of these four: they get one through the layout handed
// to AddTo.
WorkshopResult::WorkshopResult(QObject* parent)
    : QObject(parent), preview_(new GameTextView), code_(new QPlainTextEdit), taken_(new QLabel),
      size_(new QLabel)
{
    preview_->setObjectName(QStringLiteral("AtelierApercu"));
    // A snippet is a piece of a text: where its lines break is the whole text's.
    preview_->SetWidth(GameTextView::Width::Unbroken);
    NameForScreenReaders(preview_, QStringLiteral("Le dégradé comme le jeu l'affiche"));
    // The code made, to read and to copy: the window's style switch says which.
    code_->setObjectName(QStringLiteral("AtelierCode"));
    code_->setReadOnly(true);
    // About four lines tall, with 12 pixels to spare; longer code scrolls.
    code_->setMaximumHeight(code_->fontMetrics().lineSpacing() * 4 + 12);
    NameForScreenReaders(code_, QStringLiteral("Code du dégradé"));
    taken_->setObjectName(QStringLiteral("AtelierRepris"));
    taken_->setWordWrap(true);
    // Takes no room until TellTaken shows it.
    taken_->hide();
    size_->setObjectName(QStringLiteral("AtelierTaille"));
}

void WorkshopResult::AddTo(QVBoxLayout& layout)
{
    auto* copy = new QPushButton(QStringLiteral("Copier"));
    copy->setObjectName(QStringLiteral("AtelierCopier"));
    copy->setAccessibleName(QStringLiteral("Copier le code du dégradé"));
    connect(copy, &QPushButton::clicked, this, &WorkshopResult::copyAsked);
    auto* code = new QHBoxLayout;
    code->addWidget(code_, 1);
    code->addWidget(copy, 0, Qt::AlignTop);
    auto* apply = new QPushButton(QStringLiteral("Appliquer"));
    apply->setObjectName(QStringLiteral("AtelierAppliquer"));
    // In a dialog, Enter presses this button.
    apply->setDefault(true);
    connect(apply, &QPushButton::clicked, this, &WorkshopResult::applyAsked);
    layout.addWidget(taken_);
    layout.addWidget(preview_, 1);
    layout.addLayout(code);
    layout.addWidget(size_);
    layout.addWidget(apply, 0, Qt::AlignRight);
}

void WorkshopResult::Show(const std::string& snippet, std::size_t besideBytes, TextKind kind,
                          std::optional<std::size_t> budget)
{
    preview_->SetText(ReadAsTheGame(snippet), kind);
    // Beside 900 bytes, a snippet of 200 makes 1100: with a `budget` of 1023 the size line is told
    // that it does not hold.
    const std::size_t whole = besideBytes + snippet.size();
    // The kind's own limit, apart from the user's `budget`: it is handed to the size line, but
    // only `budget` decides the flag that ends the list.
    const std::optional<std::size_t> limit = ByteBudget(kind);
    size_->setText(QString::fromStdString(GradientSizeLine(
        {snippet.size(), whole,
         limit ? std::optional<std::uint64_t>(*limit) : std::optional<std::uint64_t>(),
         ForTextKind(kind), budget && whole > *budget})));
    // The snippet as it is, where the preview gets it through ReadAsTheGame.
    code_->setPlainText(QString::fromStdString(snippet));
}

void WorkshopResult::TellTaken(const QString& said)
{
    taken_->setText(said);
    taken_->show();
}

} // namespace tintomat
