#pragma once

#include <QString>
#include <optional>

namespace tintomat {

// A color attribute value read the way browsers read legacy HTML ("00FF00" without "#" is
// green): "#rrggbb", the color name as it stands, or nothing for no color.
std::optional<QString> ParseLegacyColor(const QString& value);

// The markup with every color and bgcolor attribute value put into a form Qt's rich-text reader
// knows; an attribute that names no color is dropped.
QString TranslateLegacyColors(const QString& html);

} // namespace tintomat
