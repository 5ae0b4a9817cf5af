#include "given_values.h"

#include "decimal_text.h"
#include "hex_text.h"

namespace tintomat {

Given<ColorValue> ReadColor(std::string_view given)
{
    if (const std::optional<ColorValue> color =
            RgbHexToColor(given.starts_with('#') ? given.substr(1) : given)) {
        return {color, {}};
    }
    return {std::nullopt, "couleur invalide : « " + std::string(given) +
                              " » (six chiffres hexadécimaux RRGGBB attendus, par exemple FF0000)"};
}

Given<std::string> ReadOpacity(std::string_view percent)
{
    const std::optional<double> value = ParseDecimal(percent);
    if (!value || !(*value >= 0.0 && *value <= 100.0)) {
        return {std::nullopt, "opacité invalide : « " + std::string(percent) +
                                  " » (un nombre de 0 à 100 attendu)"};
    }
    return {PercentToAlphaHex(percent), {}};
}

Given<GradientStop> ReadStop(std::string_view given)
{
    const std::size_t at = given.find('@');
    Given<ColorValue> color = ReadColor(given.substr(0, at));
    if (!color.value) {
        return {std::nullopt, std::move(color.refusal)};
    }
    GradientStop stop{*color.value, std::nullopt};
    if (at != std::string_view::npos) {
        const std::string_view placeText = given.substr(at + 1);
        const std::optional<double> place = ParseDecimal(placeText);
        if (!place || !(*place >= 0.0 && *place <= 100.0)) {
            return {std::nullopt,
                    "place invalide : « " + std::string(placeText) + " » (de 0 à 100 % attendue)"};
        }
        stop.position = *place;
    }
    return {stop, {}};
}

std::string NoSavingsFit(std::size_t bytes)
{
    return "aucune économie ne fait tenir ce dégradé dans " + std::to_string(bytes) + " octets";
}

} // namespace tintomat
