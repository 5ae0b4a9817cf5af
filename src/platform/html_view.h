#pragma once

#include <QString>
#include <QTextBrowser>

namespace tintomat {

// Shows a local page the way a browser of the page's time did for the markup this program
// writes, legacy colors without "#" included. It runs no script and fetches nothing: neither
// from the network nor from disk beyond the page itself. Its context menu shows the page's source.
class HtmlView : public QTextBrowser
{
    Q_OBJECT
public:
    explicit HtmlView(QWidget* parent = nullptr);

    // A local file path, or "about:blank" for the empty page.
    void Navigate(const QString& address);

    QString Address() const { return address_; }
    QString PageSource() const { return source_; }

    QVariant loadResource(int type, const QUrl& name) override;

    // Entries of the window's own, shown at the end of the context menu.
    void AddContextEntry(QAction* entry) { entries_.append(entry); }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void ShowSource();

    QString address_;
    QString source_;
    QList<QAction*> entries_;
};

} // namespace tintomat
