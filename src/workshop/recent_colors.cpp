/*
 * Keeps the recent colors in the settings as a list of hex texts, latest first, reading and
 * writing the whole list each time.
 */
#include "recent_colors.h"

#include "colorcode/hex_text.h"
#include "platform/session/program_settings.h"

#include <QStringList>
#include <algorithm>

namespace tintomat {

namespace {

const QString kRecentKey = QStringLiteral("atelierDeDegrades/couleursRecentes");

} // namespace

std::vector<ColorValue> RecentColors()
{
    std::vector<ColorValue> colors;
    const QStringList kept = ProgramSettings().value(kRecentKey).toStringList();
    for (const QString& digits : kept) {
        // An entry that doesn't read as a color is skipped and takes none of the places.
        if (const auto color = RgbHexToColor(digits.toStdString());
            color && colors.size() < kRecentColors) {
            colors.push_back(*color);
        }
    }
    return colors;
}

void RememberRecentColor(ColorValue color)
{
    std::vector<ColorValue> colors = RecentColors();
    // Moves a color already there instead of doubling it: A, B, C becomes C, A, B when C is
    // remembered.
    std::erase(colors, color);
    colors.insert(colors.begin(), color);
    QStringList kept;
    for (std::size_t i = 0; i < colors.size() && i < kRecentColors; ++i) {
        kept << QString::fromStdString(ColorToRgbHex(colors[i]));
    }
    ProgramSettings().setValue(kRecentKey, kept);
}

} // namespace tintomat
