#include "html_view.h"

#include "files/windows1252.h"
#include "page_loader.h"

#include <QContextMenuEvent>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace tintomat {

namespace {

// A turn of the event loop takes in this much of a page at the most, and stops sooner when its
// time is up: the window answers within a few hundredths of a second whatever the page.
constexpr qsizetype kBytesPerStep = 16 << 10;
constexpr int kMillisecondsPerTurn = 12;
// More than a screen of any page.
constexpr qsizetype kFirstScreenBytes = 8 << 10;

} // namespace

HtmlView::HtmlView(QWidget* parent) : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setUndoRedoEnabled(false);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    // A scroll bar that comes and goes would change the width of what is laid out.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    document()->setDocumentMargin(0);
    more_.setInterval(0);
    connect(&more_, &QTimer::timeout, this, &HtmlView::LoadMore);
}

HtmlView::~HtmlView() = default;

void HtmlView::Navigate(const QString& address)
{
    address_ = address;
    more_.stop();
    loader_.reset();
    page_.clear();
    clear();
    if (address == QLatin1String("about:blank")) {
        return;
    }
    QFile file(address);
    if (file.open(QIODevice::ReadOnly)) {
        page_ = file.readAll();
    }
    loader_ = std::make_unique<PageLoader>(page_, document());
    // The first screen before anything else happens; the rest at the event loop's next turns.
    while (loader_->Position() < kFirstScreenBytes && loader_->Step(kFirstScreenBytes)) {
    }
    if (loader_->Done()) {
        LoadMore();
    } else {
        more_.start();
    }
}

void HtmlView::LoadMore()
{
    QElapsedTimer turn;
    turn.start();
    while (loader_ && loader_->Step(kBytesPerStep)) {
        if (turn.elapsed() >= kMillisecondsPerTurn) {
            more_.start();
            return;
        }
    }
    more_.stop();
    if (loader_) {
        loader_.reset();
        emit loaded();
    }
}

QString HtmlView::PageSource() const
{
    return DecodeWindows1252(page_);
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
    text->setPlainText(PageSource());
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(text);
    dialog.resize(560, 360);
    dialog.exec();
}

} // namespace tintomat
