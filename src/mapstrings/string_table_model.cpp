/*
 * Serves a map's strings to Qt views as one flat grid: the table's strings first, then the inline
 * strings of the map's files. A new table, a new translation or an edit re-runs the checks it
 * touches and drops the cached texts it outdates before the views are told, and they read back
 * through data, which hands rows past the table to InlineData. Shown builds a row's visible and
 * searchable texts on first request and keeps them in shown_, which therefore needs one entry per
 * row. StringFilter sits on top and decides from the search and worst-level roles alone.
 */
#include "string_table_model.h"

#include "game_text_delegate.h"
#include "mapuses/inline_name.h"
#include "wording/french_count.h"

#include <QApplication>
#include <QFont>
#include <QStyle>
#include <algorithm>

namespace tintomat {

namespace {

QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Levels with a count of zero are left out: {2, 0, 1} gives a part for the errors and one for the
// remarks, joined by a comma, and all zeros give an empty string.
QString ProblemsInWords(const std::array<std::size_t, kProblemLevels>& problems)
{
    QStringList words;
    const auto count = [&](std::size_t n, std::string_view one, std::string_view many) {
        if (n > 0) {
            words << QString::fromStdString(CountOf(n, one, many));
        }
    };
    count(problems[0], "erreur", "erreurs");
    count(problems[1], "avertissement", "avertissements");
    count(problems[2], "remarque", "remarques");
    return words.join(QStringLiteral(", "));
}

QString ProblemsInWords(const CheckedString& checked)
{
    return ProblemsInWords(checked.problems);
}

QString CapitalLevel(ProblemLevel level)
{
    return FromUtf8(LevelLabel(level));
}

// The messages of a string's problems, one a line: what its counts stand for.
QString ProblemsListed(const std::vector<TableProblem>& problems, std::size_t number)
{
    QStringList lines;
    for (const TableProblem& problem : problems) {
        // The list covers the whole table, so one string's messages are picked out by its number.
        // Told messages are skipped, as ProblemsInWords has no count for them either.
        if (problem.number != number || problem.level == ProblemLevel::Told) {
            continue;
        }
        lines << QStringLiteral("%1 : %2").arg(CapitalLevel(problem.level),
                                               QString::fromStdString(problem.message));
    }
    return lines.join(u'\n');
}

// The counts are indexed by level with the gravest first, so the first one above zero is the
// worst: {0, 3, 5} gives Warning. Told stands for no problem at all.
ProblemLevel WorstLevel(const std::array<std::size_t, kProblemLevels>& problems)
{
    for (std::size_t level = 0; level < kProblemLevels; ++level) {
        if (problems[level] > 0) {
            return static_cast<ProblemLevel>(level);
        }
    }
    return ProblemLevel::Told;
}

ProblemLevel WorstLevel(const CheckedString& checked)
{
    return WorstLevel(checked.problems);
}

QVariant LevelIcon(ProblemLevel worst)
{
    switch (worst) {
    case ProblemLevel::Error:
        return QApplication::style()->standardIcon(QStyle::SP_MessageBoxCritical);
    case ProblemLevel::Warning:
        return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
    case ProblemLevel::Remark:
        return QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation);
    case ProblemLevel::Told:
        // Falls through to the empty variant, so a string free of problems gets no icon.
        break;
    }
    return {};
}

// Inline rows sort after every number of the table, in the order of the map's files.
constexpr qulonglong kInlineSortBase = qulonglong{1} << 62;

} // namespace

// Compatibility decomposition splits an accented letter into its base and a combining mark, and
// dropping the marks leaves the base: "Épée" becomes "epee". A letter without a decomposition,
// such as "œ", stays itself. Both the searched text and the query have to pass through here, or
// they will not meet.
QString FoldedForSearch(const QString& text)
{
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString folded;
    folded.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() != QChar::Mark_NonSpacing) {
            folded += c;
        }
    }
    return folded.toCaseFolded();
}

StringTableModel::StringTableModel(QObject* parent) : QAbstractTableModel(parent) {}

// The table, the kind and the map's fields are stored before CheckTable, which reads all three.
// The translation already held is kept and is checked and paired again with the new table. A null
// table leaves check_ empty and the model without rows.
void StringTableModel::SetTable(std::unique_ptr<StringTable> table, TextKind unfielded,
                                std::optional<DataFields> fromData)
{
    beginResetModel();
    table_ = std::move(table);
    unfielded_ = unfielded;
    fromData_ = std::move(fromData);
    check_.reset();
    if (table_) {
        CheckTable();
    }
    CheckTranslation();
    PairRows();
    endResetModel();
}

void StringTableModel::SetMapData(std::shared_ptr<MapFolderData> data)
{
    beginResetModel();
    // The inline strings view the files in data_, so they are dropped before the files are
    // replaced and built again from the new ones.
    inline_.reset();
    data_ = std::move(data);
    if (data_) {
        inline_.emplace(*data_);
    }
    // Clearing before resizing makes each entry new; a resize alone would keep texts cached from
    // the earlier files.
    shown_.clear();
    shown_.resize(static_cast<std::size_t>(rowCount()));
    endResetModel();
}

// With 100 table strings and 5 inline ones, rows 100 to 104 give 0 to 4 and other rows give
// nothing. The negative test comes first because the cast to an unsigned type would turn -1 into a
// huge row.
std::optional<std::size_t> StringTableModel::InlineAt(int row) const
{
    if (row < 0 || !inline_ || static_cast<std::size_t>(row) < TableRows() ||
        static_cast<std::size_t>(row) - TableRows() >= inline_->Size()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(row) - TableRows();
}

// The reverse of InlineAt, without a range check: the caller passes an index that Inline() holds.
int StringTableModel::RowOfInline(std::size_t at) const
{
    return static_cast<int>(TableRows() + at);
}

bool StringTableModel::AnyEdited() const
{
    return (table_ && table_->AnyEdited()) || (translation_ && translation_->AnyEdited()) ||
           (inline_ && inline_->AnyEdited());
}

// An empty string means the text can be edited. Of the places that cannot, whatever is not in the
// script gets the wording for the map's info.
QString StringTableModel::ReadOnlyReason(const StringPlace& place)
{
    if (EditableInline(place)) {
        return {};
    }
    return place.where == StringPlace::Where::Script
               ? QStringLiteral("Les chaînes du script sont lues, jamais réécrites : le script "
                                "se change dans l'éditeur de la carte")
               : QStringLiteral("Les textes des informations de la carte sont lus, jamais "
                                "réécrits : ils se changent dans l'éditeur de la carte");
}

// Needs table_ to be set. The check is built again as a whole from the current texts, so it has to
// run after an edit is stored, not before.
void StringTableModel::CheckTable()
{
    check_.emplace(*table_, unfielded_, fromData_ ? &*fromData_ : nullptr);
    if (mapCheck_) {
        mapCheck_(*table_, *check_);
    }
}

// A null translation takes the current one away: parity_ and pairs_ end up empty, and
// TranslationIndex then finds nothing for any row.
void StringTableModel::SetTranslation(std::unique_ptr<StringTable> translation)
{
    beginResetModel();
    translation_ = std::move(translation);
    CheckTranslation();
    PairRows();
    endResetModel();
}

void StringTableModel::PairRows()
{
    // Numbers never change once read: rows and their pairs hold until a table is replaced.
    const std::size_t rows = table_ ? table_->Strings().size() : 0;
    // Without a translation the list stays empty rather than full of kNoPair. With source numbers
    // 1, 2, 5 and a translation holding 1 and 5 in that order, it becomes 0, kNoPair, 1.
    pairs_.assign(translation_ ? rows : 0, kNoPair);
    for (std::size_t row = 0; row < pairs_.size(); ++row) {
        pairs_[row] = translation_->IndexOf(table_->Strings()[row].number).value_or(kNoPair);
    }
    // The cached rows hold the paired translation's text as well, so they cannot outlive the
    // pairs. The new length counts the inline rows too, since Shown indexes them after the
    // table's.
    shown_.clear();
    shown_.resize(rows + (inline_ ? inline_->Size() : 0));
}

// Fills the mutable cache from a const method, so row must lie within shown_. The reference points
// into that vector and should not be kept across a call that resizes or reassigns it.
const StringTableModel::ShownRow& StringTableModel::Shown(std::size_t row) const
{
    ShownRow& shown = shown_[row];
    if (!shown.made && row >= TableRows()) {
        // Setting this here also keeps an inline row out of the block below, which would index the
        // table past its end.
        shown.made = true;
        const std::size_t at = row - TableRows();
        const StringPlace& place = inline_->Use(at).place;
        shown.text = FromUtf8(VisibleStart(inline_->CurrentText(at)));
        // The line breaks between the parts keep a one-line search from matching across the end of
        // one part and the start of the next.
        shown.search =
            FoldedForSearch(QString::fromStdString(InlineName(place)) + u'\n' +
                            QString::fromStdString(InlineObject(place)) + u'\n' + shown.text);
    }
    if (!shown.made) {
        shown.made = true;
        shown.text = FromUtf8(VisibleStart(table_->CurrentText(row)));
        const std::optional<std::size_t> translated = TranslationIndex(static_cast<int>(row));
        shown.translated = translated
                               ? FromUtf8(VisibleStart(translation_->CurrentText(*translated)))
                               : QStringLiteral("(manque)");
        // The check's strings run parallel to the table's, so the same row index serves both.
        const std::optional<StringField>& field = check_->Strings()[row].field;
        shown.search = FoldedForSearch(QString::number(table_->Strings()[row].number) + u'\n' +
                                       (field ? QString::fromStdString(field->object) : QString()) +
                                       u'\n' + shown.text);
    }
    return shown;
}

// Marks the cached texts of an edited string as stale, so that Shown rebuilds them at the next
// request. Here at counts within its own side: a source string is its own row, an inline one lies
// after the table's rows.
void StringTableModel::Forget(TableSide side, std::size_t at)
{
    if (side == TableSide::Source) {
        shown_[at].made = false;
        return;
    }
    if (side == TableSide::Inline) {
        shown_[TableRows() + at].made = false;
        return;
    }
    // The pairs lead from row to translation only, so the way back from a translation's string is
    // a walk over the rows.
    for (std::size_t row = 0; row < pairs_.size(); ++row) {
        if (pairs_[row] == at) {
            shown_[row].made = false;
        }
    }
}

// Leaves parity_ empty unless both tables are present, so readers test it, or a pair from
// TranslationIndex, before using it.
void StringTableModel::CheckTranslation()
{
    parity_.reset();
    if (table_ && translation_) {
        parity_.emplace(*table_, *translation_, unfielded_);
    }
}

// The bounds test also answers for inline rows, which lie past the end of pairs_, and for a model
// without a translation, where pairs_ is empty.
std::optional<std::size_t> StringTableModel::TranslationIndex(int row) const
{
    if (row < 0 || static_cast<std::size_t>(row) >= pairs_.size() ||
        pairs_[static_cast<std::size_t>(row)] == kNoPair) {
        return std::nullopt;
    }
    return pairs_[static_cast<std::size_t>(row)];
}

// Reading strings as another kind changes their checks but adds or removes no row, so the views
// are told of changed data and need no reset, which would cost them their selection.
void StringTableModel::SetUnfielded(TextKind unfielded)
{
    unfielded_ = unfielded;
    if (table_) {
        CheckTable();
        CheckTranslation();
        shown_.assign(shown_.size(), ShownRow());
        emit dataChanged(index(0, 0), index(rowCount() - 1, Columns - 1));
    }
}

// Text goes to the inline strings or to one of the two tables, and a refusal returns before the
// cache, the checks or the views are touched. After an accepted edit the order matters: the cached
// row is forgotten and the checks are redone before dataChanged, because views may read back as
// soon as they get it. The signal spans the whole grid since a new check can change the problems
// of rows other than the edited one.
std::optional<std::string> StringTableModel::Edit(TableSide side, std::size_t at, std::string text)
{
    if (side == TableSide::Inline) {
        if (!inline_ || at >= inline_->Size()) {
            return std::string("Cette chaîne n'est plus dans les fichiers de la carte : elle ne "
                               "peut pas y être écrite.");
        }
        if (auto refusal = inline_->Edit(at, std::move(text))) {
            return refusal->reason;
        }
        Forget(side, at);
        // The table's strings are checked against the map's texts as they now stand: a level's
        // text inline is what the other levels' strings are compared with.
        if (table_) {
            CheckTable();
        }
        emit dataChanged(index(0, 0), index(rowCount() - 1, Columns - 1));
        return std::nullopt;
    }
    StringTable* edited = side == TableSide::Source ? table_.get() : translation_.get();
    if (edited == nullptr || at >= edited->Strings().size()) {
        return std::string("Cette chaîne n'est plus dans la table : elle ne peut pas y être "
                           "écrite.");
    }
    if (auto refusal = edited->Edit(at, std::move(text))) {
        return refusal->reason;
    }
    Forget(side, at);
    // A string's problems may reach others of its object (a tip and its hotkey).
    if (side == TableSide::Source) {
        CheckTable();
    }
    // Redone for either side, as each text compared may be the one just changed. An inline edit
    // above skips this because it changes neither table.
    CheckTranslation();
    emit dataChanged(index(0, 0), index(rowCount() - 1, Columns - 1));
    return std::nullopt;
}

// A valid parent has no rows because the grid is flat, not a tree. Without a table the count is
// zero even if inline strings are held.
int StringTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !table_
               ? 0
               : static_cast<int>(TableRows() + (inline_ ? inline_->Size() : 0));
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
    // Inline rows have to leave here: the lines below index the table, its check and its pairs by
    // row, and an inline row lies past the end of them.
    if (const std::optional<std::size_t> at = InlineAt(index.row())) {
        return InlineData(*at, index.column(), role);
    }
    const TableString& entry = table_->Strings()[row];
    // Searching and sorting by number ask for these of every row, again and again.
    if (role == kSearchRole) {
        return Shown(row).search;
    }
    if (role == kSortRole && index.column() == Number) {
        return static_cast<qulonglong>(entry.number);
    }
    if ((role == kSortRole || role == Qt::DisplayRole) && index.column() == Text) {
        return Shown(row).text;
    }
    if ((role == kSortRole || role == Qt::DisplayRole) && index.column() == Translated) {
        return Shown(row).translated;
    }
    const CheckedString& checked = check_->Strings()[row];
    const std::optional<std::size_t> translated = TranslationIndex(index.row());
    // An edit on either side marks the row, so a changed translation also gives the star after the
    // number and the bold font.
    const bool edited = table_->Edited(row) || (translated && translation_->Edited(*translated));
    // A string the translation lacks is its error, as the game shows "TRIGSTR_…" there.
    std::array<std::size_t, kProblemLevels> parity{};
    // The parity counts are indexed by the translation's own position, not by the row. A pair
    // exists only when both tables are held, so parity_ is set here.
    if (translated) {
        parity = parity_->Parity()[*translated];
    } else if (translation_) {
        parity[0] = 1;
    }
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        switch (index.column()) {
        case Number:
            // An edit not yet written shows by a mark, as in the editors' tabs.
            return QString::number(entry.number) + (edited ? QStringLiteral(" *") : QString());
        case Where:
            return FromUtf8(
                FieldSourceName(checked.field ? checked.field->source : FieldSource::Table));
        case Object:
            return checked.field ? QString::fromStdString(checked.field->object) : QString();
        case Field:
            return checked.field ? QString::fromStdString(checked.field->field) : QString();
        case Level:
            return checked.field && checked.field->level > 0 ? QString::number(checked.field->level)
                                                             : QString();
        case Kind:
            return FromUtf8(TextKindName(checked.kind));
        case Bytes:
            return static_cast<qulonglong>(checked.bytes);
        case Problems:
            return ProblemsInWords(checked);
        case Text:
            return Shown(row).text;
        case Translated:
            return Shown(row).translated;
        case Parity: {
            if (!translation_) {
                return {};
            }
            // Wraps the bare counts in a CheckedString just to word them. A row without a pair has
            // its one error worded directly, matching the count set above.
            CheckedString counts;
            counts.problems = parity;
            return translated ? ProblemsInWords(counts) : QStringLiteral("1 erreur : manque");
        }
        default:
            return {};
        }
    case kSortRole:
        switch (index.column()) {
        case Number:
            return static_cast<qulonglong>(entry.number);
        case Level:
            // Sorts as a number, with 0 for a string without a field or level; the display leaves
            // such a cell empty.
            return checked.field ? checked.field->level : 0;
        case Bytes:
            return static_cast<qulonglong>(checked.bytes);
        case Problems:
            // Packs the counts into one number so that errors outweigh warnings and warnings
            // outweigh remarks: 2, 3 and 5 give 2003005. The order holds while warnings and
            // remarks each stay below 1000.
            return static_cast<qulonglong>(checked.problems[0] * 1000000 +
                                           checked.problems[1] * 1000 + checked.problems[2]);
        default:
            // The remaining columns sort by the text they display.
            return data(index, Qt::DisplayRole);
        }
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole: {
        // Nothing to tell of a string free of problems: no empty tooltip.
        QString listed;
        if (index.column() == Problems) {
            listed = ProblemsListed(check_->Problems(), entry.number);
        } else if ((index.column() == Translated || index.column() == Parity) && parity_) {
            // Pairs are made by number, so the source string's number also finds the translation's
            // problems.
            listed = ProblemsListed(parity_->Problems(), entry.number);
        }
        return listed.isEmpty() ? QVariant() : QVariant(listed);
    }
    // Gives the whole current text, where the display role gives only its visible start. Columns
    // other than Translated get the source text, and a missing translation gives an empty string.
    case GameTextDelegate::kMapTextRole: {
        const std::string_view text =
            index.column() == Translated
                ? (translated ? translation_->CurrentText(*translated) : std::string_view())
                : table_->CurrentText(row);
        return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    }
    case kWorstLevelRole: {
        const ProblemLevel own = WorstLevel(checked);
        const ProblemLevel paired = WorstLevel(parity);
        // Lower levels are graver, so the minimum is the worse of the two: a Warning in the source
        // and an Error in the translation give Error. A string the translation lacks counts as an
        // Error here too.
        return static_cast<int>(std::min(own, paired));
    }
    case Qt::DecorationRole:
        if (index.column() == Problems || index.column() == Parity) {
            const ProblemLevel worst =
                index.column() == Problems ? WorstLevel(checked) : WorstLevel(parity);
            if (index.column() == Parity && !translation_) {
                return {};
            }
            return LevelIcon(worst);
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

// The counterpart of data for one inline string, with at as its index in Inline(). The translation
// columns fall to the defaults and stay empty, as inline strings are not paired.
QVariant StringTableModel::InlineData(std::size_t at, int column, int role) const
{
    const StringUse& use = inline_->Use(at);
    const StringPlace& place = use.place;
    const std::array<std::size_t, kProblemLevels>& problems = inline_->Counts(at);
    const bool edited = inline_->Edited(at);
    // Shown counts rows over the whole grid, so the index is shifted past the table's rows.
    const std::size_t row = TableRows() + at;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        switch (column) {
        case Number:
            // The file that holds it stands where a table's string has its number.
            return QString::fromStdString(place.file) + (edited ? QStringLiteral(" *") : QString());
        case Where:
            return FromUtf8(InlineSource(place));
        case Object:
            return QString::fromStdString(InlineObject(place));
        case Field:
            return QString::fromStdString(InlineField(place));
        case Level:
            return place.level > 0 ? QString::number(place.level) : QString();
        case Kind:
            return FromUtf8(TextKindName(*place.kind));
        case Bytes:
            return static_cast<qulonglong>(inline_->CurrentText(at).size());
        case Problems:
            return ProblemsInWords(problems);
        case Text:
            return Shown(row).text;
        default:
            return {};
        }
    case kSortRole:
        switch (column) {
        case Number:
            // The cell displays a file name but sorts by the same unsigned type as the table's
            // numbers, so both kinds of row compare as numbers. The string at index 3 gets the
            // base plus 3.
            return kInlineSortBase + static_cast<qulonglong>(at);
        case Level:
            return place.level;
        case Bytes:
            return static_cast<qulonglong>(inline_->CurrentText(at).size());
        case Problems:
            // The same weights as for the table's rows, so that both kinds sort together by
            // gravity.
            return static_cast<qulonglong>(problems[0] * 1000000 + problems[1] * 1000 +
                                           problems[2]);
        case Text:
            return Shown(row).text;
        default:
            // Ends after one step, since the display role answers for any column without coming
            // back here.
            return InlineData(at, column, Qt::DisplayRole);
        }
    case kSearchRole:
        return Shown(row).search;
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole: {
        if (column == Problems) {
            QStringList lines;
            // These problems already belong to this one string, so no filter by number is needed
            // as in ProblemsListed.
            for (const UseProblem& problem : inline_->Problems(at)) {
                if (problem.level != ProblemLevel::Told) {
                    lines << QStringLiteral("%1 : %2").arg(CapitalLevel(problem.level),
                                                           QString::fromStdString(problem.message));
                }
            }
            return lines.isEmpty() ? QVariant() : QVariant(lines.join(u'\n'));
        }
        // Where it is, and for a script's or the info's text why it stays as it is.
        const QString reason = ReadOnlyReason(place);
        const QString where = QString::fromStdString(DescribePlace(place));
        return reason.isEmpty() ? where : where + u'\n' + reason;
    }
    case GameTextDelegate::kMapTextRole:
        return column == Text ? FromUtf8(inline_->CurrentText(at)) : QVariant();
    case kWorstLevelRole:
        // On the same scale as the table's rows, so StringFilter can judge both kinds alike.
        return static_cast<int>(WorstLevel(problems));
    case Qt::DecorationRole:
        return column == Problems ? LevelIcon(WorstLevel(problems)) : QVariant();
    case Qt::FontRole:
        if (edited) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return {};
    case Qt::TextAlignmentRole:
        // Number is not aligned to the right here because it holds a file name.
        return column == Bytes ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    default:
        return {};
    }
}

QVariant StringTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    // Indexed by column, so these follow the order of the Column enum: a column added there needs
    // its title at the same place here.
    static constexpr const char* kHeaders[] = {"Numéro", "Où",         "Objet",  "Champ",
                                               "Niveau", "Genre",      "Octets", "Problèmes",
                                               "Texte",  "Traduction", "Écarts"};
    return section >= 0 && section < Columns ? QString::fromUtf8(kHeaders[section]) : QVariant();
}

// The query gets the same folding as the rows' search text, so "Épée" finds "epee". Outer spaces
// are trimmed, and a query of spaces alone counts as no search.
void StringFilter::SetSearch(const QString& search)
{
    search_ = FoldedForSearch(search.trimmed());
    invalidate();
}

void StringFilter::SetOnlyProblems(bool only)
{
    onlyProblems_ = only;
    invalidateFilter();
}

// A row has to pass both tests. Column 0 is enough to ask, because the two roles used give the
// same answer in each column of a row.
bool StringFilter::filterAcceptsRow(int row, const QModelIndex& parent) const
{
    QAbstractItemModel* model = sourceModel();
    if (onlyProblems_) {
        const int worst =
            model->index(row, 0, parent).data(StringTableModel::kWorstLevelRole).toInt();
        // Levels grow as they get milder, so this turns away remarks and rows without problems,
        // and keeps errors and warnings.
        if (worst > static_cast<int>(ProblemLevel::Warning)) {
            return false;
        }
    }
    // Returning early also spares building the search text of rows not yet shown.
    if (search_.isEmpty()) {
        return true;
    }
    // The comparison itself is exact, and relies on both sides having been folded beforehand.
    return model->index(row, 0, parent)
        .data(StringTableModel::kSearchRole)
        .toString()
        .contains(search_);
}

} // namespace tintomat
