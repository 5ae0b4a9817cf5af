#include "html_view.h"

#include "page_document.h"
#include "page_loader.h"
#include "page_pieces.h"
#include "platform/files/regular_file.h"
#include "windows1252.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QVBoxLayout>
#include <algorithm>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tintomat {

namespace {

// A turn of the event loop takes in a page a step of this much at a time, until its time is up:
// the window answers within a few hundredths of a second whatever the page. After each step the
// view measures the lines at the document's end for its scroll bar, so a step is no shorter than
// a few milliseconds of work.
constexpr qsizetype kBytesPerStep = 64 << 10;
constexpr int kMillisecondsPerTurn = 12;
// More than a screen of any page.
constexpr qsizetype kFirstScreenBytes = 8 << 10;
// Far more than the page of any text the window holds.
constexpr qint64 kMostPageBytes = qint64{4} << 30;

// Screen readers read the page's lines, not the document's blocks.
QAccessibleInterface* AccessibleView(const QString&, QObject* object)
{
    if (auto* view = qobject_cast<HtmlView*>(object)) {
        return new AccessibleText(view, view->AccessiblePositions());
    }
    return nullptr;
}

} // namespace

HtmlView::HtmlView(QWidget* parent) : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setUndoRedoEnabled(false);
    // Once for all views.
    QAccessible::removeFactory(AccessibleView);
    QAccessible::installFactory(AccessibleView);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    // A scroll bar that comes and goes would change the width of what is laid out.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // A page with no colors of its own shows as a browser shows it, black on white, whatever
    // the desktop's theme: on a dark base the page's own dark blue could hardly be read.
    QPalette page = palette();
    page.setColor(QPalette::Base, Qt::white);
    page.setColor(QPalette::Text, Qt::black);
    setPalette(page);
    document()->setDocumentMargin(0);
    ReplaceDocument();
    more_.setInterval(0);
    connect(&more_, &QTimer::timeout, this, &HtmlView::LoadMore);
}

HtmlView::~HtmlView()
{
    // A reader may still be at work: it posts to this view when done.
    for (const std::unique_ptr<QThread>& reader : readers_) {
        reader->wait();
    }
}

void HtmlView::Navigate(const QString& address)
{
    address_ = address;
    more_.stop();
    loader_.reset();
    reading_ = false;
    ++pageNumber_;
    std::erase_if(readers_, [](const auto& reader) { return reader->isFinished(); });
    page_.clear();
    ReplaceDocument();
    if (address != QLatin1String("about:blank")) {
        // The program's own page, in its own file: anything else under its name is not read.
        page_ = ReadRegularFile(address, kMostPageBytes).value_or(QByteArray());
        loader_ = std::make_unique<PageLoader>(page_, shown_);
        // The first screen before anything else happens, in its colors; the rest at the event
        // loop's next turns.
        while (loader_->Position() < kFirstScreenBytes && loader_->Step(kFirstScreenBytes)) {
        }
        shown_->PutColorsIn(0, shown_->characterCount());
        if (loader_->Foreign()) {
            StartReading();
        } else if (loader_->Done()) {
            loader_.reset();
            emit loaded();
        }
    }
    if (loader_ || retired_) {
        more_.start();
    }
}

void HtmlView::ReplaceDocument(std::unique_ptr<PageDocument> fresh)
{
    // Emptying the document of a long page costs tens of milliseconds at once: a new document
    // takes its place, and the old one goes at the event loop's next turn. The documents are the
    // view's own: the text control would delete one it owns at once.
    QTextDocument* const old = document();
    if (!fresh) {
        fresh = std::make_unique<PageDocument>(PageLook::Of(old));
    }
    fresh->LayOutAsPlainText();
    fresh->setParent(this);
    const bool ours = old->parent() == this;
    shown_ = fresh.get();
    setDocument(fresh.release());
    if (ours) {
        old->setParent(nullptr);
        retired_.reset(old);
    }
}

void HtmlView::StartReading()
{
    loader_.reset();
    reading_ = true;
    QThread* const window = thread();
    auto* reader = QThread::create([this, window, page = page_, look = PageLook::Of(document()),
                                    number = pageNumber_] {
        auto read = std::make_shared<std::unique_ptr<PageDocument>>(ReadAsQtReadsIt(page, look));
        (*read)->moveToThread(window);
        // Dropped unread with the view, should the view go first.
        QMetaObject::invokeMethod(
            this, [this, read, number] { Adopt(std::move(*read), number); }, Qt::QueuedConnection);
    });
    readers_.emplace_back(reader);
    reader->start();
}

void HtmlView::Adopt(std::unique_ptr<PageDocument> read, quint64 page)
{
    if (page != pageNumber_) {
        return;
    }
    reading_ = false;
    // Qt's reader leaves tens of bytes a page byte free behind it, which the pools of memory
    // would keep from the system for good.
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
    ReplaceDocument(std::move(read));
    if (retired_) {
        more_.start();
    }
    emit loaded();
}

void HtmlView::LoadMore()
{
    // Each turn starts the timer anew, which makes it due only after this turn: a running one
    // would be due again in the same pass of the event loop, and two turns would follow each
    // other with nothing between them.
    if (retired_) {
        // A turn of its own: freeing a long page's document takes as long as taking in a turn's
        // worth of the new one.
        retired_.reset();
        more_.start();
        return;
    }
    QElapsedTimer turn;
    turn.start();
    while (loader_ && loader_->Step(kBytesPerStep)) {
        if (turn.elapsed() >= kMillisecondsPerTurn) {
            more_.start();
            return;
        }
    }
    more_.stop();
    if (loader_ && loader_->Foreign()) {
        StartReading();
    } else if (loader_) {
        loader_.reset();
        emit loaded();
    }
}

QString HtmlView::PageSource() const
{
    return DecodeWindows1252(page_);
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

void HtmlView::paintEvent(QPaintEvent* event)
{
    // The lines in sight are drawn in their colors. Putting them in lays those lines out again
    // and asks for one more drawing, of lines whose colors are then in.
    const QTextBlock first = firstVisibleBlock();
    const QPointF offset = contentOffset();
    const qreal bottom = viewport()->height();
    int end = first.position();
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        end = block.position() + block.length();
        if (blockBoundingGeometry(block).translated(offset).bottom() >= bottom) {
            break;
        }
    }
    shown_->PutColorsIn(first.position(), end);
    QPlainTextEdit::paintEvent(event);
}

QMimeData* HtmlView::createMimeDataFromSelection() const
{
    QTextCursor selection = textCursor();
    shown_->PutColorsIn(selection.selectionStart(), selection.selectionEnd());
    // The line end in front of the page's end reads as a blank, which no browser copies: the
    // copy holds the page's text only.
    const int last = document()->characterCount() - 1;
    const bool trailingBlank = selection.selectionEnd() == last &&
                               last > selection.selectionStart() &&
                               document()->characterAt(last - 1) == u' ';
    if (trailingBlank) {
        const int start = selection.selectionStart();
        selection.setPosition(start);
        selection.setPosition(last - 1, QTextCursor::KeepAnchor);
    }
    // A line of the page continued in blocks of its own copies as the one line it is.
    const QTextDocumentFragment whole = WholeLines(selection);
    auto* mime = new QMimeData;
    mime->setHtml(whole.toHtml());
    mime->setText(whole.toPlainText());
    return mime;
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
