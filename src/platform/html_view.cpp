#include "html_view.h"

#include "files/windows1252.h"
#include "legacy_color.h"

#include <QContextMenuEvent>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace tintomat {

HtmlView::HtmlView(QWidget* parent) : QTextBrowser(parent)
{
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setUndoRedoEnabled(false);
    setLineWrapMode(QTextEdit::NoWrap);
    // A scroll bar that comes and goes would change the width and lay the whole page out twice.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    document()->setDocumentMargin(0);
}

void HtmlView::Navigate(const QString& address)
{
    address_ = address;
    if (address == QLatin1String("about:blank")) {
        source_.clear();
        clear();
        return;
    }
    QFile file(address);
    source_ = file.open(QIODevice::ReadOnly) ? DecodeWindows1252(file.readAll()) : QString();
    setHtml(TranslateLegacyColors(source_));
}

QVariant HtmlView::loadResource(int type, const QUrl&)
{
    // Images, style sheets and other pages stay where they are. The answer must be an empty
    // value, not no value: for no value the document would read a local file itself.
    switch (type) {
    case QTextDocument::ImageResource:
        return QImage();
    case QTextDocument::HtmlResource:
    case QTextDocument::StyleSheetResource:
        return QString();
    default:
        return QByteArray();
    }
}

void HtmlView::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu(event->pos());
    menu->addSeparator();
    menu->addAction(QStringLiteral("Afficher la source"), this, &HtmlView::ShowSource);
    menu->addActions(entries_);
    menu->exec(event->globalPos());
    delete menu;
}

void HtmlView::ShowSource()
{
    QDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("Source de la page"));
    auto* text = new QPlainTextEdit(&dialog);
    text->setReadOnly(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text->setPlainText(source_);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(text);
    dialog.resize(560, 360);
    dialog.exec();
}

} // namespace tintomat
