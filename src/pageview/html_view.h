#pragma once

#include "page_pieces.h"

#include <QByteArray>
#include <QPlainTextEdit>
#include <QString>
#include <QTextDocument>
#include <QThread>
#include <QTimer>
#include <memory>
#include <vector>

namespace tintomat {

class PageDocument;
class PageLoader;

// Shows a local page the way a browser of the page's time did for the markup this program
// writes, legacy colors without "#" included. It runs no script and fetches nothing: neither
// from the network nor from disk beyond the page itself. Its context menu shows the page's source.
//
// A page of the program's own markup, of any size, shows its first screen at once: the rest is
// taken in between turns of the event loop, while the view can be scrolled, and only the lines in
// sight are laid out, and given their colors, which wait beside the text until then or until they
// are copied. Any other page is read whole by Qt's reader on a thread of its own, and shows once
// read.
class HtmlView : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit HtmlView(QWidget* parent = nullptr);
    ~HtmlView() override;

    // A local file path, or "about:blank" for the empty page.
    void Navigate(const QString& address);

    QString Address() const { return address_; }
    QString PageSource() const;
    // Whether part of the page is still to be taken in.
    bool Loading() const { return loader_ != nullptr || reading_; }

    TextPositions& AccessiblePositions() { return positions_; }

    // Entries of the window's own, shown at the end of the context menu.
    void AddContextEntry(QAction* entry) { entries_.append(entry); }

signals:
    // The whole page is in.
    void loaded();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    QMimeData* createMimeDataFromSelection() const override;

private:
    void ReplaceDocument(std::unique_ptr<PageDocument> fresh = nullptr);
    void LoadMore();
    // Hands the page to Qt's reader, whole, off the window's thread.
    void StartReading();
    void Adopt(std::unique_ptr<PageDocument> read, quint64 page);
    void ShowSource();

    QString address_;
    QByteArray page_;
    // The document shown, the view's own.
    PageDocument* shown_ = nullptr;
    std::unique_ptr<PageLoader> loader_;
    // Which page the view is at: a page read for one it has left is dropped.
    quint64 pageNumber_ = 0;
    bool reading_ = false;
    // The readers not yet ended, of this page and of pages left.
    std::vector<std::unique_ptr<QThread>> readers_;
    // The document of the page before, until a turn frees it.
    std::unique_ptr<QTextDocument> retired_;
    QTimer more_;
    QList<QAction*> entries_;
    PageTextPositions positions_{this};
};

} // namespace tintomat
