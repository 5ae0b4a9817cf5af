/*
 * Gathers into one list the strings that a map's object data, scripts and info use, then judges
 * them. The three Add methods bring their source's entries to one shape, with a number when the
 * text refers to the table and without when it is inline. They append to uses_, and the index
 * there is how a problem points back to its use. Problems checks the whole list against the
 * table's numbers, while InlineProblems checks a single use with another text; both go through
 * CheckInline, so an inline string is judged by the same rules either way.
 */
#include "string_uses.h"

#include "gamerules/game_text.h"
#include "mapuses/trigger_string.h"
#include "objectdata/object_fields.h"
#include "wording/french_count.h"

#include <algorithm>
#include <unordered_set>

namespace tintomat {

namespace {

// An id as a place shows it: its bytes, or each unprintable one as \xNN.
std::string PrintableId(std::string_view id)
{
    std::string out;
    for (const char c : id) {
        const auto u = static_cast<unsigned char>(c);
        // Bytes 0x20 to 0x7E stay as they are, so A000 is unchanged. Byte 0x1F becomes "\x1F", its
        // high half 1 and low half 15 each picking a digit of kHex.
        if (u >= 0x20 && u < 0x7F) {
            out += c;
        } else {
            constexpr char kHex[] = "0123456789ABCDEF";
            out += "\\x";
            out += kHex[u >> 4];
            out += kHex[u & 0xF];
        }
    }
    return out;
}

} // namespace

// Gives a message its opening, such as "war3map.w3a : A000, Tip, niveau 2" or "war3map.j:12:5". A
// level of 0 and an empty call are left out. This form is for reading; the names FindInline
// matches are InlineName's.
std::string DescribePlace(const StringPlace& place)
{
    switch (place.where) {
    case StringPlace::Where::Object: {
        std::string out = place.file + " : " + place.object + ", " + place.field;
        if (place.level > 0) {
            out += ", niveau " + std::to_string(place.level);
        }
        return out;
    }
    case StringPlace::Where::Script: {
        std::string out =
            place.file + ":" + std::to_string(place.line) + ":" + std::to_string(place.column);
        if (!place.call.empty()) {
            out += ", " + place.call;
        }
        return out;
    }
    case StringPlace::Where::Info:
        return place.file + " : " + place.infoField;
    }
    return {};
}

void MapStringUses::AddObjects(const ObjectData& data)
{
    const auto& objects = data.Objects();
    const auto& mods = data.Modifications();
    for (std::size_t i = 0; i < mods.size(); ++i) {
        const Modification& mod = mods[i];
        if (mod.type != ValueType::String) {
            continue;
        }
        const std::string_view text = data.Text(i);
        const auto number = TriggerStringNumber(text);
        const ObjectField* field = FieldOfId(data.Kind(), mod.field);
        // A reference to the table is kept even in an unknown field, or its string would be told
        // as unused. Inline text in an unknown field is dropped, as nothing says what it is.
        if (!number && field == nullptr) {
            continue;
        }
        StringUse use;
        use.number = number;
        use.text = text;
        StringPlace& place = use.place;
        place.where = StringPlace::Where::Object;
        place.file = data.FileName();
        place.object = PrintableId(objects[mod.object].Id());
        place.fieldId = PrintableId(mod.field);
        place.field = field != nullptr ? std::string(field->name) : place.fieldId;
        // Files whose kind has no levels get 0 whatever the modification holds, and the names and
        // messages leave that out.
        place.level = HasLevels(data.Kind()) ? mod.level : 0;
        // The index among the modifications, not among the uses: if modification 0 is a number and
        // 1 a string, the first use holds 1. ObjectData finds and edits the string by it.
        place.modification = i;
        if (field != nullptr) {
            place.kind = field->kind;
            place.editorOnly = field->editorOnly;
        }
        uses_.push_back(std::move(use));
    }
}

void MapStringUses::AddScript(std::string_view fileName, const std::vector<ScriptString>& strings)
{
    for (const ScriptString& literal : strings) {
        StringUse use;
        // Every literal becomes a use, even one with no kind: a reference passed to an unknown
        // call still marks its table string as used.
        use.number = TriggerStringNumber(literal.text);
        use.text = literal.text;
        StringPlace& place = use.place;
        place.where = StringPlace::Where::Script;
        place.file = std::string(fileName);
        place.line = literal.line;
        place.column = literal.column;
        place.call = std::string(literal.call);
        place.kind = literal.kind;
        uses_.push_back(std::move(use));
    }
}

void MapStringUses::AddInfo(std::string_view fileName, const MapInfo& info)
{
    for (const InfoString& string : info.strings) {
        StringUse use;
        use.number = TriggerStringNumber(string.text);
        use.text = string.text;
        StringPlace& place = use.place;
        place.where = StringPlace::Where::Info;
        place.file = std::string(fileName);
        place.infoField = InfoFieldName(string);
        // Carried with the place so that CheckInline can compare it with the text's size without
        // the info at hand.
        place.bytesKept = InfoFieldBytesKept(string.field);
        place.kind = KindOfInfoField(string.field);
        uses_.push_back(std::move(use));
    }
}

std::vector<const StringUse*> MapStringUses::UsesOf(std::size_t number) const
{
    std::vector<const StringUse*> out;
    for (const StringUse& use : uses_) {
        // An inline use has no number and so equals none. The pointers are to elements of uses_,
        // and adding more uses may leave them dangling.
        if (use.number == number) {
            out.push_back(&use);
        }
    }
    return out;
}

std::vector<UseProblem> MapStringUses::InlineProblems(std::size_t use, std::string_view text) const
{
    // The change is made on a copy, so uses_ keeps the text as read. An index past the end throws,
    // through at.
    StringUse edited = uses_.at(use);
    edited.text = text;
    std::vector<UseProblem> out;
    // A use that refers to the table gives no problems here, its text being the table's.
    if (!edited.number) {
        CheckInline(edited, use, out);
    }
    return out;
}

void MapStringUses::CheckInline(const StringUse& use, std::size_t index,
                                std::vector<UseProblem>& out) const
{
    CheckAsTheGame(use, index, out);
    // Stands outside CheckAsTheGame, which returns early for an editor-only field: too long a text
    // there is still an error. A text of exactly kInlineStringLimit bytes passes.
    if (use.place.where == StringPlace::Where::Object && use.text.size() > kInlineStringLimit) {
        out.push_back(UseProblem{ProblemLevel::Error,
                                 DescribePlace(use.place) + " : chaîne en ligne de " +
                                     CountOf(use.text.size(), "octet", "octets") +
                                     " ; le jeu ne charge pas une carte dont une chaîne en "
                                     "ligne atteint 1 024 octets",
                                 std::nullopt, index});
    }
    // Counted in bytes, not characters: if 36 are kept, 36 pass and 37 give the warning, and an
    // accented letter in UTF-8 takes two of them or more.
    if (use.place.where == StringPlace::Where::Info && use.text.size() > use.place.bytesKept) {
        out.push_back(UseProblem{
            ProblemLevel::Warning,
            DescribePlace(use.place) + " : " + CountOf(use.text.size(), "octet", "octets") +
                " ; le jeu n'en garde que les " + std::to_string(use.place.bytesKept) + " premiers",
            std::nullopt, index});
    }
}

void MapStringUses::CheckAsTheGame(const StringUse& use, std::size_t index,
                                   std::vector<UseProblem>& out) const
{
    // A text of no known kind (a model's path, a literal no text native shows) is not read as
    // the game's; nor is an editor-only one. An object's inline string past the game's limit is
    // told once, as the error that it is.
    if (!use.place.kind || use.place.editorOnly) {
        return;
    }
    const GameText game = ReadAsTheGame(use.text, *use.place.kind);
    for (const GameProblem& problem : game.problems) {
        // Problems of level Told are not passed on. A size problem is held back only for an
        // object's string over the limit, which CheckInline reports itself; for scripts and the
        // info it is kept.
        if (problem.level == ProblemLevel::Told ||
            (problem.kind == ProblemKind::Size && use.place.where == StringPlace::Where::Object &&
             use.text.size() > kInlineStringLimit)) {
            continue;
        }
        // Line and column here are those within the text, while the place before them says where
        // the string stands in the map.
        out.push_back(UseProblem{problem.level,
                                 DescribePlace(use.place) + " (" + std::to_string(problem.line) +
                                     ":" + std::to_string(problem.column) +
                                     " du texte) : " + ProblemMessage(problem),
                                 std::nullopt, index});
    }
}

std::vector<UseProblem> MapStringUses::Problems(std::span<const std::size_t> tableNumbers) const
{
    std::vector<UseProblem> out;
    const std::unordered_set<std::size_t> inTable(tableNumbers.begin(), tableNumbers.end());
    std::unordered_set<std::size_t> used;
    for (std::size_t i = 0; i < uses_.size(); ++i) {
        const StringUse& use = uses_[i];
        if (use.number) {
            // Noted before the table is looked at, which is harmless for a missing number: only
            // numbers from tableNumbers can be told as unused.
            used.insert(*use.number);
            if (inTable.count(*use.number) == 0) {
                // The game shows the reference as the map writes it, zeros and all.
                const std::string reference(use.text);
                out.push_back(UseProblem{
                    ProblemLevel::Error,
                    DescribePlace(use.place) + " : la table n'a pas de chaîne " +
                        std::to_string(*use.number) + " ; le jeu affiche « " + reference + " »",
                    use.number, i});
            }
            // A reference ends here, as the checks below are for text the map's files hold
            // themselves.
            continue;
        }
        CheckInline(use, i, out);
    }
    std::vector<std::size_t> unused;
    for (const std::size_t number : tableNumbers) {
        if (used.count(number) == 0) {
            unused.push_back(number);
        }
    }
    // A number given twice must be told once, and unique only removes neighbours, so the sort
    // comes first. With 3, 1, 3, 2 in the table and only 2 used, 3, 1, 3 becomes 1, 3 and gives
    // two remarks.
    std::sort(unused.begin(), unused.end());
    unused.erase(std::unique(unused.begin(), unused.end()), unused.end());
    for (const std::size_t number : unused) {
        // These have a number but no use to point to, and they follow all the problems found at
        // uses, in ascending order.
        out.push_back(UseProblem{ProblemLevel::Remark,
                                 "chaîne " + std::to_string(number) +
                                     " inutilisée : aucune donnée de la carte n'y renvoie",
                                 number, std::nullopt});
    }
    return out;
}

} // namespace tintomat
