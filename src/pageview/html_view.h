#pragma once

#include "page_pieces.h"

#include <QByteArray>
#include <QPlainTextEdit>
#include <QString>
#include <QTextDocument>
#include <QTimer>
#include <memory>

namespace tintomat {

class PageLoader;

// Shows a local page the way a browser of the page's time did for the markup this program
// writes, legacy colors without "#" included. It runs no script and fetches nothing: neither
// from the network nor from disk beyond the page itself. Its context menu shows the page's source.
//
// A page of any size shows its first screen at once: the rest is taken in between turns of the
// event loop, while the view can be scrolled, and only the lines in sight are laid out.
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
    bool Loading() const { return loader_ != nullptr; }

    // Invokable: the document asks its parent, this view, for what the page refers to.
    Q_INVOKABLE QVariant loadResource(int type, const QUrl& name) override;

    TextPositions& AccessiblePositions() { return positions_; }

    // Entries of the window's own, shown at the end of the context menu.
    void AddContextEntry(QAction* entry) { entries_.append(entry); }

signals:
    // The whole page is in.
    void loaded();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    QMimeData* createMimeDataFromSelection() const override;

private:
    void ReplaceDocument();
    void LoadMore();
    void ShowSource();

    QString address_;
    QByteArray page_;
    std::unique_ptr<PageLoader> loader_;
    // The document of the page before, until a turn frees it.
    std::unique_ptr<QTextDocument> retired_;
    QTimer more_;
    QList<QAction*> entries_;
    PageTextPositions positions_{this};
};

} // namespace tintomat
