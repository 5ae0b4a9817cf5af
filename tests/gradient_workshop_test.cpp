// "Atelier de dégradés" driven as a user drives it: opened by Ctrl+G and by the menus of the
// main text and of the gradient's text, a stop added, OKLab chosen, a saving, "Appliquer" on
// the end of the main text or on a selection of it, and Ctrl+Z.
#include "colorcode/built_in_gradients.h"
#include "colorcode/gradient_text.h"
#include "colorcode/hex_text.h"
#include "gamepreview/game_preview_window.h"
#include "presets/preset_file.h"
#include "window_fixture.h"
#include "workshop/gradient_bar.h"
#include "workshop/gradient_workshop.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPlainTextEdit>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextCursor>
#include <sys/stat.h>

using namespace tintomat;

namespace {

// Runs the gradient writer directly, so a test can compare the workshop's snippet with text made
// without its controls. The writer hands its output over in pieces, and the lambda appends each
// one to the string returned. Style and "FF" prefix are fixed to those the opening test expects of
// the workshop, giving codes such as "|cFFFF2000a|r".
std::string Written(const GradientStyle& gradient, const std::string& text)
{
    std::string out;
    WriteGradientText(gradient, text, CodeStyle::MapEditor, "FF",
                      [&out](std::string_view piece) { out.append(piece); });
    return out;
}

// A button pressed from the keyboard, as one reached by Tab is.
// A tool window made the active one, as a click on it makes it: its shortcuts then work.
void Activate(QWidget* window)
{
    // activateWindow() only asks the window system, which may answer later or not at all, so Qt is
    // also told directly; the wait then covers a late answer. Key presses meant for the workshop's
    // shortcuts come after this.
    window->activateWindow();
    QApplication::setActiveWindow(window);
    QTRY_COMPARE(QApplication::activeWindow(), window);
}

// Space toggles a checkbox, so a second Press on the same one unticks it;
// changesAreUndoneAndTheGradientIsKept relies on that to get back to its last step.
void Press(QAbstractButton* button)
{
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Space);
}

} // namespace

// A plain global because a Qt message handler is a bare function pointer and can carry no state.
// It is set to zero before the handler is installed.
int madeAgain = 0;

// Stands in for Qt's message handler in eachChangeMakesTheGradientOnce. A message counts by its
// category alone, whatever its text, and those of other categories are dropped while it is
// installed.
void CountMadeAgain(QtMsgType, const QMessageLogContext& context, const QString&)
{
    if (QLatin1String(context.category) == QLatin1String("tintomat.workshop")) {
        ++madeAgain;
    }
}

class GradientWorkshopTest : public QObject, private WindowFixture
{
    Q_OBJECT
private slots:
    // The settings are emptied before the window opens, so each test starts from the workshop's
    // own defaults. A test that calls Open() again skips this clearing, and that is how it plays a
    // second run of the program with what the first one kept.
    void init()
    {
        // Presets and colors kept by a test before are not this one's.
        QSettings(QStringLiteral("tintomat"), QStringLiteral("tintomat"))
            .remove(QStringLiteral("atelierDeDegrades"));
        QVERIFY(Open());
    }
    void cleanup() { Close(); }

    // A row holds either "shortcut" or the object name of the box whose context menu is used; the
    // test tells them apart by this string, and takes any unknown one for "Text5".
    void opensFromTheShortcutAndBothMenus_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("Ctrl+G") << "shortcut";
        QTest::newRow("main text's menu") << "Text1";
        QTest::newRow("gradient text's menu") << "Text5";
    }
    void opensFromTheShortcutAndBothMenus()
    {
        QFETCH(QString, way);
        // The workshop is there as soon as the window is, only hidden, so its pointer can be taken
        // before anything has opened it.
        GradientWorkshop* workshop = window->Workshop();
        QVERIFY(!workshop->isVisible());
        if (way == QLatin1String("shortcut")) {
            // The key goes to a button and not to a text box, which shows that the shortcut works
            // wherever the focus is in the main window.
            QTest::keyClick(Button("Command3"), Qt::Key_G, Qt::ControlModifier);
        } else if (way == QLatin1String("Text1")) {
            ChooseFromContextMenu(Find<MultiLineTextBox>("Text1")->viewport(),
                                  QStringLiteral("Atelier de dégradés…"));
        } else {
            ChooseFromContextMenu(Find<TextBox>("Text5"), QStringLiteral("Atelier de dégradés…"));
        }
        QTRY_VERIFY(workshop->isVisible());
        QCOMPARE(workshop->windowTitle(), QStringLiteral("Atelier de dégradés"));
        // Each control says what it is to a screen reader.
        const std::pair<const char*, const char*> names[] = {
            {"AtelierTexte", "Texte du dégradé"},
            {"AtelierMelange", "Mélange des couleurs"},
            {"AtelierLettres", "Lettres par couleur"},
            {"AtelierBudgetOctets", "Octets permis pour le texte principal"},
            {"AtelierApercu", "Le dégradé comme le jeu l'affiche"},
            {"AtelierPrereglages", "Préréglages de couleurs"},
            {"AtelierNomPrereglage", "Nom du préréglage à enregistrer"},
        };
        // The controls are found by object name, so renaming one in the workshop breaks these
        // tests even when nothing changes on screen. The names are UTF-8 literals with accents,
        // hence fromUtf8.
        for (const auto& [control, name] : names) {
            QCOMPARE(workshop->findChild<QWidget*>(control)->accessibleName(),
                     QString::fromUtf8(name));
        }
        QCOMPARE(workshop->findChild<QWidget*>("AtelierPlace1")->accessibleName(),
                 QStringLiteral("Place de la couleur 1"));
        QCOMPARE(workshop->findChild<QWidget*>("AtelierCouleur2")->accessibleName(),
                 QStringLiteral("Couleur 2 du dégradé"));
        QVERIFY(workshop->findChild<QWidget*>("AtelierCouleur2")
                    ->accessibleDescription()
                    .endsWith(QStringLiteral("Choisir la couleur")));
        // The gradient's text and colors to start with, written as "Ajo&uter" writes them.
        QCOMPARE(workshop->findChild<QLineEdit*>("AtelierTexte")->text(),
                 QStringLiteral("Texte à coloriser"));
        // A ColorValue keeps red in its lowest byte: 0x00FFFF00 is what RGB hex writes as 00FFFF,
        // and 0xC0 is C00000. These two stops are the workshop's defaults once the settings are
        // empty.
        QCOMPARE(workshop->Snippet(), BuildGradientText(0x00FFFF00, 0xC0, "Texte à coloriser",
                                                        CodeStyle::MapEditor, "FF"));
        QTest::keyClick(workshop, Qt::Key_Escape);
        QVERIFY(!workshop->isVisible());
    }

    // Drives each control as a user would, then compares the snippet with the same style written
    // by Written(), so a control wired to the wrong option shows up as different text.
    void stopsMixingAndSavingsMakeTheAppendedGradient()
    {
        QTest::keyClick(Button("Command3"), Qt::Key_G, Qt::ControlModifier);
        GradientWorkshop* workshop = window->Workshop();
        QTRY_VERIFY(workshop->isVisible());
        auto* text = workshop->findChild<QLineEdit*>("AtelierTexte");
        // Typed keys replace the selection; without selecting first, they would be mixed into the
        // starting text.
        text->selectAll();
        QTest::keyClicks(text, QStringLiteral("abcde"));
        // A third color, the last one's again (the last chosen on the bar), then OKLab by the
        // keyboard, reaching the end.
        GradientBar* bar = workshop->Bar();
        // Handles and ChosenStop() count from 0 while the rows' object names count from 1, so
        // handle 1 is row 2. The last stop is chosen because a new one goes in after the chosen
        // stop and repeats its color.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->HandleCenter(1));
        QCOMPARE(workshop->ChosenStop(), 1);
        QTest::mouseClick(workshop->findChild<QPushButton*>("AtelierAjouterCouleur"),
                          Qt::LeftButton);
        QCOMPARE(workshop->ChosenStop(), 2);
        // The new row's widgets are waited for, while the chosen stop just above is expected to be
        // right as soon as the click returns.
        QTRY_VERIFY(workshop->findChild<QWidget*>("AtelierCouleur3"));
        auto* space = workshop->findChild<QComboBox*>("AtelierMelange");
        space->setFocus();
        QTest::keyClick(space, Qt::Key_Down);
        QCOMPARE(space->currentIndex(), 1);
        Press(workshop->findChild<QCheckBox*>("AtelierAtteindreFin"));
        Press(workshop->findChild<QCheckBox*>("AtelierSansFermeture"));
        // The third stop repeats 0xC0, the color of the stop that was chosen when it was added. No
        // stop has a place of its own, so they are spread along the text. OKLab, reaching the end
        // and the one saving ticked are the other differences from the defaults.
        const GradientStyle expected{
            {{0x00FFFF00, std::nullopt}, {0xC0, std::nullopt}, {0xC0, std::nullopt}},
            MixSpace::Oklab,
            true,
            {true, false, 1}};
        // Compared as QString so that a mismatch prints both texts.
        QCOMPARE(QString::fromStdString(workshop->Snippet()),
                 QString::fromStdString(Written(expected, "abcde")));
        QVERIFY(
            workshop->findChild<QLabel*>("AtelierTaille")
                ->text()
                .startsWith(QStringLiteral("Dégradé : %1 octets").arg(workshop->Snippet().size())));

        // Taken just before applying: with nothing selected, the snippet has to land after this
        // text and leave it unchanged.
        const QString before = Text("Text1");
        QTest::mouseClick(workshop->findChild<QPushButton*>("AtelierAppliquer"), Qt::LeftButton);
        QCOMPARE(Text("Text1"), before + QString::fromStdString(Written(expected, "abcde")));
        auto* text1 = Find<MultiLineTextBox>("Text1");
        // One Ctrl+Z has to take back the whole insertion, so applying must be a single step in
        // the main text's own undo.
        QTest::keyClick(text1, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Text("Text1"), before);
    }

    // Follows one gradient through a preset, the quick actions and a player's color, reading the
    // colors back from the rows after each. The steps build on one another, so their order
    // matters.
    void presetsQuickActionsAndThePlayersPalette()
    {
        QTest::keyClick(Button("Command3"), Qt::Key_G, Qt::ControlModifier);
        GradientWorkshop* workshop = window->Workshop();
        QTRY_VERIFY(workshop->isVisible());
        auto* text = workshop->findChild<QLineEdit*>("AtelierTexte");
        text->setText(QStringLiteral("abc"));
        Press(workshop->findChild<QCheckBox*>("AtelierAtteindreFin"));
        // Reads the rows from "AtelierCouleur1" up and stops at the first number without a swatch,
        // so the rows must be numbered without a gap. The list is read afresh at each call, which
        // lets QTRY_COMPARE poll it while rows are being made or removed.
        const auto colors = [workshop] {
            QStringList found;
            for (int i = 1; auto* swatch = workshop->findChild<Swatch*>(
                                QStringLiteral("AtelierCouleur%1").arg(i));
                 ++i) {
                found << QString::fromStdString(ColorToRgbHex(swatch->BackColor()));
            }
            return found;
        };
        // "Feu" from the presets, by the keyboard.
        auto* presets = workshop->findChild<QComboBox*>("AtelierPrereglages");
        presets->setFocus();
        presets->showPopup();
        // The popup starts on entry 0, which is not a preset, so one Down reaches "Feu" at index
        // 1.
        QTest::keyClick(presets->view(), Qt::Key_Down);
        QTest::keyClick(presets->view(), Qt::Key_Return);
        QTRY_COMPARE(colors(), (QStringList{"FF2000", "FF8000", "FFE040"}));
        // Three letters on three spread stops, with the end reached, fall exactly on the stops at
        // 0, 50 and 100 %. Each letter therefore has a preset color unmixed: a FF2000, b FF8000, c
        // FFE040.
        QCOMPARE(workshop->Snippet(), "|cFFFF2000a|r|cFFFF8000b|r|cFFFFE040c|r");
        QTest::mouseClick(workshop->findChild<QPushButton*>("AtelierInverser"), Qt::LeftButton);
        QTRY_COMPARE(colors(), (QStringList{"FFE040", "FF8000", "FF2000"}));
        // A player's color is given to the chosen stop.
        QTest::mouseClick(workshop->findChild<Swatch*>("AtelierJoueur1"), Qt::LeftButton);
        QTRY_COMPARE(colors(), (QStringList{"FF0303", "FF8000", "FF2000"}));
        QTest::mouseClick(workshop->findChild<QPushButton*>("AtelierArcEnCiel"), Qt::LeftButton);
        QTRY_COMPARE(colors(), (QStringList{"FF0000", "FF8000", "FFFF00", "00FF00", "00FFFF",
                                            "0000FF", "8000FF"}));
        // Two reversals give the same order back; the count shows that no stop is lost or doubled
        // on the way.
        QTest::mouseClick(workshop->findChild<QPushButton*>("AtelierInverser"), Qt::LeftButton);
        QTest::mouseClick(workshop->findChild<QPushButton*>("AtelierInverser"), Qt::LeftButton);
        QTRY_COMPARE(colors().size(), 7);
        // Puts FF0303, which the rainbow does not have, into the list, so the colors drawn at
        // random can be told from those before. The last check fails only if FF0303 and 8000FF are
        // both still there.
        QTest::mouseClick(workshop->findChild<Swatch*>("AtelierJoueur1"), Qt::LeftButton);
        QTest::mouseClick(workshop->findChild<QPushButton*>("AtelierAuHasard"), Qt::LeftButton);
        QTRY_COMPARE(colors().size(), 7);
        QVERIFY(!colors().contains(QStringLiteral("FF0303")) || !colors().contains("8000FF"));

        // The forum's style: its tags, and no savings to offer.
        Click("Option2");
        QVERIFY(!workshop->findChild<QCheckBox*>("AtelierSansFermeture")->isEnabled());
        // rfind with position 0 can match only at the very start, so this is a "starts with" test.
        QVERIFY(workshop->Snippet().rfind("[Color=#", 0) == 0);
    }

    void presetsReadBackFromTheirJson_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("valid");
        QTest::newRow("two colors, spread")
            << QByteArray(R"({"nom":"a","couleurs":[{"couleur":"FF0000","place":null},)"
                          R"({"couleur":"00ff00"}]})")
            << true;
        QTest::newRow("not JSON") << QByteArray("feu") << false;
        QTest::newRow("one color")
            << QByteArray(R"({"nom":"a","couleurs":[{"couleur":"FF0000"}]})") << false;
        QTest::newRow("not a color")
            << QByteArray(R"({"nom":"a","couleurs":[{"couleur":"rouge"},{"couleur":"00FF00"}]})")
            << false;
        QTest::newRow("a place beyond 100")
            << QByteArray(R"({"nom":"a","couleurs":[{"couleur":"FF0000","place":150},)"
                          R"({"couleur":"00FF00"}]})")
            << false;
        QTest::newRow("an unknown mixing")
            << QByteArray(R"({"nom":"a","espace":"cmjn","couleurs":[{"couleur":"FF0000"},)"
                          R"({"couleur":"00FF00"}]})")
            << false;
        QTest::newRow("no name")
            << QByteArray(R"({"couleurs":[{"couleur":"FF0000"},{"couleur":"00FF00"}]})") << false;
    }
    void presetsReadBackFromTheirJson()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, valid);
        const std::optional<NamedGradient> preset =
            ReadPreset(std::string_view(json.constData(), static_cast<std::size_t>(json.size())));
        QCOMPARE(preset.has_value(), valid);
        if (!preset) {
            return;
        }
        // And what a preset writes reads back as itself.
        NamedGradient placed = *preset;
        placed.gradient.stops[0].position = 25.0;
        placed.gradient.space = MixSpace::Oklab;
        placed.gradient.reachEnd = true;
        const std::optional<NamedGradient> again = ReadPreset(WritePreset(placed));
        QVERIFY(again);
        QCOMPARE(again->name, placed.name);
        QCOMPARE(again->gradient.stops.size(), 2U);
        QCOMPARE(again->gradient.stops[0].color, 0xFF);
        QCOMPARE(again->gradient.stops[0].position, std::optional<double>(25.0));
        QCOMPARE(again->gradient.stops[1].color, 0xFF00);
        QVERIFY(!again->gradient.stops[1].position);
        QVERIFY(again->gradient.space == MixSpace::Oklab && again->gradient.reachEnd);
    }

    void presetsAreKeptExportedAndImported()
    {
        QTemporaryDir folder;
        const QString exported = folder.filePath(QStringLiteral("mon-feu.json"));
        QTest::keyClick(Button("Command3"), Qt::Key_G, Qt::ControlModifier);
        GradientWorkshop* workshop = window->Workshop();
        QTRY_VERIFY(workshop->isVisible());
        workshop->findChild<QLineEdit*>("AtelierTexte")->setText(QStringLiteral("abc"));
        Press(workshop->findChild<QCheckBox*>("AtelierAtteindreFin"));
        const std::string twoStops = workshop->Snippet();
        // A third color after the last, moved up, kept under a name and exported.
        QTest::mouseClick(workshop->Bar(), Qt::LeftButton, {}, workshop->Bar()->HandleCenter(1));
        QTest::mouseClick(workshop->findChild<QPushButton*>("AtelierAjouterCouleur"),
                          Qt::LeftButton);
        Press(workshop->findChild<Swatch*>("AtelierCouleur3"));
        auto* live = workshop->findChild<QColorDialog*>("AtelierNuancier");
        QTRY_VERIFY(live && live->isVisible());
        live->setCurrentColor(QColor(0, 255, 0));
        live->accept();
        QTest::mouseClick(workshop->findChild<QPushButton*>("AtelierMonter3"), Qt::LeftButton);
        QTRY_COMPARE(workshop->findChild<Swatch*>("AtelierCouleur2")->BackColor(), 0x00FF00);
        const std::string threeStops = workshop->Snippet();
        QVERIFY(threeStops != twoStops);
        auto* name = workshop->findChild<QLineEdit*>("AtelierNomPrereglage");
        name->setText(QStringLiteral("Mon feu"));
        QTest::mouseClick(workshop->findChild<QPushButton*>("AtelierEnregistrer"), Qt::LeftButton);
        dialogs->files.push_back(exported);
        QTest::mouseClick(workshop->findChild<QPushButton*>("AtelierExporter"), Qt::LeftButton);
        QVERIFY(ReadPreset([&] {
            QFile file(exported);
            return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
        }()));
        // The color picked is among the recent ones, and adds a stop with a click.
        auto* recent = workshop->findChild<Swatch*>("AtelierRecente1");
        QVERIFY(!recent->isHidden());
        QCOMPARE(recent->BackColor(), 0x00FF00);

        // Another run: the preset is still there, and chosen, gives the same gradient.
        QVERIFY(Open());
        QTest::keyClick(Button("Command3"), Qt::Key_G, Qt::ControlModifier);
        workshop = window->Workshop();
        QTRY_VERIFY(workshop->isVisible());
        workshop->findChild<QLineEdit*>("AtelierTexte")->setText(QStringLiteral("abc"));
        auto* presets = workshop->findChild<QComboBox*>("AtelierPrereglages");
        QCOMPARE(presets->itemText(presets->count() - 1), QStringLiteral("Mon feu"));
        presets->setFocus();
        presets->showPopup();
        for (int i = 0; i < presets->count() - 1; ++i) {
            QTest::keyClick(presets->view(), Qt::Key_Down);
        }
        QTest::keyClick(presets->view(), Qt::Key_Return);
        QTRY_COMPARE(workshop->Snippet(), threeStops);

        // Imported from the file, over other colors: the same again; a file of anything
        // else is told.
        QTest::mouseClick(workshop->findChild<QPushButton*>("AtelierInverser"), Qt::LeftButton);
        QTRY_VERIFY(workshop->Snippet() != threeStops);
        dialogs->files.push_back(exported);
        QTest::mouseClick(workshop->findChild<QPushButton*>("AtelierImporter"), Qt::LeftButton);
        QTRY_COMPARE(workshop->Snippet(), threeStops);
        const QString other = folder.filePath(QStringLiteral("autre.json"));
        QFile file(other);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[1, 2, 3]");
        file.close();
        dialogs->files.push_back(other);
        QTest::mouseClick(workshop->findChild<QPushButton*>("AtelierImporter"), Qt::LeftButton);
        QCOMPARE(dialogs->messages.size(), 1);
        QVERIFY(dialogs->messages[0].contains(QStringLiteral("n'est pas un préréglage")));

        // What never ends, what never comes and what is too long are refused at once, unread.
        const QString endless = folder.filePath(QStringLiteral("zero.json"));
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), endless));
        const QString pipe = folder.filePath(QStringLiteral("tube.json"));
        QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        const QString large = folder.filePath(QStringLiteral("grand.json"));
        QFile big(large);
        QVERIFY(big.open(QIODevice::WriteOnly));
        big.write(QByteArray((64 << 10) + 1, ' '));
        big.close();
        const struct
        {
            QString path;
            const char* reason;
        } refused[] = {{endless, "pas un fichier ordinaire"},
                       {pipe, "pas un fichier ordinaire"},
                       {large, "dépasse 64 Kio"}};
        for (const auto& [path, reason] : refused) {
            dialogs->files.push_back(path);
            QTest::mouseClick(workshop->findChild<QPushButton*>("AtelierImporter"), Qt::LeftButton);
            QVERIFY2(dialogs->messages.last().contains(QString::fromUtf8(reason)),
                     qPrintable(dialogs->messages.last()));
        }
        QCOMPARE(dialogs->messages.size(), 4);
        QCOMPARE(workshop->Snippet(), threeStops);
    }

    // The selection takes in the codes around the word: its text fills the workshop without them,
    // and applying puts new codes in place of the old ones instead of nesting them.
    void appliedOnASelectionItReplacesIt()
    {
        auto* text1 = Find<MultiLineTextBox>("Text1");
        text1->SetText(QStringLiteral("Le |cFFFF0000feu|r brûle"));
        QTextCursor selection = text1->textCursor();
        // The first call sets both ends at 3, after "Le "; the second moves only the far end. The
        // selected text has 15 characters, 10 for "|cFFFF0000", 3 for "feu" and 2 for "|r", hence
        // 18.
        selection.setPosition(3);
        selection.setPosition(18, QTextCursor::KeepAnchor); // "|cFFFF0000feu|r"
        text1->setTextCursor(selection);
        QTest::keyClick(text1, Qt::Key_G, Qt::ControlModifier);
        GradientWorkshop* workshop = window->Workshop();
        QTRY_VERIFY(workshop->isVisible());
        QCOMPARE(workshop->findChild<QLineEdit*>("AtelierTexte")->text(), QStringLiteral("feu"));
        // Kept before applying, so the main text is compared with what the workshop showed when
        // the button was pressed.
        const QString snippet = QString::fromStdString(workshop->Snippet());
        QTest::mouseClick(workshop->findChild<QPushButton*>("AtelierAppliquer"), Qt::LeftButton);
        QCOMPARE(Text("Text1"), QStringLiteral("Le ") + snippet + QStringLiteral(" brûle"));
        // Taking the old word out and putting the gradient in have to be one undo step, or this
        // single Ctrl+Z would stop halfway.
        QTest::keyClick(text1, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Text("Text1"), QStringLiteral("Le |cFFFF0000feu|r brûle"));
    }

    // Each change makes the gradient once, however many controls it sets: opening, a preset, a
    // quick action. The rainbow is found by its name, wherever it stands among the presets.
    void eachChangeMakesTheGradientOnce()
    {
        // Debug messages reach the handler only if their category lets them through, so the rule
        // comes before the first key press.
        QLoggingCategory::setFilterRules(QStringLiteral("tintomat.workshop.debug=true"));
        madeAgain = 0;
        const QtMessageHandler previous = qInstallMessageHandler(CountMadeAgain);
        QTest::keyClick(Find<QPushButton>("Command3"), Qt::Key_G, Qt::ControlModifier);
        GradientWorkshop* workshop = window->Workshop();
        QTRY_VERIFY(workshop->isVisible());
        // The counter is never reset between the actions; each count is what was added since the
        // one before. A total of 3 gives 1, then 2 - 1 = 1, then 3 - 1 - 1 = 1.
        const int opened = madeAgain;
        QTest::mouseClick(workshop->findChild<QPushButton*>("AtelierInverser"), Qt::LeftButton);
        const int flipped = madeAgain - opened;
        QTest::mouseClick(workshop->findChild<QPushButton*>("AtelierArcEnCiel"), Qt::LeftButton);
        const int rainbow = madeAgain - opened - flipped;
        // Handler and rules are put back before the comparisons, because a failing QCOMPARE leaves
        // the test at once and would skip whatever follows.
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules(QString());
        QCOMPARE(opened, 1);
        QCOMPARE(flipped, 1);
        QCOMPARE(rainbow, 1);
        // Row 7 is colors[6], rows counting from 1. The seventh color shows that the rainbow
        // itself was applied and not some other preset.
        QCOMPARE(workshop->findChild<Swatch*>("AtelierCouleur7")->BackColor(),
                 RainbowPreset().colors[6]);
    }

    // "Retirer" takes its stop out, down to two; the row that becomes first cannot go up.
    void aStopIsRemovedByItsButton()
    {
        QTest::keyClick(Find<QPushButton>("Command3"), Qt::Key_G, Qt::ControlModifier);
        GradientWorkshop* workshop = window->Workshop();
        QTRY_VERIFY(workshop->isVisible());
        QTest::mouseClick(workshop->findChild<QPushButton*>("AtelierAjouterCouleur"),
                          Qt::LeftButton);
        const std::string three = workshop->Snippet();
        QTest::mouseClick(workshop->findChild<QPushButton*>("AtelierRetirer1"), Qt::LeftButton);
        // The first stop was removed, yet it is the name "AtelierRetirer3" that goes: the two
        // stops left become rows 1 and 2.
        QTRY_VERIFY(workshop->findChild<QPushButton*>("AtelierRetirer3") == nullptr);
        QVERIFY(workshop->Snippet() != three);
        QVERIFY(!workshop->findChild<QPushButton*>("AtelierMonter1")->isEnabled());
        QVERIFY(workshop->findChild<QPushButton*>("AtelierMonter2")->isEnabled());
        const std::string two = workshop->Snippet();
        QTest::mouseClick(workshop->findChild<QPushButton*>("AtelierRetirer2"), Qt::LeftButton);
        // With two stops left, the button must change nothing, a gradient needing two colors at
        // least.
        QCOMPARE(workshop->Snippet(), two); // two stay
    }

    // The size line names the budget of the kind of text chosen in "Aperçu du jeu", and
    // follows the main text as it is edited while the workshop is open.
    void theSizeLineFollowsTheKindAndTheMainText()
    {
        auto* text1 = Find<MultiLineTextBox>("Text1");
        // Three ASCII letters are three bytes, the 3 added to the snippet's size below.
        text1->SetText(QStringLiteral("abc"));
        // A tooltip, whatever an earlier run left chosen.
        QTest::keyClick(text1, Qt::Key_J, Qt::ControlModifier);
        auto* kind = window->GamePreview()->TextKindChoice();
        QTRY_VERIFY(kind->isVisible());
        QTest::keyClick(kind, Qt::Key_Home);
        QTest::keyClick(text1, Qt::Key_G, Qt::ControlModifier);
        GradientWorkshop* workshop = window->Workshop();
        QTRY_VERIFY(workshop->isVisible());
        workshop->findChild<QLineEdit*>("AtelierTexte")->setText(QStringLiteral("x"));
        auto* size = workshop->findChild<QLabel*>("AtelierTaille");
        const QString snippet = QString::fromStdString(workshop->Snippet());
        // The second figure is the main text as it would be after applying. A one-letter snippet
        // such as "|cFFRRGGBBx|r" has 13 bytes, so the line would say 13 and 16.
        const QString start = QStringLiteral("Dégradé : %1 octets ; texte principal : %2 octets")
                                  .arg(snippet.size())
                                  .arg(snippet.size() + 3);
        QCOMPARE(size->text(), start + QStringLiteral(" sur les 1023 permis pour une infobulle"));

        QTest::keyClicks(text1, QStringLiteral("de"));
        // The line catches up with the main text after the typing, hence the wait. Five letters
        // are now in the box, and the message shows both texts if it never gets there.
        QTRY_VERIFY2(size->text().contains(
                         QStringLiteral("texte principal : %1 octets").arg(snippet.size() + 5)),
                     qPrintable(Text("Text1") + u'|' + size->text()));

        QTest::keyClick(kind, Qt::Key_Down); // "Nom"
        QTRY_VERIFY(size->text().endsWith(QStringLiteral("sur les 1023 permis pour un nom")));
        QTest::keyClick(kind, Qt::Key_Down); // a quest has no budget in bytes
        QTRY_VERIFY(!size->text().contains(QStringLiteral("permis")));
        // The kind chosen outlasts a run, so the tooltip is put back for whatever runs next.
        QTest::keyClick(kind, Qt::Key_Home);
    }

    // The bar through the mouse and the keys: a click adds a stop there, a drag moves it (its
    // row follows), off the bar it goes; the arrows step the chosen handle, Tab goes on to the
    // next, Delete takes it out.
    void theBarAddsMovesAndRemovesStops()
    {
        QTest::keyClick(Button("Command3"), Qt::Key_G, Qt::ControlModifier);
        GradientWorkshop* workshop = window->Workshop();
        QTRY_VERIFY(workshop->isVisible());
        GradientBar* bar = workshop->Bar();
        // Takes the row's number, from 1, while the bar's handles and ChosenStop() count from 0:
        // place(2) belongs to handle 1.
        const auto place = [workshop](int row) {
            return workshop->findChild<QSpinBox*>(QStringLiteral("AtelierPlace%1").arg(row))
                ->value();
        };
        // Halfway between the two end handles, and 20 pixels above their centers so that the click
        // falls on the strip; on a handle it would choose that stop and add none. Halving each x
        // apart can lose a pixel, which the tolerance of 1 around 50 allows for.
        const QPoint middle(bar->HandleCenter(0).x() / 2 + bar->HandleCenter(1).x() / 2,
                            bar->HandleCenter(0).y() - 20);
        QTest::mouseClick(bar, Qt::LeftButton, {}, middle);
        QTRY_VERIFY(workshop->findChild<Swatch*>("AtelierCouleur3"));
        // The new stop goes between the two ends by its place, so it is index 1 and the old last
        // stop becomes 2.
        QCOMPARE(workshop->ChosenStop(), 1);
        QCOMPARE(place(2), bar->PlaceAt(middle.x()));
        QVERIFY(std::abs(place(2) - 50) <= 1);
        // Dragged to a quarter: the row says so, and its handle stands there.
        const QPoint handle = bar->HandleCenter(1);
        // A quarter of the way between the end handles: with these at 10 and 410, it is 10 + 400 /
        // 4 = 110. Handle 2 is now the right end, the added stop being handle 1.
        const int quarter =
            bar->HandleCenter(0).x() + (bar->HandleCenter(2).x() - bar->HandleCenter(0).x()) / 4;
        QTest::mousePress(bar, Qt::LeftButton, {}, handle);
        QTest::mouseMove(bar, QPoint(quarter, handle.y()));
        QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(quarter, handle.y()));
        // A pixel is rounded to a whole percent and the handle drawn back from it, so each may be
        // one off.
        QVERIFY(std::abs(place(2) - 25) <= 1);
        QVERIFY(std::abs(bar->HandleCenter(1).x() - quarter) <= 1);
        // The keys: 1 %, 10 % with Shift; Tab to the next handle.
        Activate(workshop);
        bar->setFocus();
        const int before = place(2);
        QTest::keyClick(bar, Qt::Key_Right);
        QCOMPARE(place(2), before + 1);
        QTest::keyClick(bar, Qt::Key_Right, Qt::ShiftModifier);
        // Counted from before the first arrow: 1 for that one and 10 for Shift, so 25 would go to
        // 26, then 36.
        QCOMPARE(place(2), before + 11);
        QTest::keyClick(bar, Qt::Key_Tab);
        QCOMPARE(workshop->ChosenStop(), 2);
        // While there is a next handle, Tab moves the choice along the bar and must not take the
        // focus to another control.
        QVERIFY(bar->hasFocus());
        QVERIFY(bar->accessibleDescription().startsWith(QStringLiteral("Couleur 3 sur 3")));
        QTest::keyClick(bar, Qt::Key_Backtab);
        QCOMPARE(workshop->ChosenStop(), 1);
        // A row's place typed chooses its stop.
        workshop->findChild<QSpinBox*>("AtelierPlace3")->setValue(90);
        QCOMPARE(workshop->ChosenStop(), 2);
        QTest::keyClick(bar, Qt::Key_Backtab);
        QCOMPARE(workshop->ChosenStop(), 1);
        // Delete takes the chosen one out; two stay whatever is asked.
        QTest::keyClick(bar, Qt::Key_Delete);
        QTRY_VERIFY(!workshop->findChild<Swatch*>("AtelierCouleur3"));
        QTest::keyClick(bar, Qt::Key_Delete);
        // There is no change to wait for, so pending events are run once; a row taken out late
        // would then be gone before the check.
        QTest::qWait(0);
        QVERIFY(workshop->findChild<Swatch*>("AtelierCouleur2"));
        // A handle dragged off the bar is taken off it.
        QTest::mouseClick(bar, Qt::LeftButton, {}, middle);
        QTRY_VERIFY(workshop->findChild<Swatch*>("AtelierCouleur3"));
        const QPoint added = bar->HandleCenter(1);
        QTest::mousePress(bar, Qt::LeftButton, {}, added);
        // 80 pixels below the handle is far enough to count as off the bar; the drag to a quarter
        // above kept the handle's own height.
        QTest::mouseMove(bar, added + QPoint(0, 80));
        QTest::mouseRelease(bar, Qt::LeftButton, {}, added + QPoint(0, 80));
        QTRY_VERIFY(!workshop->findChild<Swatch*>("AtelierCouleur3"));
    }

    // A stop dragged off the bar ends its drag: the removal is one step, and every change after
    // it is a step of its own, undone in turn.
    void theHistoryGoesOnAfterAStopIsDraggedOff()
    {
        QTest::keyClick(Button("Command3"), Qt::Key_G, Qt::ControlModifier);
        GradientWorkshop* workshop = window->Workshop();
        QTRY_VERIFY(workshop->isVisible());
        GradientBar* bar = workshop->Bar();
        std::vector<std::string> steps{workshop->Snippet()};
        const auto stepped = [&](const char* what) {
            QVERIFY2(workshop->Snippet() != steps.back(), what);
            steps.push_back(workshop->Snippet());
        };
        // The last handle dragged to the middle.
        const QPoint last = bar->HandleCenter(1);
        const QPoint middle((bar->HandleCenter(0).x() + last.x()) / 2, last.y());
        QTest::mousePress(bar, Qt::LeftButton, {}, last);
        QTest::mouseMove(bar, middle);
        QTest::mouseRelease(bar, Qt::LeftButton, {}, middle);
        stepped("the drag");
        // A stop added on the bar, a quarter of the way, then dragged off it.
        const QPoint quarter((bar->HandleCenter(0).x() + middle.x()) / 2,
                             bar->HandleCenter(0).y() - 20);
        QTest::mouseClick(bar, Qt::LeftButton, {}, quarter);
        QTRY_VERIFY(workshop->findChild<Swatch*>("AtelierCouleur3"));
        steps.push_back(workshop->Snippet()); // of the bar's color there: nothing shows yet
        const QPoint added = bar->HandleCenter(1);
        QTest::mousePress(bar, Qt::LeftButton, {}, added);
        QTest::mouseMove(bar, added + QPoint(-5, 0));
        QTest::mouseMove(bar, added + QPoint(0, 80));
        QTest::mouseRelease(bar, Qt::LeftButton, {}, added + QPoint(0, 80));
        QTRY_VERIFY(!workshop->findChild<Swatch*>("AtelierCouleur3"));
        steps.push_back(workshop->Snippet());
        // A color typed for the chosen stop.
        auto* hex = workshop->findChild<QLineEdit*>("AtelierHex");
        hex->setFocus();
        hex->selectAll();
        QTest::keyClicks(hex, QStringLiteral("123456"));
        QTest::keyClick(hex, Qt::Key_Return);
        stepped("the color typed");
        Activate(workshop);
        bar->setFocus();
        // Each undone in turn: the color, the removal, the stop added, the drag.
        for (std::size_t back = steps.size() - 1; back > 0; --back) {
            QTest::keyClick(bar, Qt::Key_Z, Qt::ControlModifier);
            QVERIFY2(workshop->Snippet() == steps[back - 1], qPrintable(QString::number(back)));
            // The removal undone gives its stop back; the stop added undone takes it away.
            QCOMPARE(workshop->findChild<Swatch*>("AtelierCouleur3") != nullptr, back == 3);
        }
        QTest::keyClick(bar, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(workshop->Snippet(), steps.front());
        for (std::size_t forward = 1; forward < steps.size(); ++forward) {
            QTest::keyClick(bar, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            QCOMPARE(workshop->Snippet(), steps[forward]);
        }
    }

    // The chosen stop's color: typed in hex, with or without "#", refused in French otherwise;
    // picked live beside the workshop, Cancel giving the color back.
    void theChosenColorIsTypedOrPickedLive()
    {
        QTest::keyClick(Button("Command3"), Qt::Key_G, Qt::ControlModifier);
        GradientWorkshop* workshop = window->Workshop();
        QTRY_VERIFY(workshop->isVisible());
        auto* first = workshop->findChild<Swatch*>("AtelierCouleur1");
        auto* hex = workshop->findChild<QLineEdit*>("AtelierHex");
        auto* refusal = workshop->findChild<QLabel*>("AtelierHexRefus");
        const struct
        {
            // As 0 marks a refusal, black cannot be listed here as a color accepted. The accepted
            // rows come first, and the last of them, FF8000, is the color the dialog has to give
            // back at the end.
            const char* typed;
            ColorValue color; // 0: refused
        } cases[] = {{"#12ab9F", FromRgb(0x12AB9F)},
                     {"FF8000", FromRgb(0xFF8000)},
                     {"GG0000", 0},
                     {"FFF", 0},
                     {"12345G", 0}};
        for (const auto& c : cases) {
            // A refused entry has to leave the swatch as it was, so its color is noted before each
            // typing.
            const ColorValue before = first->BackColor();
            hex->setFocus();
            hex->selectAll();
            QTest::keyClicks(hex, QString::fromLatin1(c.typed));
            QTest::keyClick(hex, Qt::Key_Return);
            if (c.color != 0) {
                QCOMPARE(first->BackColor(), c.color);
                QVERIFY(refusal->isHidden());
            } else {
                QCOMPARE(first->BackColor(), before);
                // isHidden() tells whether the label itself was hidden, whatever its parents do.
                QVERIFY(!refusal->isHidden());
                QVERIFY(refusal->text().contains(QStringLiteral("six chiffres hexadécimaux")));
            }
        }
        // Live: the preview follows the dialog, which leaves the workshop uncovered.
        const std::string before = workshop->Snippet();
        QTest::mouseClick(workshop->findChild<QPushButton*>("AtelierChoisir"), Qt::LeftButton);
        auto* live = workshop->findChild<QColorDialog*>("AtelierNuancier");
        QTRY_VERIFY(live && live->isVisible());
        // A modal dialog would keep the user from the workshop, and one placed over it would cover
        // the preview that is meant to follow the color.
        QVERIFY(!live->isModal());
        QVERIFY(live->frameGeometry().left() > workshop->frameGeometry().right());
        live->setCurrentColor(QColor(0x10, 0x20, 0x30));
        // Read at once, without waiting: the swatch and the snippet change within the call, before
        // the dialog is accepted.
        QCOMPARE(first->BackColor(), FromRgb(0x102030));
        QVERIFY(workshop->Snippet() != before);
        // Cancel gives back the color from before the dialog opened, not the last one tried in it,
        // and the snippet with it.
        live->reject();
        QCOMPARE(first->BackColor(), FromRgb(0xFF8000));
        QCOMPARE(workshop->Snippet(), before);
    }

    // Every change is a step of the workshop's own undo; the code shown is the one made, and
    // copied; the workshop keeps its gradient between openings and runs.
    void changesAreUndoneAndTheGradientIsKept()
    {
        QTest::keyClick(Button("Command3"), Qt::Key_G, Qt::ControlModifier);
        GradientWorkshop* workshop = window->Workshop();
        QTRY_VERIFY(workshop->isVisible());
        auto* code = workshop->findChild<QPlainTextEdit*>("AtelierCode");
        QCOMPARE(code->toPlainText(), QString::fromStdString(workshop->Snippet()));
        QVERIFY(code->isReadOnly());
        const std::string start = workshop->Snippet();
        // steps[0] is the gradient at opening, and each later entry the snippet after one more
        // change. Undoing and redoing are checked by walking this list.
        std::vector<std::string> steps{start};
        // Also requires that the change showed in the snippet: two equal entries in a row could
        // not tell an undo that worked from one that did nothing.
        const auto stepped = [&](const char* what) {
            const std::string now = workshop->Snippet();
            QVERIFY2(now != steps.back(), what);
            steps.push_back(now);
        };
        // Adding and coloring are two undo steps but one entry in the list, which is why the loop
        // below presses Ctrl+Z once more when it reaches entry 1.
        QTest::mouseClick(workshop->findChild<QPushButton*>("AtelierAjouterCouleur"),
                          Qt::LeftButton);
        QTest::mouseClick(workshop->findChild<Swatch*>("AtelierJoueur3"), Qt::LeftButton);
        stepped("a stop added and colored");
        workshop->findChild<QSpinBox*>("AtelierPlace2")->setValue(20);
        stepped("a place");
        workshop->findChild<QComboBox*>("AtelierMelange")->setCurrentIndex(1);
        stepped("the mixing");
        Press(workshop->findChild<QCheckBox*>("AtelierSansFermeture"));
        stepped("a saving");
        Press(workshop->findChild<QCheckBox*>("AtelierBlancsNus"));
        stepped("another saving");
        Activate(workshop);
        workshop->Bar()->setFocus();
        // Back to the start step by step, Ctrl+Z in the workshop; forward again.
        for (std::size_t back = steps.size() - 1; back > 0; --back) {
            QTest::keyClick(workshop->Bar(), Qt::Key_Z, Qt::ControlModifier);
            // The stop added and its color are two steps.
            if (back == 1) {
                QTest::keyClick(workshop->Bar(), Qt::Key_Z, Qt::ControlModifier);
            }
            QVERIFY2(workshop->Snippet() == steps[back - 1], qPrintable(QString::number(back)));
        }
        // Nothing before the start.
        QTest::keyClick(workshop->Bar(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(workshop->Snippet(), start);
        // Ten redos for six steps: those past the last must do nothing.
        for (int redo = 0; redo < 10; ++redo) {
            QTest::keyClick(workshop->Bar(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        }
        QCOMPARE(workshop->Snippet(), steps.back());
        // Ctrl+Y has to redo just as Ctrl+Shift+Z does, so one step is undone and brought back
        // with it.
        QTest::keyClick(workshop->Bar(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(workshop->Snippet(), steps[steps.size() - 2]);
        QTest::keyClick(workshop->Bar(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(workshop->Snippet(), steps.back());
        // A change after an undo leaves nothing to redo.
        QTest::keyClick(workshop->Bar(), Qt::Key_Z, Qt::ControlModifier);
        workshop->findChild<QSpinBox*>("AtelierLettres")->setValue(3);
        const std::string changed = workshop->Snippet();
        QTest::keyClick(workshop->Bar(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(workshop->Snippet(), changed);
        // Undone, it goes back to where it was made, not to the step undone before it.
        QTest::keyClick(workshop->Bar(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(workshop->Snippet(), steps[steps.size() - 2]);
        QTest::keyClick(workshop->Bar(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(workshop->Snippet(), changed);
        // Back to the last step by changes of its own.
        workshop->findChild<QSpinBox*>("AtelierLettres")->setValue(1);
        Press(workshop->findChild<QCheckBox*>("AtelierBlancsNus"));
        const std::string last = workshop->Snippet();
        QCOMPARE(last, steps.back());
        // Copied as shown.
        QTest::mouseClick(workshop->findChild<QPushButton*>("AtelierCopier"), Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromStdString(last));

        // Closed and opened again, then another run: the same gradient, text and options.
        QTest::keyClick(workshop, Qt::Key_Escape);
        QTest::keyClick(Button("Command3"), Qt::Key_G, Qt::ControlModifier);
        QTRY_VERIFY(workshop->isVisible());
        QCOMPARE(workshop->Snippet(), last);
        // Closed, then the program ends: kept as it was closed.
        QTest::keyClick(workshop, Qt::Key_Escape);
        QVERIFY(!workshop->isVisible());
        QVERIFY(Open());
        QTest::keyClick(Button("Command3"), Qt::Key_G, Qt::ControlModifier);
        workshop = window->Workshop();
        QTRY_VERIFY(workshop->isVisible());
        QCOMPARE(workshop->Snippet(), last);
        QVERIFY(workshop->findChild<QCheckBox*>("AtelierSansFermeture")->isChecked());
        QVERIFY(workshop->findChild<QCheckBox*>("AtelierBlancsNus")->isChecked());
        // The presets are strips of their colors.
        auto* presets = workshop->findChild<QComboBox*>("AtelierPrereglages");
        // Entry 0 is not a preset, so the first strip is at index 1.
        QVERIFY(!presets->itemIcon(1).isNull());
    }

    // A gradient made before, selected in the main text, taken back into the workshop and
    // applied over itself; one pasted from elsewhere without a gradient is told.
    void aGradientIsTakenBackFromTheMainText()
    {
        // Stops in pure red, green and blue at places of their own, with the end reached: the
        // colors, the uneven place and the option all have to be found again from the codes alone.
        const GradientStyle made{
            {{FromRgb(0xFF0000), 0.0}, {FromRgb(0x00FF00), 40.0}, {FromRgb(0x0000FF), 100.0}},
            MixSpace::Srgb,
            true,
            {}};
        const std::string snippet = Written(made, "Lame de givre");
        auto* text1 = Find<MultiLineTextBox>("Text1");
        text1->SetText(QString::fromStdString(snippet));
        // The menu entry works on the selection, so the whole gradient is selected first.
        text1->selectAll();
        ChooseFromContextMenu(text1->viewport(),
                              QStringLiteral("Reprendre le dégradé dans l'atelier"));
        GradientWorkshop* workshop = window->Workshop();
        QTRY_VERIFY(workshop->isVisible());
        QCOMPARE(workshop->findChild<QLineEdit*>("AtelierTexte")->text(),
                 QStringLiteral("Lame de givre"));
        QVERIFY(workshop->findChild<Swatch*>("AtelierCouleur3"));
        QVERIFY(!workshop->findChild<Swatch*>("AtelierCouleur4"));
        // With 13 letters and the end reached, the letters stand 100 / 12, about 8.3 %, apart: the
        // fifth is near 33 and the sixth near 42. No letter falls on 40, so the place has to be
        // worked out from the colors on both sides.
        QCOMPARE(workshop->findChild<QSpinBox*>("AtelierPlace2")->value(), 40);
        QCOMPARE(workshop->findChild<QComboBox*>("AtelierMelange")->currentIndex(), 0);
        // "Lame de givre" has 13 characters with its two spaces, and each of them has its own
        // code.
        QVERIFY(workshop->findChild<QLabel*>("AtelierRepris")
                    ->text()
                    .startsWith(QStringLiteral("Dégradé repris : 13 codes, 3 couleurs")));
        // The strictest check: the gradient found must write the very bytes it was read from, so
        // that applying it over itself leaves the main text as it was.
        QCOMPARE(workshop->Snippet(), snippet);
        QTest::mouseClick(workshop->findChild<QPushButton*>("AtelierAppliquer"), Qt::LeftButton);
        QCOMPARE(Text("Text1"), QString::fromStdString(snippet));

        // The button reads the clipboard, so text without a code is put there. The single message
        // also shows that taking back the good gradient raised none.
        QGuiApplication::clipboard()->setText(QStringLiteral("sans code"));
        QTest::mouseClick(workshop->findChild<QPushButton*>("AtelierReprendre"), Qt::LeftButton);
        QCOMPARE(dialogs->messages.size(), 1);
        QVERIFY(dialogs->messages[0].contains(QStringLiteral("pas de dégradé à reprendre")));
    }

    // "À l'octet près" is said when the stops as the workshop holds them write the codes read
    // again, stops spread evenly over four colors (a third apart) among them, and never of colors
    // no gradient makes.
    void aGradientIsSaidToComeBackToTheByteOnlyWhenItDoes()
    {
        const GradientStyle spread{{{FromRgb(0xFF0000), std::nullopt},
                                    {FromRgb(0x00FF00), std::nullopt},
                                    {FromRgb(0x0000FF), std::nullopt},
                                    {FromRgb(0xFFFF00), std::nullopt}},
                                   MixSpace::Srgb,
                                   true,
                                   {}};
        const struct
        {
            const char* name;
            QString text;
            bool exact;
        } cases[] = {
            {"four stops spread evenly",
             QString::fromStdString(Written(spread, "Lame de feu glacé")), true},
            {"colors no sixteen stops make",
             QStringLiteral("|cFFFF0000a|r|cFF00FF00b|r").repeated(12), false},
        };
        auto* text1 = Find<MultiLineTextBox>("Text1");
        for (const auto& c : cases) {
            text1->SetText(c.text);
            text1->selectAll();
            ChooseFromContextMenu(text1->viewport(),
                                  QStringLiteral("Reprendre le dégradé dans l'atelier"));
            GradientWorkshop* workshop = window->Workshop();
            QTRY_VERIFY(workshop->isVisible());
            const QString told = workshop->findChild<QLabel*>("AtelierRepris")->text();
            QVERIFY2(told.endsWith(QStringLiteral(" ; à l'octet près")) == c.exact,
                     qPrintable(QString::fromUtf8(c.name) + u' ' + told));
            QCOMPARE(workshop->Snippet() == c.text.toStdString(), c.exact);
        }
    }

    // A published map's string: letters no code colors before the gradient and after it. Only
    // the coded letters are the gradient's, what stands around it comes back as it was, and
    // the difference told is that of the gradient's own colors.
    void aGradientAmongLettersOfItsOwnIsTakenBackAlone()
    {
        const GradientStyle made{
            {{FromRgb(0xFFFF00), 0.0}, {FromRgb(0x00C0FF), 100.0}}, MixSpace::Srgb, true, {}};
        const QString text = QStringLiteral("恶魔之门 - ") +
                             QString::fromStdString(Written(made, "Rayon de givre")) +
                             QStringLiteral(" (fin)");
        auto* text1 = Find<MultiLineTextBox>("Text1");
        text1->SetText(text);
        text1->selectAll();
        ChooseFromContextMenu(text1->viewport(),
                              QStringLiteral("Reprendre le dégradé dans l'atelier"));
        GradientWorkshop* workshop = window->Workshop();
        QTRY_VERIFY(workshop->isVisible());
        QCOMPARE(workshop->findChild<QLineEdit*>("AtelierTexte")->text(),
                 QStringLiteral("Rayon de givre"));
        QVERIFY(!workshop->findChild<Swatch*>("AtelierCouleur3"));
        QCOMPARE(workshop->findChild<Swatch*>("AtelierCouleur1")->BackColor(), FromRgb(0xFFFF00));
        const QString told = workshop->findChild<QLabel*>("AtelierRepris")->text();
        QVERIFY2(told.startsWith(QStringLiteral("Dégradé repris : 14 codes, 2 couleurs ; plus "
                                                "grand écart avec les couleurs lues : 0,00")),
                 qPrintable(told));
        // The program's own gradient: the stops as the workshop holds them write it again.
        QVERIFY2(
            told.endsWith(QStringLiteral("ce qui l'entoure est gardé tel quel ; à l'octet près")),
            qPrintable(told));
        QCOMPARE(QString::fromStdString(workshop->Snippet()), text);
        QTest::mouseClick(workshop->findChild<QPushButton*>("AtelierAppliquer"), Qt::LeftButton);
        QCOMPARE(Text("Text1"), text);
    }
};

// Makes a main() that creates the application and runs the slots. The .moc file is included after
// it because the Q_OBJECT class is declared in a .cpp file, where moc's output has to be compiled
// along with it.
QTEST_MAIN(GradientWorkshopTest)
#include "gradient_workshop_test.moc"
