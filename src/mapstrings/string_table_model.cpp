#include "string_table_model.h"

#include "game_text_delegate.h"

#include <QApplication>
#include <QFont>
#include <QStyle>

namespace tintomat {

namespace {

QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString ProblemsInWords(const CheckedString& checked)
{
    QStringList words;
    const auto count = [&](std::size_t n, const char* one, const char* many) {
        if (n > 0) {
            words << QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(n == 1 ? one : many));
        }
    };
    count(checked.problems[0], "erreur", "erreurs");
    count(checked.problems[1], "avertissement", "avertissements");
    count(checked.problems[2], "remarque", "remarques");
    return words.join(QStringLiteral(", "));
}

ProblemLevel WorstLevel(const CheckedString& checked)
{
    for (std::size_t level = 0; level < kProblemLevels; ++level) {
        if (checked.problems[level] > 0) {
            return static_cast<ProblemLevel>(level);
        }
    }
    return ProblemLevel::Told;
}

} // namespace

StringTableModel::StringTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void StringTableModel::SetTable(std::unique_ptr<StringTable> table, TextKind unfielded)
{
    beginResetModel();
    table_ = std::move(table);
    unfielded_ = unfielded;
    check_.reset();
    if (table_) {
        check_.emplace(*table_, unfielded_);
    }
    endResetModel();
}

void StringTableModel::SetUnfielded(TextKind unfielded)
{
    unfielded_ = unfielded;
    if (table_) {
        check_.emplace(*table_, unfielded_);
        emit dataChanged(index(0, 0), index(rowCount() - 1, Columns - 1));
    }
}

std::optional<std::string> StringTableModel::Edit(int row, std::string text)
{
    if (auto refusal = table_->Edit(static_cast<std::size_t>(row), std::move(text))) {
        return refusal;
    }
    // A string's problems may reach others of its object (a tip and its hotkey).
    check_.emplace(*table_, unfielded_);
    emit dataChanged(index(0, 0), index(rowCount() - 1, Columns - 1));
    return std::nullopt;
}

int StringTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !table_ ? 0 : static_cast<int>(table_->Strings().size());
}

int StringTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : Columns;
}

QVariant StringTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !table_) {
        return {};
    }
    const auto row = static_cast<std::size_t>(index.row());
    const TableString& entry = table_->Strings()[row];
    const CheckedString& checked = check_->Strings()[row];
    const bool edited = table_->Edited(row);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        switch (index.column()) {
        case Number:
            // An edit not yet written shows by a mark, as in the editors' tabs.
            return QString::number(entry.number) + (edited ? QStringLiteral(" *") : QString());
        case Object:
            return checked.field ? QString::fromStdString(checked.field->object) : QString();
        case Field:
            return checked.field ? QString::fromStdString(checked.field->field) : QString();
        case Kind:
            return FromUtf8(TextKindName(checked.kind));
        case Bytes:
            return static_cast<qulonglong>(checked.bytes);
        case Problems:
            return ProblemsInWords(checked);
        case Text:
            return FromUtf8(VisibleStart(table_->CurrentText(row)));
        default:
            return {};
        }
    case kSortRole:
        switch (index.column()) {
        case Number:
            return static_cast<qulonglong>(entry.number);
        case Bytes:
            return static_cast<qulonglong>(checked.bytes);
        case Problems:
            return static_cast<qulonglong>(checked.problems[0] * 1000000 +
                                           checked.problems[1] * 1000 + checked.problems[2]);
        default:
            return data(index, Qt::DisplayRole);
        }
    case GameTextDelegate::kMapTextRole: {
        const std::string_view text = table_->CurrentText(row);
        return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    }
    case kWorstLevelRole:
        return static_cast<int>(WorstLevel(checked));
    case Qt::DecorationRole:
        if (index.column() == Problems) {
            switch (WorstLevel(checked)) {
            case ProblemLevel::Error:
                return QApplication::style()->standardIcon(QStyle::SP_MessageBoxCritical);
            case ProblemLevel::Warning:
                return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
            case ProblemLevel::Remark:
                return QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation);
            case ProblemLevel::Told:
                break;
            }
        }
        return {};
    case Qt::FontRole:
        if (edited) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return {};
    case Qt::TextAlignmentRole:
        return index.column() == Number || index.column() == Bytes
                   ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                   : QVariant();
    default:
        return {};
    }
}

QVariant StringTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    static constexpr const char* kHeaders[] = {"Numéro", "Objet",     "Champ", "Genre",
                                               "Octets", "Problèmes", "Texte"};
    return section >= 0 && section < Columns ? QString::fromUtf8(kHeaders[section]) : QVariant();
}

void StringFilter::SetSearch(const QString& search)
{
    search_ = search.trimmed();
    invalidateFilter();
}

void StringFilter::SetOnlyProblems(bool only)
{
    onlyProblems_ = only;
    invalidateFilter();
}

bool StringFilter::filterAcceptsRow(int row, const QModelIndex& parent) const
{
    QAbstractItemModel* model = sourceModel();
    if (onlyProblems_) {
        const int worst =
            model->index(row, 0, parent).data(StringTableModel::kWorstLevelRole).toInt();
        if (worst > static_cast<int>(ProblemLevel::Warning)) {
            return false;
        }
    }
    if (search_.isEmpty()) {
        return true;
    }
    for (const int column :
         {StringTableModel::Number, StringTableModel::Object, StringTableModel::Text}) {
        const QString shown =
            model->index(row, column, parent).data(StringTableModel::kSortRole).toString();
        if (shown.contains(search_, Qt::CaseInsensitive)) {
            return true;
        }
    }
    return false;
}

} // namespace tintomat
