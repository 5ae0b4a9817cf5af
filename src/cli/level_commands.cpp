/*
 * Fills one object's tooltips with the values of the map's object data, then prints them level by
 * level, hands a single level to a caller, or rewrites the later levels from level 1. All three
 * paths start in ReadObjectLevels, which reads the object data, then the string table, then
 * gathers the tooltips from both. Printing can do without the table; rewriting cannot. Rewriting
 * also takes the table's lock before reading, edits the table in memory and saves it once at the
 * end.
 */
#include "level_commands.h"

#include "command_options.h"
#include "commands.h"
#include "gamerules/game_text.h"
#include "placeholders/object_tooltips.h"
#include "placeholders/placeholder_fill.h"
#include "platform/maps/map_data.h"
#include "platform/maps/map_table.h"
#include "table_commands.h"
#include "table_save.h"
#include "terminal_text.h"
#include "wording/french_count.h"

#include <memory>
#include <set>

namespace tintomat {

namespace {

// What a map folder says of one object's tooltips.
struct ObjectLevels
{
    // Declared in the order they are built, each from those above, so they are destroyed in
    // reverse. Being held by pointer, the data, table and values keep their addresses when the
    // struct is moved out to the caller.
    std::unique_ptr<MapFolderData> data;
    // Empty when the table could not be read, and `table` is then null.
    std::optional<MapTable> read;
    std::unique_ptr<StringTable> table;
    std::unique_ptr<ObjectValues> values;
    ObjectTooltips tooltips;
};

// An empty result comes with `failure` filled, for the caller to tell. Refusals of single files
// are told here and do not stop the reading.
std::optional<ObjectLevels> ReadObjectLevels(const QString& map, const QString& object,
                                             CommandFailure& failure)
{
    ObjectLevels levels;
    levels.data = ReadMapData(map);
    if (!levels.data) {
        failure = {kExitUsage, QStringLiteral("%1 : un dossier de carte ou une carte .w3x ou .w3m "
                                              "est nécessaire, dont les données d'objets donnent "
                                              "les valeurs")
                                   .arg(map)};
        return std::nullopt;
    }
    for (const std::string& refusal : levels.data->refusals) {
        TellError(QString::fromStdString(refusal));
    }
    // ReadTable needs somewhere to put its status, but it is not looked at: a map without a
    // readable table goes on with a null one, and WriteTemplateLevels tests for that itself.
    int status = kExitSuccess;
    levels.read = ReadTable(map, QString(), status);
    if (levels.read) {
        levels.table = std::make_unique<StringTable>(levels.read->bytes);
    }
    levels.values = std::make_unique<ObjectValues>(levels.data->objects);
    auto tooltips =
        TooltipsOf(levels.data->uses, levels.table.get(), *levels.values, object.toStdString());
    if (!tooltips) {
        failure = {kExitUsage, QStringLiteral("%1 : la carte n'a pas d'objet %2").arg(map, object)};
        return std::nullopt;
    }
    levels.tooltips = std::move(*tooltips);
    return levels;
}

// The text as the game draws it, its lines as lines, for a terminal.
std::string Drawn(std::string_view text, TextKind kind)
{
    const GameText game = ReadAsTheGame(text, kind);
    std::string out;
    for (std::size_t line = 0; line < game.LineCount(); ++line) {
        // The runs of a line are joined first, so AppendVisible sees the whole line at once. The
        // line break is added afterwards, outside its reach.
        std::string raw;
        for (const GameRun& run : game.Line(line)) {
            raw.append(game.Text(run));
        }
        AppendVisible(out, raw);
        out += '\n';
    }
    return out;
}

// A000 based on Aaaa gives "A000 (Aaaa), niveau 2". The base is left out when it is the object
// itself, and the level when it is 0, which marks a text without levels.
std::string LevelHeading(const ObjectTooltips& tooltips, int level)
{
    std::string out = tooltips.object;
    if (tooltips.baseObject != tooltips.object) {
        out += " (" + tooltips.baseObject + ")";
    }
    if (level > 0) {
        out += ", niveau " + std::to_string(level);
    }
    return out + '\n';
}

// Prints the levels' own texts first, then the learning texts once per level, then the values left
// unset.
std::string Printed(const ObjectLevels& levels)
{
    std::string out;
    // Shared by every call of `fill`: a key unset in three levels gets one note, and the notes
    // come out sorted.
    std::set<std::string> unsetKeys;
    // `research` stays empty for a level's own texts. The learning texts pass a level number,
    // since the same text is filled anew for each level.
    auto fill = [&](const std::optional<TooltipText>& text, TextKind kind,
                    std::optional<int> research = std::nullopt) {
        if (!text) {
            // A missing text still gives a full line, so what follows "Titre : " does not run on.
            return std::string("(aucun texte)\n");
        }
        const FilledText filled = FillPlaceholders(text->text, *levels.values, research);
        for (const UnsetValue& unset : filled.unset) {
            // The offsets count in the filled text, not in the source text, and `end` is past the
            // last byte: 4 and 13 cut nine bytes.
            unsetKeys.insert(filled.text.substr(unset.begin, unset.end - unset.begin) + " : " +
                             UnsetValueNote(unset.baseObject));
        }
        return Drawn(filled.text, kind);
    };
    bool first = true;
    for (const LevelTooltip& level : levels.tooltips.levels) {
        out += first ? "" : "\n";
        first = false;
        out += LevelHeading(levels.tooltips, level.level);
        out += "Titre : " + fill(level.tip, TextKind::TooltipTitle);
        out += fill(level.ubertip, TextKind::Tooltip);
    }
    if (levels.tooltips.researchTip || levels.tooltips.researchUbertip) {
        // The object has a single pair of learning texts, so this loop only supplies the level
        // numbers. An object with no levels prints none.
        for (const LevelTooltip& level : levels.tooltips.levels) {
            out += "\n" + LevelHeading(levels.tooltips, level.level) + "Apprendre : " +
                   fill(levels.tooltips.researchTip, TextKind::TooltipTitle, level.level);
            out += fill(levels.tooltips.researchUbertip, TextKind::Tooltip, level.level);
        }
    }
    if (!unsetKeys.empty()) {
        out += '\n';
        for (const std::string& line : unsetKeys) {
            AppendVisible(out, line);
            out += '\n';
        }
    }
    return out;
}

// Writes the levels made from level 1 into the map's table, as `chaines --remplacer` writes a
// string; what is not written (an inline text, a level without a text) and the numbers typed
// by hand are told.
int WriteTemplateLevels(const QString& map, const QString& object)
{
    // Taken before the read and held until the function returns, so the bytes edited are those the
    // save replaces, as far as other writers take the lock too.
    const std::optional<FileLock> lock = HoldTableForSave(map, QString());
    if (!lock) {
        return kExitCannotWrite;
    }
    CommandFailure failure{kExitSuccess, {}};
    std::optional<ObjectLevels> levels = ReadObjectLevels(map, object, failure);
    if (!levels) {
        TellError(failure.message);
        return failure.status;
    }
    if (!levels->table) {
        return kExitCannotRead; // told by ReadTable
    }
    // Level 1 is the model for the others, so it must come first in the list. An object whose only
    // entry is level 0 is turned away here.
    if (levels->tooltips.levels.empty() || levels->tooltips.levels.front().level != 1) {
        TellError(QStringLiteral("%1 n'a pas de niveaux").arg(object));
        return kExitUsage;
    }
    std::string out;
    std::set<std::string> handNumbers;
    for (const LevelWrite& write : LevelsFromFirst(levels->tooltips)) {
        // A set, so a number met in several levels is told once. It sorts as text: "10" comes
        // before "9".
        handNumbers.insert(write.handNumbers.begin(), write.handNumbers.end());
        std::string said = "niveau " + std::to_string(write.level) + ", " +
                           (write.ubertip ? "Ubertip" : "Tip") + " : ";
        // The order of the cases matters: `current` must be known to exist before its number is
        // read, and only a text with a number lives in the table. One already equal to the made
        // text is not edited, so a second run on the same map has nothing to save.
        if (!write.current) {
            said += "la carte n'a pas de texte pour ce niveau : non écrit";
        } else if (!write.current->number) {
            said += "texte dans les données d'objets : non écrit";
        } else if (write.current->text == write.made) {
            said += "déjà ainsi";
        } else {
            const auto index = levels->table->IndexOf(*write.current->number);
            const auto refusal =
                index ? levels->table->Edit(*index, write.made) : std::optional<Refusal>();
            said += refusal ? refusal->reason
                            : "chaîne " + std::to_string(*write.current->number) + " écrite";
        }
        AppendVisible(out, said);
        out += '\n';
    }
    if (!handNumbers.empty()) {
        std::string numbers;
        for (const std::string& number : handNumbers) {
            // The separator goes before each number but the first: "3", then "3, 5".
            numbers += (numbers.empty() ? "" : ", ") + number;
        }
        out += std::string(AgreeingWith(handNumbers.size(),
                                        "Nombre tapé à la main, laissé tel quel : ",
                                        "Nombres tapés à la main, laissés tels quels : ")) +
               numbers + '\n';
    }
    // One save covers every level edited above. When it fails, the function returns before `out`
    // is written, so no line claims a string was written.
    if (levels->table->AnyEdited()) {
        if (const int saved = SaveTable(*levels->read, levels->table->Written(), *lock);
            saved != kExitSuccess) {
            return saved;
        }
    }
    return WriteResult(out);
}

} // namespace

// Reads the whole object again at each call and returns the first level that matches, with its
// values filled in. An empty result comes with `failure` filled.
std::optional<MapTooltip> MapTooltipAt(const QString& map, const QString& object, int level,
                                       CommandFailure& failure)
{
    std::optional<ObjectLevels> levels = ReadObjectLevels(map, object, failure);
    if (!levels) {
        return std::nullopt;
    }
    for (const LevelTooltip& at : levels->tooltips.levels) {
        // An object without levels has its text at level 0, and asking for level 1 finds it: 0
        // answers 1, but not 2.
        if (at.level != level && !(at.level == 0 && level == 1)) {
            continue;
        }
        MapTooltip tooltip;
        // A title or body the map lacks is left as MapTooltip makes it; the level still counts as
        // found.
        if (at.tip) {
            tooltip.title = FillPlaceholders(at.tip->text, *levels->values).text;
        }
        if (at.ubertip) {
            tooltip.body = FillPlaceholders(at.ubertip->text, *levels->values).text;
        }
        return tooltip;
    }
    // Tells how many levels there are, so asking for level 5 of an object with three says so.
    const std::size_t count = levels->tooltips.levels.size();
    failure = {kExitUsage, QStringLiteral("%1 n'a pas de niveau %2 : %3")
                               .arg(object)
                               .arg(level)
                               .arg(QString::fromStdString(CountOf(count, "niveau", "niveaux")))};
    return std::nullopt;
}

int RunLevelsCommand(const CommandArguments& command)
{
    CommandOptions options(
        command.name,
        QStringLiteral("Écrit les infobulles d'un objet de la carte niveau par niveau, comme le "
                       "jeu les montre : les valeurs de ses données d'objets à la place des "
                       "<ID,CLÉ> ; une valeur que la carte ne change pas reste sa clé."),
        command.raw);
    const QCommandLineOption model(
        QStringLiteral("modele"),
        QStringLiteral("Écrit les niveaux 2 et suivants faits sur le niveau 1 (les niveaux des "
                       "<ID,CLÉ> suivent ; les nombres tapés à la main restent, et sont dits), "
                       "puis réécrit la table comme --remplacer de « chaines »."));
    QCommandLineParser& parser = options.Parser();
    parser.addOption(model);
    parser.addPositionalArgument(
        QStringLiteral("carte"),
        QStringLiteral("La carte : son dossier, ou une carte .w3x ou .w3m."));
    parser.addPositionalArgument(QStringLiteral("objet"),
                                 QStringLiteral("L'identifiant de l'objet : A000."));
    // A value here means the command is already over, and it is the exit status to return.
    if (const auto ended = options.ParseOrEnd(command.arguments)) {
        return *ended;
    }
    const QStringList given = parser.positionalArguments();
    // Exactly two: a third argument is refused like a missing one.
    if (given.size() != 2) {
        options.Fail(kExitUsage, QStringLiteral("la carte et l'objet sont nécessaires"));
        return options.Failed();
    }
    // Branches off before the read below, because the rewrite has to do its own reading under the
    // table's lock.
    if (parser.isSet(model)) {
        return WriteTemplateLevels(given[0], given[1]);
    }
    CommandFailure failure{kExitSuccess, {}};
    const std::optional<ObjectLevels> levels = ReadObjectLevels(given[0], given[1], failure);
    if (!levels) {
        options.Fail(failure);
        return options.Failed();
    }
    return WriteResult(Printed(*levels));
}

} // namespace tintomat
