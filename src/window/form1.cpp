#include "form1.h"

#include "percentage_box.h"
#include "window_icon.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>

namespace tintomat {

namespace {

// Places are given in twips, 15 to a pixel at 96 dots per inch; Qt scales pixels on dense screens.
constexpr int Px(int twips)
{
    return twips / 15;
}

void Place(QWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(Px(left), Px(top), Px(width), Px(height));
}

template <typename Widget>
Widget* Make(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    auto* widget = new Widget(parent);
    widget->setObjectName(QString::fromLatin1(name));
    Place(widget, left, top, width, height);
    return widget;
}

QGroupBox* MakeGroup(QWidget* parent, const char* name, const QString& title, int left, int top,
                     int width, int height)
{
    auto* group = Make<QGroupBox>(parent, name, left, top, width, height);
    group->setTitle(title);
    return group;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, int left,
                        int top, int width, int height, const QString& tooltip = {})
{
    auto* button = Make<QPushButton>(parent, name, left, top, width, height);
    button->setText(caption);
    button->setToolTip(tooltip);
    return button;
}

QFont FontOf(double points, bool bold = false)
{
    QFont font(QStringLiteral("Liberation Sans Narrow"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

const QString kTextTooltip = QStringLiteral("Texte colorisé à ajouter au dessus");
const QString kSwatchTooltip = QStringLiteral("Couleur à donner au texte");
const QString kAddTooltip = QStringLiteral("Ajouter le texte à celui du haut");
const QString kEmptyTooltip = QStringLiteral("Vider le texte ci-dessus");

} // namespace

Form1::Form1(std::unique_ptr<ModalDialogs> dialogs, QWidget* parent)
    : QDialog(parent), dialogs_(std::move(dialogs))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Warcraft III Tintomat by Ondrel"));
    setWindowIcon(MakeWindowIcon());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFont(FontOf(8.25));
    setFixedSize(Px(5655), Px(8415));
    setSizeGripEnabled(false);

    BuildControls();
    SetTabOrder();
    ConnectHandlers();
    StartUp();

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
    Command3->setFocus();
}

// The render command deletes its page as it goes, with the window.
Form1::~Form1() = default;

void Form1::BuildControls()
{
    Frame1 =
        MakeGroup(this, "Frame1", QStringLiteral("Affichage de la couleur"), 120, 120, 5415, 4215);
    Frame2 = MakeGroup(this, "Frame2", QStringLiteral("Ajout d'un texte coloré au texte du haut"),
                       120, 4440, 5415, 1095);
    Frame3 = MakeGroup(this, "Frame3", QStringLiteral("Ajout d'un texte dégradé au texte du haut"),
                       120, 5640, 5415, 1095);
    Frame4 =
        MakeGroup(this, "Frame4", QStringLiteral("Choix du type de code"), 120, 6840, 5415, 615);
    Frame5 = MakeGroup(this, "Frame5", QStringLiteral("Aide && créateur"), 120, 7560, 5415, 735);
    Frame6 = MakeGroup(this, "Frame6", QStringLiteral("Trouver une couleur par valeurs RGB"), 6240,
                       240, 4455, 2295);
    TEMP = Make<HiddenTextBox>(this, "TEMP", 6480, 3120, 150, 285);
    TEMP->SetText(QStringLiteral("TEMP"));

    // Frame1: the main coded text and its preview.
    Text1 = Make<MultiLineTextBox>(Frame1, "Text1", 120, 240, 5175, 1575);
    Text1->setToolTip(QStringLiteral("Text qui va être écrit dans l'éditeur"));
    Text1->SetText(QStringLiteral("|cFF00FF00Color|r|nlol\r\n"));
    Command1 =
        MakeButton(Frame1, "Command1", QStringLiteral("&Afficher"), 120, 1920, 1695, 375,
                   QStringLiteral("Afficher le texte formaté sur la case blanche en dessous"));
    Command1->setDefault(true);
    Command13 = MakeButton(Frame1, "Command13", QStringLiteral("Annuler"), 120, 1920, 1695, 375);
    Command13->hide();
    Command3 = MakeButton(Frame1, "Command3", QStringLiteral("&Vider"), 1920, 1920, 1095, 375,
                          QStringLiteral("Vider la case de texte de gauche"));
    Command11 =
        MakeButton(Frame1, "Command11", QStringLiteral("&Selectionner"), 3120, 1920, 1215, 375);
    Label3 = Make<QLabel>(Frame1, "Label3", 4440, 1920, 495, 375);
    Label3->setFont(FontOf(12));
    Label3->setText(QStringLiteral("%"));
    IE = Make<HtmlView>(Frame1, "IE", 120, 2400, 5175, 1695);
    IE->setToolTip(QStringLiteral("Texte qui va être affiché dans le jeu"));

    // Frame2: one text in one color.
    Text2 = Make<TextBox>(Frame2, "Text2", 120, 240, 5175, 285);
    Text2->SetText(QStringLiteral("Texte à coloriser"));
    Text2->setToolTip(kTextTooltip);
    Picture1 = Make<Swatch>(Frame2, "Picture1", 120, 600, 375, 375);
    Picture1->setToolTip(kSwatchTooltip);
    Label1 = Make<QLabel>(Frame2, "Label1", 540, 660, 1095, 255);
    Label1->setText(QStringLiteral("Transparence :"));
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Text3 = Make<TextBox>(Frame2, "Text3", 1680, 600, 420, 375);
    Text3->setMaxLength(3);
    Text3->setFont(FontOf(9.75));
    Text3->SetText(QStringLiteral("100"));
    Command5 = MakeButton(Frame2, "Command5", QStringLiteral("+"), 2085, 600, 375, 195);
    Command6 = MakeButton(Frame2, "Command6", QStringLiteral("_"), 2085, 675, 375, 300);
    Command5->raise(); // "+" lies above "_", which shows only below it
    Command2 = MakeButton(Frame2, "Command2", QStringLiteral("Aj&outer"), 2640, 600, 1455, 375,
                          kAddTooltip);
    Command4 = MakeButton(Frame2, "Command4", QStringLiteral("Vi&der"), 4200, 600, 1095, 375,
                          kEmptyTooltip);

    // Frame3: a gradient.
    Text5 = Make<TextBox>(Frame3, "Text5", 120, 240, 5175, 285);
    Text5->SetText(QStringLiteral("Texte à coloriser"));
    Text5->setToolTip(kTextTooltip);
    Picture2 = Make<Swatch>(Frame3, "Picture2", 120, 600, 375, 375);
    Picture2->setToolTip(kSwatchTooltip);
    Label2 = Make<QLabel>(Frame3, "Label2", 555, 660, 375, 255);
    Label2->setFont(FontOf(8.25, true));
    Label2->setText(QStringLiteral("=>"));
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Picture3 = Make<Swatch>(Frame3, "Picture3", 840, 600, 375, 375);
    Picture3->setToolTip(kSwatchTooltip);
    Text4 = Make<TextBox>(Frame3, "Text4", 1680, 600, 420, 375);
    Text4->setMaxLength(3);
    Text4->setFont(FontOf(9.75));
    Text4->SetText(QStringLiteral("100"));
    Command7 = MakeButton(Frame3, "Command7", QStringLiteral("_"), 2085, 675, 375, 300);
    Command8 = MakeButton(Frame3, "Command8", QStringLiteral("+"), 2085, 600, 375, 195);
    Command9 = MakeButton(Frame3, "Command9", QStringLiteral("Ajo&uter"), 2640, 600, 1455, 375,
                          kAddTooltip);
    Command10 = MakeButton(Frame3, "Command10", QStringLiteral("Vid&er"), 4200, 600, 1095, 375,
                           kEmptyTooltip);

    // Frame4: the code style.
    Option1 = Make<QRadioButton>(Frame4, "Option1", 120, 240, 1935, 255);
    Option1->setText(QStringLiteral("Editeur de carte ( |c |r )"));
    Option1->setChecked(true);
    Option2 = Make<QRadioButton>(Frame4, "Option2", 2400, 240, 2655, 255);
    Option2->setText(QStringLiteral("Forums VB et PHPBB ( [color= ] )"));

    // Frame5: information.
    Command14 = MakeButton(Frame5, "Command14", QStringLiteral("Créateur"), 120, 240, 1575, 375);
    Command12 = MakeButton(Frame5, "Command12", QStringLiteral("Dégradé"), 1920, 240, 1575, 375);
    Command15 =
        MakeButton(Frame5, "Command15", QStringLiteral("Remerciements"), 3720, 240, 1575, 375);

    // Frame6 lies beyond the right edge of the window: it is never seen.
    for (int i = 0; i < 3; ++i) {
        const int top = 240 + 480 * i;
        Text6[i] = Make<TextBox>(Frame6, "Text6", 120, top, 495, 405);
        Text6[i]->setObjectName(QStringLiteral("Text6_%1").arg(i));
        Text6[i]->setFont(FontOf(12));
        Text6[i]->SetText(QStringLiteral("5"));
        Slider1[i] = Make<QSlider>(Frame6, "Slider1", 720, top, 3615, 495);
        Slider1[i]->setObjectName(QStringLiteral("Slider1_%1").arg(i));
        Slider1[i]->setOrientation(Qt::Horizontal);
        Slider1[i]->setRange(0, 255);
        Slider1[i]->setFocusPolicy(Qt::StrongFocus);
    }
    Picture4 = Make<Swatch>(Frame6, "Picture4", 120, 1680, 4215, 495);
    Picture4->SetBackColor(FromQColor(palette().color(QPalette::Window)));
}

void Form1::SetTabOrder()
{
    QWidget* const stops[] = {
        Command3,  IE,         Command1,   Text1,      Command4,  Command2, Picture1,
        Text2,     Text3,      Command5,   Command6,   Command7,  Command8, Text4,
        Text5,     Picture2,   Command9,   Command10,  Picture3,  Option1,  Option2,
        Command11, Command13,  Command12,  Command14,  Command15, Text6[1], Text6[0],
        Text6[2],  Slider1[0], Slider1[1], Slider1[2], Picture4,
    };
    for (std::size_t i = 1; i < std::size(stops); ++i) {
        setTabOrder(stops[i - 1], stops[i]);
    }
}

void Form1::StartUp()
{
    preview_.StartUp();
    Picture1->SetBackColor(0x00C00000);
    Picture2->SetBackColor(0x00FFFF00);
    Picture3->SetBackColor(0x000000C0);
    CD.SetColor(0x00C00000);
    CD1.SetColor(0x00FFFF00);
    CD2.SetColor(0x000000C0);
}

void Form1::keyPressEvent(QKeyEvent* event)
{
    // Escape does not close this window: only its close button, the system menu or Alt+F4 do.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void Form1::closeEvent(QCloseEvent* event)
{
    preview_.WindowClosing();
    event->accept();
}

void Form1::SetRenderButtonVisible(bool visible)
{
    Command1->setVisible(visible);
}

bool Form1::RenderButtonVisible() const
{
    return !Command1->isHidden();
}

void Form1::SetCancelButtonVisible(bool visible)
{
    Command13->setVisible(visible);
}

QString Form1::CounterCaption() const
{
    return Label3->text();
}

void Form1::SetCounterCaption(const QString& caption)
{
    Label3->setText(caption);
}

QString Form1::MainText() const
{
    return Text1->Text();
}

void Form1::SetScratchText(QString text)
{
    TEMP->SetText(std::move(text));
}

void Form1::Navigate(const QString& address)
{
    IE->Navigate(address);
}

void Form1::ProcessEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void Form1::ShowMessage(const QString& text, const QString& title)
{
    dialogs_->ShowMessage(this, text, title);
}

} // namespace tintomat
