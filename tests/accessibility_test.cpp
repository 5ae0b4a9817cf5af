// The window as a screen reader walks it, through Qt's accessible interfaces: every control
// with a name of its own, what it is and is for, the swatches as buttons that say their color,
// the controls out of sight told as such, and "Aperçu du jeu" with the text it draws.
#include "gamepreview/game_preview_window.h"
#include "window_fixture.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <map>

using namespace tintomat;

namespace {

// A copy of what an accessible object said when it was walked. It does not follow later changes: a
// test that changes a control has to ask its interface again.
struct Seen
{
    QAccessible::Role role;
    QString name;
    QString description;
    QAccessible::State state;
};

// Every accessible object under `node` that stands for a named widget, by the widget's name.
void Walk(QAccessibleInterface* node, std::map<QString, Seen>& seen)
{
    // An object without a widget or a name is left out, but its children are still walked. Two
    // widgets of one name would share an entry, the later one replacing the first.
    if (QObject* object = node->object(); object && !object->objectName().isEmpty()) {
        seen[object->objectName()] = {node->role(), node->text(QAccessible::Name),
                                      node->text(QAccessible::Description), node->state()};
    }
    for (int i = 0; i < node->childCount(); ++i) {
        // An interface may give null for a child it counts.
        if (QAccessibleInterface* child = node->child(i)) {
            Walk(child, seen);
        }
    }
}

} // namespace

// QtTest runs each private slot as a test, except init and cleanup, which it runs before and after
// each one. QObject has to come first among the bases, as moc requires.
class AccessibilityTest : public QObject, private WindowFixture
{
    Q_OBJECT
private slots:
    // When this fails, the test function itself is not run.
    void init() { QVERIFY(Open()); }
    void cleanup() { Close(); }

    // Checks first that no two focusable controls share a name, then that chosen controls have
    // exactly the names expected.
    void everyControlHasANameOfItsOwn()
    {
        std::map<QString, Seen> seen;
        Walk(QAccessible::queryAccessibleInterface(window.get()), seen);
        std::map<QString, QString> owners; // name -> control
        for (const auto& [control, what] : seen) {
            // What can't take the focus, such as a plain label, and the groupings may go unnamed
            // or share a name.
            if (!what.state.focusable || what.role == QAccessible::Grouping) {
                continue;
            }
            QVERIFY2(!what.name.trimmed().isEmpty(), qPrintable(control));
            QVERIFY2(what.name != QLatin1String("_"), qPrintable(control));
            // emplace leaves an existing entry alone, so for a name already taken `place` is its
            // first owner, and the message gives both controls.
            const auto [place, fresh] = owners.emplace(what.name, control);
            QVERIFY2(fresh, qPrintable(control + " & " + place->second + ": " + what.name));
        }
        // Keeps the loop above from passing on a tree that is empty or nearly so.
        QVERIFY(owners.size() >= 30);
        const std::map<QString, QString> names = {
            {"Text1", "Texte principal"},
            {"IE", "Aperçu de la page"},
            {"Command3", "Vider le texte principal"},
            {"Command11", "Selectionner le texte principal"},
            {"Label3", "% — avancement de l'affichage"},
            {"Text2", "Texte à mettre en couleur"},
            {"Text5", "Texte à mettre en dégradé"},
            {"Command5", "Augmenter l'opacité de la couleur"},
            {"Command8", "Augmenter l'opacité du dégradé"},
            {"Command2", "Ajouter le texte en couleur"},
            {"Command9", "Ajouter le texte en dégradé"},
            {"Command4", "Vider le texte en couleur"},
            {"Command10", "Vider le texte du dégradé"},
            {"Picture2", "Couleur de départ du dégradé"},
            {"Picture3", "Couleur d'arrivée du dégradé"},
            {"Text6_0", "Valeur RGB du rouge"},
            {"Picture4", "Couleur trouvée par valeurs RGB"},
        };
        // at() throws for a control the walk did not meet, where [] would quietly add an empty
        // entry.
        for (const auto& [control, name] : names) {
            QCOMPARE(seen.at(control).name, name);
        }
        QCOMPARE(seen.at("Command6").name, QStringLiteral("Diminuer l'opacité de la couleur"));
        QCOMPARE(seen.at("Command7").name, QStringLiteral("Diminuer l'opacité du dégradé"));
        QCOMPARE(seen.at("Text1").name, QStringLiteral("Texte principal"));
        QCOMPARE(seen.at("Text1").description,
                 QStringLiteral("Text qui va être écrit dans l'éditeur"));
        QCOMPARE(seen.at("Text3").name, QStringLiteral("Opacité de la couleur, en pour cent"));
    }

    // Speech input and screen readers find a control by what it shows: its name begins with
    // the words on it, and a label that shows a value, the render counter, says it.
    void namesBeginWithTheWordsShown()
    {
        // Gathers every mismatch before failing, so that one run lists them all.
        QStringList wrong;
        QTest::keyClick(Find<QPushButton>("Command3"), Qt::Key_G, Qt::ControlModifier);
        // Ctrl+J opens the game preview, which puts its controls among the top-level windows'
        // children walked below.
        QTest::keyClick(Find<QPushButton>("Command3"), Qt::Key_J, Qt::ControlModifier);
        for (QWidget* top : QApplication::topLevelWidgets()) {
            for (QWidget* control : top->findChildren<QWidget*>()) {
                QString shown;
                if (auto* button = qobject_cast<QAbstractButton*>(control)) {
                    shown = button->text();
                } else if (auto* label = qobject_cast<QLabel*>(control)) {
                    shown = label->text();
                }
                // The mnemonic marks are not read aloud, and line breaks and runs of blanks count
                // as one space: "&Ajouter  tout" is compared as "Ajouter tout".
                shown = shown.remove(u'&').simplified();
                // Widgets that are neither button nor label have left `shown` empty, and so are
                // skipped here too.
                if (!shown.contains(QRegularExpression(QStringLiteral("\\p{L}"))) ||
                    shown.startsWith(u'<')) {
                    continue; // a symbol, or rich text
                }
                QAccessibleInterface* node = QAccessible::queryAccessibleInterface(control);
                // A control without an interface gets an empty name, which begins with no words
                // and is therefore reported.
                const QString name = node ? node->text(QAccessible::Name) : QString();
                if (!name.startsWith(shown)) {
                    wrong << control->objectName() + ": « " + shown + " » / « " + name + " »";
                }
            }
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
    }

    // What a screen reader hears of the counter as a render goes: each value as it shows.
    void theRenderCounterSaysItsValue()
    {
        auto* counter = Find<QLabel>("Label3");
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(counter);
        QCOMPARE(node->text(QAccessible::Name), QStringLiteral("% — avancement de l'affichage"));
        QString text;
        // Each piece is 14 characters, 1.4 million in all, so that the render lasts long enough
        // for the timer to fire during it.
        for (int i = 0; i < 100000; ++i) {
            text += QStringLiteral("|cFFFF0000a|r ");
        }
        Find<MultiLineTextBox>("Text1")->SetText(text);
        // The render lets the event loop turn: looked at meanwhile, the name says the value.
        QStringList seen;
        QTimer look;
        // The label and its name are read in the same tick, with no event between them, so each
        // pair belongs to one value.
        connect(&look, &QTimer::timeout, this,
                [&] { seen << counter->text() + u'|' + node->text(QAccessible::Name); });
        look.start(1);
        QTest::mouseClick(Find<QPushButton>("Command1"), Qt::LeftButton);
        // Command1 being visible again is taken as the end of the render.
        QTRY_VERIFY_WITH_TIMEOUT(Find<QPushButton>("Command1")->isVisible(), 30000);
        look.stop();
        // Ticks that found the counter at rest tell nothing about a render. Once they are gone
        // something must remain, or the loop below would check nothing.
        seen.removeAll(QStringLiteral("%|% — avancement de l'affichage"));
        QVERIFY(!seen.isEmpty());
        // What stands before the first bar is the label, what follows is the name: "50%" has to go
        // with "50% — avancement de l'affichage".
        for (const QString& pair : seen) {
            QCOMPARE(pair.section(u'|', 1),
                     pair.section(u'|', 0, 0) + QStringLiteral(" — avancement de l'affichage"));
        }
        // The same interface, asked again after the render, is back to the name at rest.
        QCOMPARE(node->text(QAccessible::Name), QStringLiteral("% — avancement de l'affichage"));
    }

    void swatchesAreButtonsThatSayTheirColor()
    {
        std::map<QString, Seen> seen;
        Walk(QAccessible::queryAccessibleInterface(window.get()), seen);
        for (const char* swatch : {"Picture1", "Picture2", "Picture3"}) {
            QCOMPARE(seen.at(swatch).role, QAccessible::Button);
        }
        QCOMPARE(seen.at("Picture1").name, QStringLiteral("Couleur du texte"));
        QCOMPARE(seen.at("Picture1").description,
                 QStringLiteral("bleu moyen, 0000C0. Couleur à donner au texte"));
        // Only what comes before the first full stop is compared: the color's name and its hex
        // digits, without what the swatch is for.
        QCOMPARE(seen.at("Picture2").description.section(u'.', 0, 0),
                 QStringLiteral("cyan, 00FFFF"));

        // The focused swatch shows it, and Space picks its color as a click does (Enter is the
        // window's default button's).
        auto* swatch = Find<Swatch>("Picture1");
        // Taken before the swatch gets the focus; the comparison below needs a picture without the
        // focus mark.
        const QImage before = swatch->grab().toImage();
        swatch->setFocus();
        // Focus may arrive only after the window system's events have been handled, hence the
        // wait.
        QTRY_VERIFY(swatch->hasFocus());
        const QImage focused = swatch->grab().toImage();
        QVERIFY(before != focused);
        // The swatch is its color, within a frame.
        QCOMPARE(before.pixelColor(swatch->width() / 2, swatch->height() / 2),
                 ToQColor(swatch->BackColor()));
        // The corner belongs to the frame. rgb() compares the red, green and blue alone, without
        // alpha or how the QColor is stored.
        QCOMPARE(before.pixelColor(0, 0).rgb(), swatch->palette().color(QPalette::Dark).rgb());
        // The focus mark, three pixels in from the left edge at mid-height, is white on this dark
        // blue.
        QCOMPARE(focused.pixelColor(3, swatch->height() / 2), QColor(Qt::white));
        // Counted beforehand, so that the key must ask for exactly one color more, whatever was
        // asked earlier.
        const std::size_t asked = dialogs->seenColors.size();
        QTest::keyClick(swatch, Qt::Key_Space);
        QCOMPARE(dialogs->seenColors.size(), asked + 1);
    }

    void controlsOutOfSightAreToldAsSuch()
    {
        std::map<QString, Seen> seen;
        Walk(QAccessible::queryAccessibleInterface(window.get()), seen);
        const QStringList outOfSight = {"Text6_0",   "Text6_1",   "Text6_2", "Slider1_0",
                                        "Slider1_1", "Slider1_2", "Picture4"};
        // The equality checks both ways: each control in the list is told as offscreen, and no
        // other named one is.
        for (const auto& [control, what] : seen) {
            QVERIFY2(what.state.offscreen == outOfSight.contains(control), qPrintable(control));
        }
        QCOMPARE(seen.at("Slider1_1").name, QStringLiteral("Curseur RGB du vert"));
        QCOMPARE(seen.at("Slider1_1").role, QAccessible::Slider);
        QCOMPARE(seen.at("Text6_2").role, QAccessible::EditableText);
        QCOMPARE(seen.at("Picture4").role, QAccessible::Button);
        // Still what they are: a slider's value, a box's text.
        auto* slider = QAccessible::queryAccessibleInterface(Find<QWidget>("Slider1_1"));
        // Set through the accessible interface, as assistive software would do it; the box beside
        // the slider has to follow.
        slider->valueInterface()->setCurrentValue(200);
        QCOMPARE(Text("Text6_1"), QStringLiteral("200"));
        auto* box = QAccessible::queryAccessibleInterface(Find<QWidget>("Text6_1"));
        QCOMPARE(box->textInterface()->text(0, 3), QStringLiteral("200"));
        // Offsets count from 0 and the end is not included: 1 to 3 in "200" selects "00".
        box->textInterface()->addSelection(1, 3);
        // -1 is no valid offset, so a call that sets nothing can't pass for a selection.
        int start = -1;
        int end = -1;
        box->textInterface()->selection(0, &start, &end);
        QCOMPARE(std::pair(start, end), std::pair(1, 3));
    }

    void theGamePreviewReadsAsTheTextItDraws()
    {
        QTest::keyClick(Button("Command3"), Qt::Key_J, Qt::ControlModifier);
        GamePreviewWindow* preview = window->GamePreview();
        // The preview has to be on screen before its interfaces are asked for names and text.
        QTRY_VERIFY(preview->isVisible());
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(preview);
        QCOMPARE(accessible->role(), QAccessible::Window);
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Aperçu du jeu"));
        std::map<QString, Seen> seen;
        Walk(accessible, seen);
        QCOMPARE(seen.at("ApercuDuJeuProblemes").name, QStringLiteral("Problèmes"));
        QCOMPARE(seen.at("ApercuDuJeuTexte").name,
                 QStringLiteral("Texte tel que le jeu l'affiche"));
        QAccessibleInterface* view =
            QAccessible::queryAccessibleInterface(preview->findChild<QWidget*>("ApercuDuJeuTexte"));
        QVERIFY(view->state().readOnly);
        QAccessibleTextInterface* text = view->textInterface();
        // Stops the test here when the view offers no text interface, before the pointer is used.
        QVERIFY(text);
        // Line breaks count as characters, the last one too: 5 + 1 + 3 + 1 makes 10.
        QCOMPARE(text->text(0, text->characterCount()), QStringLiteral("Color\nlol\n"));
    }
};

// Supplies the main() that runs the slots. The .moc file included after it holds the meta-object
// code that Q_OBJECT needs for a class declared in a .cpp file.
QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
