#pragma once

#include "colorcode/color_value.h"
#include "preview/preview_command.h"
#include "preview/preview_controls.h"

#include <QGroupBox>

class QLabel;
class QPushButton;

namespace tintomat {

class HiddenTextBox;
class HtmlView;
class ModalDialogs;
class MultiLineTextBox;

// "Affichage de la couleur": the main coded text, the commands on it and its preview, with the
// render command that drives them. The render's scratch box belongs here too, though the
// window's design places it outside the group, where it is never seen.
class MainTextGroup : public QGroupBox, private PreviewControls
{
    Q_OBJECT
public:
    MainTextGroup(ModalDialogs& dialogs, QWidget* form);

    PreviewCommand& Preview() { return preview_; }
    MultiLineTextBox* Editor() const { return text_; }
    HtmlView* View() const { return view_; }

    // The style decides whether the render is offered; a switch starts the user over.
    void SwitchStyle(CodeStyle style);

signals:
    // A player color chosen in the main text's menu with nothing selected: the single color's.
    void playerColorChosen(ColorValue color);

public slots:
    void AppendText(const QString& snippet);
    // Selects the bytes [begin, end) of the main text's UTF-8, as it reads with CR LF line
    // ends, and gives the box the focus.
    void SelectBytes(std::size_t begin, std::size_t end);
    // Enter starts a render.
    void MakeRenderDefault();

private:
    // "Retirer les codes de couleur" and "Couleur de joueur" in the main text's menu.
    void AddCodeEntries();
    void StripCodes();
    void ColorWithPlayer(ColorValue color);
    void TextChanged();
    void Empty();
    void SelectAll();
    // The counter is named by the value it shows.
    void NameCounter();

    // PreviewControls
    void SetRenderButtonVisible(bool visible) override;
    bool RenderButtonVisible() const override;
    void SetCancelButtonVisible(bool visible) override;
    QString CounterCaption() const override;
    void SetCounterCaption(const QString& caption) override;
    TakenText TakeMainText() const override;
    void SetScratchText(std::string text) override;
    void Navigate(const QString& address) override;
    void ProcessEvents() override;
    void ShowMessage(const QString& text, const QString& title) override;

    ModalDialogs& dialogs_;
    CodeStyle style_ = CodeStyle::MapEditor;
    MultiLineTextBox* text_;
    QPushButton* renderButton_;
    QPushButton* cancelButton_;
    QPushButton* emptyButton_;
    QPushButton* selectButton_;
    QLabel* counter_;
    HtmlView* view_;
    HiddenTextBox* scratch_;
    PreviewCommand preview_{*this};
};

} // namespace tintomat
