#pragma once

#include "colorcode/color_value.h"
#include "platform/hidden_text_box.h"
#include "platform/html_view.h"
#include "platform/modal_dialogs.h"
#include "platform/swatch.h"
#include "platform/text_box.h"
#include "preview/preview_controls.h"
#include "preview/preview_command.h"

#include <QDialog>
#include <array>
#include <memory>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSlider;

namespace tintomat {

class PercentageBox;
struct InfoMessage;

// The program's one window.
class Form1 : public QDialog, private PreviewControls
{
    Q_OBJECT
public:
    // The dialogs default to Qt's own; a test passes its own answers.
    explicit Form1(std::unique_ptr<ModalDialogs> dialogs = std::make_unique<QtModalDialogs>(),
                   QWidget* parent = nullptr);
    ~Form1() override;

    PreviewCommand& Preview() { return preview_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void SetTabOrder();
    void ConnectHandlers();
    void StartUp();

    // Editing groups
    CodeStyle Style() const;
    void Text1Changed();
    void Text2Changed();
    void Text5Changed();
    void EmptyText1();
    void SelectText1();
    void PickSwatchColor(Swatch* swatch, ColorDialogComponent& dialog);
    void AppendColoredSnippet();
    void AppendGradient();
    // Code style and information
    void SwitchToForumStyle();
    void SwitchToMapEditorStyle();
    void SetMapEditorControlsEnabled(bool enabled);
    void ShowInfo(const InfoMessage& message);

    // PreviewControls
    void SetRenderButtonVisible(bool visible) override;
    bool RenderButtonVisible() const override;
    void SetCancelButtonVisible(bool visible) override;
    QString CounterCaption() const override;
    void SetCounterCaption(const QString& caption) override;
    QString MainText() const override;
    void SetScratchText(QString text) override;
    void Navigate(const QString& address) override;
    void ProcessEvents() override;
    void ShowMessage(const QString& text, const QString& title) override;

    std::unique_ptr<ModalDialogs> dialogs_;
    PreviewCommand preview_{*this};

    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QGroupBox* Frame4 = nullptr;
    QGroupBox* Frame5 = nullptr;
    QGroupBox* Frame6 = nullptr;
    HiddenTextBox* TEMP = nullptr;

    MultiLineTextBox* Text1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command13 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command11 = nullptr;
    QLabel* Label3 = nullptr;
    HtmlView* IE = nullptr;

    TextBox* Text2 = nullptr;
    Swatch* Picture1 = nullptr;
    QLabel* Label1 = nullptr;
    TextBox* Text3 = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* Command6 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command4 = nullptr;

    TextBox* Text5 = nullptr;
    Swatch* Picture2 = nullptr;
    QLabel* Label2 = nullptr;
    Swatch* Picture3 = nullptr;
    TextBox* Text4 = nullptr;
    QPushButton* Command8 = nullptr;
    QPushButton* Command7 = nullptr;
    QPushButton* Command9 = nullptr;
    QPushButton* Command10 = nullptr;

    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;

    QPushButton* Command14 = nullptr;
    QPushButton* Command12 = nullptr;
    QPushButton* Command15 = nullptr;

    std::array<TextBox*, 3> Text6{};
    std::array<QSlider*, 3> Slider1{};
    Swatch* Picture4 = nullptr;

    std::unique_ptr<PercentageBox> percent3_;
    std::unique_ptr<PercentageBox> percent4_;

    ColorDialogComponent CD;
    ColorDialogComponent CD1;
    ColorDialogComponent CD2;
};

} // namespace tintomat
