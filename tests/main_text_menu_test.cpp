// The main text's context menu: its codes taken out, a player's color given to the selection or
// to the single color, each change one step that Ctrl+Z takes back.
#include "window_fixture.h"

#include <QColorDialog>
#include <QTextCursor>

using namespace tintomat;

class MainTextMenuTest : public QObject, private WindowFixture
{
    Q_OBJECT
private slots:
    void init() { QVERIFY(Open()); }
    void cleanup() { Close(); }

    void codesAreTakenOutOfTheWholeTextOrTheSelection()
    {
        auto* text1 = Find<MultiLineTextBox>("Text1");
        const QString start = Text("Text1");
        ChooseFromContextMenu(text1->viewport(), QStringLiteral("Retirer les codes de couleur"));
        QCOMPARE(Text("Text1"), QStringLiteral("Color|nlol\r\n"));
        QTest::keyClick(text1, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Text("Text1"), start);

        text1->SetText(QStringLiteral("|cFFFF0000un|r |cFF00FF00deux|r"));
        QTextCursor selection = text1->textCursor();
        selection.setPosition(0);
        selection.setPosition(14, QTextCursor::KeepAnchor); // "|cFFFF0000un|r"
        text1->setTextCursor(selection);
        ChooseFromContextMenu(text1->viewport(), QStringLiteral("Retirer les codes de couleur"));
        QCOMPARE(Text("Text1"), QStringLiteral("un |cFF00FF00deux|r"));
        QCOMPARE(text1->textCursor().selectedText(), QStringLiteral("un"));
    }

    void aPlayersColorGoesToTheSelectionOrToTheSingleColor()
    {
        auto* text1 = Find<MultiLineTextBox>("Text1");
        text1->SetText(QStringLiteral("Le |cFFFF0000héros|r arrive"));
        QTextCursor selection = text1->textCursor();
        selection.setPosition(3);
        selection.setPosition(20, QTextCursor::KeepAnchor); // the coded "héros"
        text1->setTextCursor(selection);
        ChooseFromContextMenu(text1->viewport(), {QStringLiteral("Couleur de joueur"),
                                                  QStringLiteral("14 Bleu marine")});
        QCOMPARE(Text("Text1"), QStringLiteral("Le |cFF0000C3héros|r arrive"));
        QTest::keyClick(text1, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Text("Text1"), QStringLiteral("Le |cFFFF0000héros|r arrive"));

        text1->moveCursor(QTextCursor::End);
        ChooseFromContextMenu(text1->viewport(),
                              {QStringLiteral("Couleur de joueur"), QStringLiteral("1 Rouge")});
        QCOMPARE(Text("Text1"), QStringLiteral("Le |cFFFF0000héros|r arrive"));
        QCOMPARE(Find<Swatch>("Picture1")->BackColor(), 0x0303FF);
        // The single color's append then writes the player's color.
        Click("Command2");
        QVERIFY(Text("Text1").endsWith(QStringLiteral("|cFFFF0303Texte à coloriser|r")));
    }

    // The real color dialog, answered at once: its custom colors are the first player colors.
    void theColorDialogOffersThePlayerColors()
    {
        // Kept by Qt from run to run: what an earlier run left is not this one's.
        for (int i = 0; i < QColorDialog::customCount(); ++i) {
            QColorDialog::setCustomColor(i, Qt::black);
        }
        QtModalDialogs real;
        QTimer::singleShot(0, [] {
            if (QWidget* dialog = QApplication::activeModalWidget()) {
                dialog->close();
            }
        });
        QVERIFY(!real.ChooseColor(window.get(), 0xC00000));
        QCOMPARE(QColorDialog::customColor(0), QColor(0xFF, 0x03, 0x03));
        QCOMPARE(QColorDialog::customColor(13), QColor(0x00, 0x00, 0xC3));
        QCOMPARE(QColorDialog::customColor(15), QColor(0xBE, 0x00, 0xFE));
    }
};

QTEST_MAIN(MainTextMenuTest)
#include "main_text_menu_test.moc"
