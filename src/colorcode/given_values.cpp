/*
 * Turns what a user typed for a color, an opacity or a gradient stop into values, or into a
 * refusal worded in French that quotes the text. ReadStop builds on ReadColor, which builds on
 * ReadHexColor.
 */
#include "given_values.h"

#include "decimal_text.h"
#include "hex_text.h"
#include "named_colors.h"

namespace tintomat {

// One leading "#" is dropped, so "#FF0000" and "FF0000" read alike.
std::optional<ColorValue> ReadHexColor(std::string_view given)
{
    return RgbHexToColor(given.starts_with('#') ? given.substr(1) : given);
}

Given<ColorValue> ReadColor(std::string_view given)
{
    if (const std::optional<ColorValue> color = ReadHexColor(given)) {
        return *color;
    }
    if (const std::optional<ColorValue> named = ColorNamed(given)) {
        return *named;
    }
    std::string refusal = "couleur invalide : « " + std::string(given) +
                          " » (six chiffres hexadécimaux RRGGBB attendus, par exemple FF0000, "
                          "ou un nom de couleur";
    const std::vector<std::string> near = NearestColorNames(given);
    for (std::size_t i = 0; i < near.size(); ++i) {
        // Two near names a and b end the message with " : a, b ?)"; with none, only the
        // parenthesis closes.
        refusal += (i == 0 ? " : " : ", ") + near[i];
        refusal += i + 1 == near.size() ? " ?" : "";
    }
    return Refusal{refusal + ")"};
}

Given<std::string> ReadOpacity(std::string_view percent)
{
    const std::optional<double> value = ParseDecimal(percent);
    // Both bounds are allowed. "50.5" passes; "50,5" is refused, since ParseDecimal reads no
    // comma.
    if (!value || !(*value >= 0.0 && *value <= 100.0)) {
        return Refusal{"opacité invalide : « " + std::string(percent) +
                       " » (un nombre de 0 à 100 attendu)"};
    }
    return *PercentToAlphaHex(percent);
}

Given<GradientStop> ReadStop(std::string_view given)
{
    // Without "@", substr takes the whole text and the stop has no position. "FF0000@50" gives
    // position 50, and "FF0000@" is refused for its empty place.
    const std::size_t at = given.find('@');
    Given<ColorValue> color = ReadColor(given.substr(0, at));
    if (!color) {
        return std::move(color).refusal();
    }
    GradientStop stop{*color, std::nullopt};
    if (at != std::string_view::npos) {
        const std::string_view placeText = given.substr(at + 1);
        const std::optional<double> place = ParseDecimal(placeText);
        if (!place || !(*place >= 0.0 && *place <= 100.0)) {
            return Refusal{"place invalide : « " + std::string(placeText) +
                           " » (de 0 à 100 % attendue)"};
        }
        stop.position = *place;
    }
    return stop;
}

std::string NoSavingsFit(std::size_t bytes)
{
    return "aucune économie ne fait tenir ce dégradé dans " + std::to_string(bytes) + " octets";
}

} // namespace tintomat
