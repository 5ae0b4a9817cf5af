#pragma once

#include "mapuses/inline_strings.h"
#include "mapuses/map_files.h"
#include "replacement_history.h"
#include "stringtable/string_table.h"
#include "stringtable/table_check.h"
#include "stringtable/translation_check.h"

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <memory>
#include <optional>

namespace tintomat {

// A map's strings as rows: number, where its field was read (the table's comment or the map's
// data), object, field, level, kind, bytes, problems, the start of the visible text. It holds
// the table, its edits and their check, and what the map's data says of its strings. After the
// table's strings, a row for each string the map's files hold themselves: its file in place of
// a number, its place as object and field; an object's string edited as a table's is, a
// script's literal or an info's text only read.
class StringTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column
    {
        Number,
        Where,
        Object,
        Field,
        Level,
        Kind,
        Bytes,
        Problems,
        Text,
        Translated, // with a translation beside: its visible text
        Parity,     // and its problems against the source
        Columns
    };
    // What sorting compares: numbers as numbers.
    static constexpr int kSortRole = Qt::UserRole;
    // The worst level of a row's problems (ProblemLevel), or Told when it has none.
    static constexpr int kWorstLevelRole = Qt::UserRole + 1;
    // What a search looks in: the row's number, object and visible text, folded as
    // FoldedForSearch folds them (the role behind the delegate's kMapTextRole).
    static constexpr int kSearchRole = Qt::UserRole + 3;

    explicit StringTableModel(QObject* parent = nullptr);

    // A table read anew, the strings without a field read as `unfielded`, those the map's data
    // uses by the fields it gives (`fromData`; none for a table without the map's files).
    void SetTable(std::unique_ptr<StringTable> table, TextKind unfielded,
                  std::optional<DataFields> fromData = std::nullopt);
    const StringTable* Table() const { return table_.get(); }
    const TableCheck* Check() const { return check_ ? &*check_ : nullptr; }
    // The strings without a field read as this kind from now on.
    void SetUnfielded(TextKind unfielded);
    TextKind Unfielded() const { return unfielded_; }
    // The map's own files read (none for a table on its own): their inline strings follow the
    // table's. Their edits go with them.
    void SetMapData(std::unique_ptr<MapFolderData> data);
    const InlineStrings* Inline() const { return inline_ ? &*inline_ : nullptr; }
    // The inline string of a row, if the row is one; the row of an inline string.
    std::optional<std::size_t> InlineAt(int row) const;
    int RowOfInline(std::size_t at) const;
    // A new text for a string of either table, by its index there, or for an inline string by
    // its row of Inline(); the French reason it cannot be, or nothing.
    std::optional<std::string> Edit(TableSide side, std::size_t at, std::string text);
    // Whether a string of the tables or an inline one was edited and not yet written.
    bool AnyEdited() const;
    // The French reason an inline string is not written back, or nothing where it is.
    static QString ReadOnlyReason(const StringPlace& place);
    // The table of that side, if there is one.
    const StringTable* TableOf(TableSide side) const
    {
        return side == TableSide::Source ? table_.get() : translation_.get();
    }

    // A translation of the table shown beside it, checked against it; none to take it away.
    void SetTranslation(std::unique_ptr<StringTable> translation);
    const StringTable* Translation() const { return translation_.get(); }
    // The translation's string of a row, if it has one.
    std::optional<std::size_t> TranslationIndex(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    // What a row shows of its texts, made when first asked and kept until the row is edited:
    // painting, sorting and searching ask for it again and again.
    struct ShownRow
    {
        bool made = false;
        QString text;
        QString translated;
        QString search;
    };

    QVariant InlineData(std::size_t at, int column, int role) const;
    std::size_t TableRows() const { return table_ ? table_->Strings().size() : 0; }
    void CheckTranslation();
    void CheckTable();
    void PairRows();
    const ShownRow& Shown(std::size_t row) const;
    void Forget(TableSide side, std::size_t at);

    std::unique_ptr<StringTable> table_;
    std::optional<TableCheck> check_;
    std::optional<DataFields> fromData_;
    std::unique_ptr<StringTable> translation_;
    std::optional<TranslationCheck> parity_;
    // The map's files and the rows of their inline strings, which view them.
    std::unique_ptr<MapFolderData> data_;
    std::optional<InlineStrings> inline_;
    TextKind unfielded_ = TextKind::Fragment;
    // Each row's string in the translation, kNoPair where it has none.
    static constexpr std::size_t kNoPair = static_cast<std::size_t>(-1);
    std::vector<std::size_t> pairs_;
    mutable std::vector<ShownRow> shown_;
};

// A text as a search compares it: letters of any case and with or without accents alike.
QString FoldedForSearch(const QString& text);

// The rows a search finds (in the visible text, the object's id, the number), and with
// `onlyProblems` only those with an error or a warning.
class StringFilter : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    void SetSearch(const QString& search);
    void SetOnlyProblems(bool only);

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override;

private:
    QString search_;
    bool onlyProblems_ = false;
};

} // namespace tintomat
