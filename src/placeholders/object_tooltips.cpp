/*
 * Gathers an object's tooltip texts from the map's string uses into one row per level, and works
 * out from those rows what the later levels would say if made from level 1. TooltipsOf does the
 * gathering and decides how many rows there are; LevelsFromFirst and PreviewLevelsOf only read its
 * result. Nothing here changes the map or the table: the made texts go back to the caller as a
 * list.
 */
#include "object_tooltips.h"

#include "level_template.h"

#include <algorithm>

namespace tintomat {

TooltipFields TooltipFieldsOf(ObjectFileKind kind)
{
    switch (kind) {
    case ObjectFileKind::Abilities:
        return {"atp1", "aub1"};
    case ObjectFileKind::Upgrades:
        return {"gtp1", "gub1"};
    case ObjectFileKind::Buffs:
        return {"ftip", "fube"};
    case ObjectFileKind::Units:
    case ObjectFileKind::Items:
        return {"utip", "utub"};
    case ObjectFileKind::Destructibles:
    case ObjectFileKind::Doodads:
        break;
    }
    return {"", ""};
}

std::optional<ObjectTooltips> TooltipsOf(const MapStringUses& uses, const StringTable* table,
                                         const ObjectValues& values, std::string_view object)
{
    const MapObject* found = values.Find(object);
    if (!found) {
        return std::nullopt;
    }
    ObjectTooltips tooltips;
    tooltips.object = found->id;
    tooltips.baseObject = found->baseId;
    const TooltipFields fields = TooltipFieldsOf(found->kind);
    // Only a starting point: 3 levels seen and a text at level 4 give 4 rows.
    int most = values.LevelsSeen(*found);
    struct Found
    {
        int level;
        bool ubertip;
        TooltipText text;
    };
    // Kept aside until all uses are read, since the number of rows is known only then.
    std::vector<Found> texts;
    const auto& all = uses.Uses();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const StringPlace& place = all[i].place;
        if (place.where != StringPlace::Where::Object || place.object != found->id ||
            place.file.find(found->data->FileName()) == std::string::npos) {
            continue;
        }
        TooltipText text;
        text.use = i;
        text.number = all[i].number;
        if (all[i].number) {
            const auto index = table ? table->IndexOf(*all[i].number) : std::nullopt;
            // A reference without a string behind it, or without a table, is dropped: the level
            // then looks as if it had no text.
            if (!index) {
                continue;
            }
            text.text = std::string(table->CurrentText(*index));
        } else {
            text.text = std::string(all[i].text);
        }
        if (place.fieldId == "aret") {
            tooltips.researchTip = std::move(text);
        } else if (place.fieldId == "arut") {
            tooltips.researchUbertip = std::move(text);
        } else if (place.fieldId == fields.tip || place.fieldId == fields.ubertip) {
            most = std::max(most, static_cast<int>(place.level));
            texts.push_back({place.level, place.fieldId == fields.ubertip, std::move(text)});
        }
    }
    // A kind with levels starts at row 1, another has its single row at 0; the max below keeps one
    // row even when nothing was seen.
    const int first = HasLevels(found->kind) ? 1 : 0;
    for (int level = first; level <= std::max(first, most); ++level) {
        tooltips.levels.push_back(LevelTooltip{level, std::nullopt, std::nullopt});
    }
    for (Found& text : texts) {
        // A level 0 text of a kind with levels has no row, and its index would wrap around as
        // unsigned.
        if (text.level < first || text.level > std::max(first, most)) {
            continue;
        }
        // Level 3 of an ability is at index 2. Of two texts for the same place, the later use
        // stays.
        LevelTooltip& at = tooltips.levels[static_cast<std::size_t>(text.level - first)];
        (text.ubertip ? at.ubertip : at.tip) = std::move(text.text);
    }
    return tooltips;
}

std::vector<LevelWrite> LevelsFromFirst(const ObjectTooltips& tooltips)
{
    std::vector<LevelWrite> writes;
    const auto& levels = tooltips.levels;
    if (levels.empty() || levels.front().level != 1) {
        return writes;
    }
    for (std::size_t i = 1; i < levels.size(); ++i) {
        for (const bool ubertip : {false, true}) {
            const auto& model = ubertip ? levels.front().ubertip : levels.front().tip;
            // Without level 1's title no title is made for any level, even one that has its own;
            // the same goes for the body.
            if (!model) {
                continue;
            }
            LevelFromTemplate made = MakeLevel(model->text, levels[i].level);
            // Listed even when equal to the current text, as Writable() sorts that out: 3 levels
            // with both texts give 4 writes.
            writes.push_back({levels[i].level, ubertip, ubertip ? levels[i].ubertip : levels[i].tip,
                              std::move(made.text), std::move(made.handNumbers)});
        }
    }
    return writes;
}

PreviewLevels PreviewLevelsOf(const ObjectTooltips& tooltips, int own)
{
    PreviewLevels levels{tooltips.object, own, {}};
    for (const LevelTooltip& level : tooltips.levels) {
        if (level.level >= 1) {
            // A missing title still takes its place, so that titles[i] stays level i + 1.
            levels.titles.push_back(level.tip ? std::optional(level.tip->text) : std::nullopt);
        }
    }
    return levels;
}

} // namespace tintomat
