/*
 * Wires the window's controls to their actions and keeps the buttons in step with the text and the
 * chosen code style. ConnectHandlers sets up the routes: change events of the text boxes lead to
 * the enabling methods, button clicks lead to the append, clear and preview actions, and the two
 * radio buttons lead to the style switches. The appends read colors, text, style and alpha from
 * the controls at the moment of the click, so no second copy of them is kept here. A style switch
 * sets the controls first, then empties the main text and preview.
 */
#include "colorcode/colored_snippet.h"
#include "colorcode/gradient_text.h"
#include "colorcode/hex_text.h"
#include "form1.h"
#include "info_messages.h"
#include "percentage_box.h"

#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

namespace tintomat {

namespace {

// Alpha digits for the text of a percentage box as an append reads it.
std::string AlphaOf(const TextBox* box)
{
    // A text that yields no alpha digits falls back to "FF", so the builders are handed digits in
    // either case.
    return PercentToAlphaHex(PercentForAppend(box->Text()).toStdString()).value_or("FF");
}

} // namespace

void Form1::ConnectHandlers()
{
    connect(Command1, &QPushButton::clicked, this, [this] { preview_.PreviewRun(); });
    connect(Command13, &QPushButton::clicked, this, [this] { preview_.CancelClicked(); });

    // Frame1
    Text1->events.changed = [this] { Text1Changed(); };
    // The default button follows the focus, so Enter in this box starts the preview, while in
    // Text2 it appends the snippet and in Text5 the gradient.
    Text1->events.gotFocus = [this] { Command1->setDefault(true); };
    connect(Command3, &QPushButton::clicked, this, [this] { EmptyText1(); });
    connect(Command11, &QPushButton::clicked, this, [this] { SelectText1(); });

    // Frame2
    Picture1->clicked = [this] {
        // The swatch must have its new color before the next line reads it back as a decimal
        // number for Text2.
        PickSwatchColor(Picture1, CD);
        Text2->ReplaceText(QString::number(Picture1->BackColor()));
    };
    Picture1->gotFocus = [this] { Command1->setDefault(true); };
    Text2->events.changed = [this] { Text2Changed(); };
    Text2->events.gotFocus = [this] { Command2->setDefault(true); };
    connect(Command4, &QPushButton::clicked, this, [this] { Text2->ReplaceText(QString()); });
    connect(Command2, &QPushButton::clicked, this, [this] { AppendColoredSnippet(); });
    // The second argument steps up and the third steps down: here Command5 raises and Command6
    // lowers, whereas for Text4 below Command8 raises and Command7 lowers.
    percent3_ = std::make_unique<PercentageBox>(Text3, Command5, Command6);

    // Frame3
    Picture2->clicked = [this] { PickSwatchColor(Picture2, CD1); };
    Picture3->clicked = [this] { PickSwatchColor(Picture3, CD2); };
    Text5->events.changed = [this] { Text5Changed(); };
    Text5->events.gotFocus = [this] { Command9->setDefault(true); };
    connect(Command10, &QPushButton::clicked, this, [this] { Text5->ReplaceText(QString()); });
    connect(Command9, &QPushButton::clicked, this, [this] { AppendGradient(); });
    percent4_ = std::make_unique<PercentageBox>(Text4, Command8, Command7);

    // Frame4: only a change of selection switches; a click on the selected option does nothing.
    connect(Option1, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked) {
            SwitchToMapEditorStyle();
        }
    });
    connect(Option2, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked) {
            SwitchToForumStyle();
        }
    });

    // Frame5
    connect(Command14, &QPushButton::clicked, this, [this] { ShowInfo(AuthorMessage()); });
    connect(Command12, &QPushButton::clicked, this, [this] { ShowInfo(GradientMessage()); });
    connect(Command15, &QPushButton::clicked, this, [this] { ShowInfo(ThanksMessage()); });

    // Frame6
    for (std::size_t i = 0; i < Slider1.size(); ++i) {
        // The index is captured by value because the loop variable is gone by the time a slider
        // moves; each slider writes to the number box of the same index.
        connect(Slider1[i], &QSlider::valueChanged, this,
                [this, i](int value) { Text6[i]->SetText(QString::number(value)); });
    }
}

void Form1::ShowInfo(const InfoMessage& message)
{
    dialogs_->ShowMessage(this, message.text, message.title);
}

CodeStyle Form1::Style() const
{
    return Option1->isChecked() ? CodeStyle::MapEditor : CodeStyle::Forum;
}

// Command1 is left alone in forum style, where SetMapEditorControlsEnabled has turned it off;
// typing there enables only Command3 and Command11.
void Form1::Text1Changed()
{
    const bool filled = !Text1->IsEmpty();
    if (Style() == CodeStyle::MapEditor) {
        Command1->setEnabled(filled);
    }
    Command3->setEnabled(filled);
    Command11->setEnabled(filled);
}

void Form1::Text2Changed()
{
    const bool filled = !Text2->Text().isEmpty();
    Command2->setEnabled(filled);
    Command4->setEnabled(filled);
}

void Form1::Text5Changed()
{
    const bool filled = !Text5->Text().isEmpty();
    Command9->setEnabled(filled);
    Command10->setEnabled(filled);
}

void Form1::EmptyText1()
{
    Text1->ClearText();
    preview_.ClearPreview();
}

void Form1::SelectText1()
{
    // Focus moves to the text so that the next key, such as a copy shortcut, acts on the selection
    // and not on the button.
    Text1->setFocus(Qt::OtherFocusReason);
    Text1->selectAll();
}

void Form1::PickSwatchColor(Swatch* swatch, ColorDialogComponent& dialog)
{
    dialog.ShowColor(*dialogs_, this);
    swatch->SetBackColor(dialog.Color());
}

void Form1::AppendColoredSnippet()
{
    const ColorValue color = Picture1->BackColor();
    const std::string alpha = AlphaOf(Text3);
    Text1->AppendText(QString::fromStdString(
        BuildColoredSnippet(color, Text2->Text().toStdString(), Style(), alpha)));
}

void Form1::AppendGradient()
{
    const std::string alpha = AlphaOf(Text4);
    const CodeStyle style = Style();
    Text1->AppendText(QString::fromStdString(BuildGradientText(
        Picture2->BackColor(), Picture3->BackColor(), Text5->Text().toStdString(), style, alpha)));
}

void Form1::SetMapEditorControlsEnabled(bool enabled)
{
    Command1->setEnabled(enabled);
    for (QPushButton* step : {Command5, Command6, Command7, Command8}) {
        step->setEnabled(enabled);
    }
    Text3->setEnabled(enabled);
    Text4->setEnabled(enabled);
}

void Form1::SwitchToForumStyle()
{
    SetMapEditorControlsEnabled(false);
    Text1->ClearText();
    // Style() already answers Forum here, since a radio button emits toggled after its state has
    // changed, so this call cannot turn Command1 back on.
    Text1Changed();
    preview_.ClearPreview();
    // Comes last, so the window is already in its new state when the message appears.
    ShowInfo(ForumStyleMessage());
}

void Form1::SwitchToMapEditorStyle()
{
    // Turns Command1 on along with the others; Text1Changed then turns it off again because the
    // text has just been emptied.
    SetMapEditorControlsEnabled(true);
    Text1->ClearText();
    // Also when the box was empty already: the render button follows the text.
    Text1Changed();
    preview_.ClearPreview();
}

} // namespace tintomat
