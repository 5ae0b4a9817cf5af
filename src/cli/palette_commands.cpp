/*
 * Lists the named colors and the gradient presets on the command line, and finds one preset by its
 * name for the gradient command. AllPresets joins the built-in and the saved presets into one
 * list, which both the lookup and the listing go through, so they agree on what exists and in what
 * order. The two commands check their options first and then write one line an entry, its fields
 * parted by tabs.
 */
#include "palette_commands.h"

#include "cli_io.h"
#include "colorcode/built_in_gradients.h"
#include "colorcode/hex_text.h"
#include "colorcode/named_colors.h"
#include "command_options.h"
#include "commands.h"
#include "presets/user_presets.h"

namespace tintomat {

std::vector<NamedGradient> AllPresets()
{
    std::vector<NamedGradient> presets;
    for (const BuiltInPreset& builtIn : BuiltInPresets()) {
        NamedGradient preset{builtIn.name, {}};
        for (std::size_t i = 0; i < builtIn.count; ++i) {
            // Built-in colors have no place of their own, so PresetLines writes them without an @.
            preset.gradient.stops.push_back({builtIn.colors[i], std::nullopt});
        }
        presets.push_back(std::move(preset));
    }
    for (NamedGradient& preset : UserPresets()) {
        presets.push_back(std::move(preset));
    }
    return presets;
}

// The first match wins: as the built-in presets come first, a saved one of the same name, case
// aside, is not reached here.
std::optional<NamedGradient> PresetNamed(const QString& name)
{
    for (NamedGradient& preset : AllPresets()) {
        if (QString::fromStdString(preset.name).compare(name, Qt::CaseInsensitive) == 0) {
            // The list is a temporary of this loop, so the match is moved out rather than copied.
            return std::move(preset);
        }
    }
    return std::nullopt;
}

namespace {

// The names the color options take, one a line with its RRGGBB.
std::string ColorNameLines()
{
    std::string out;
    for (const NamedColor& known : KnownColorNames()) {
        out += std::string(known.name) + '\t' + ColorToRgbHex(known.color) + '\n';
    }
    return out;
}

// The presets, one a line with its colors, each with its place when it has one.
std::string PresetLines(const std::vector<NamedGradient>& presets)
{
    std::string out;
    for (const NamedGradient& preset : presets) {
        out += preset.name;
        for (const GradientStop& stop : preset.gradient.stops) {
            out += '\t' + ColorToRgbHex(stop.color);
            if (stop.position) {
                // The cast drops the decimals: a stop at 33.3 is listed as RRGGBB@33.
                out += '@' + std::to_string(static_cast<int>(*stop.position));
            }
        }
        out += '\n';
    }
    return out;
}

} // namespace

int RunColorNamesCommand(const CommandArguments& command)
{
    CommandOptions options(command.name,
                           QStringLiteral("Donne les noms de couleur que les options de couleur "
                                          "prennent, un par ligne avec son RRGGBB : les couleurs "
                                          "de joueur en français et en anglais, puis les noms de "
                                          "CSS."),
                           command.raw);
    if (const auto ended = options.ParseAloneOrEnd(command.arguments)) {
        return *ended;
    }
    return WriteResult(ColorNameLines());
}

int RunPresetsCommand(const CommandArguments& command)
{
    CommandOptions options(command.name,
                           QStringLiteral("Donne les préréglages de dégradé que « tintomat degrade "
                                          "--prereglage » prend : ceux de Tintomat, puis ceux "
                                          "enregistrés dans l'atelier, un par ligne avec ses "
                                          "couleurs."),
                           command.raw);
    if (const auto ended = options.ParseAloneOrEnd(command.arguments)) {
        return *ended;
    }
    return WriteResult(PresetLines(AllPresets()));
}

} // namespace tintomat
