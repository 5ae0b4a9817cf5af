#pragma once

#include <QStyledItemDelegate>

namespace tintomat {

// Draws a string's text as the game does, its colors on the tooltips' dark background, its
// lines one after the other: the table's "Texte" column.
class GameTextDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    // The role under which the model gives the text as the map holds it.
    static constexpr int kMapTextRole = Qt::UserRole + 2;

    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

} // namespace tintomat
