/*
 * Keeps the presets as a list of JSON strings under one settings key, in the order given. Saving
 * replaces the whole list, so callers pass every preset that is to stay.
 */
#include "user_presets.h"

#include "platform/session/program_settings.h"

#include <QStringList>

namespace tintomat {

namespace {

const QString kPresetsKey = QStringLiteral("atelierDeDegrades/prereglages");

} // namespace

std::vector<NamedGradient> UserPresets()
{
    std::vector<NamedGradient> presets;
    const QStringList kept = ProgramSettings().value(kPresetsKey).toStringList();
    for (const QString& json : kept) {
        // Held in a named variable because the view passed to ReadPreset points into it.
        const QByteArray bytes = json.toUtf8();
        if (auto preset = ReadPreset(
                std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))) {
            presets.push_back(std::move(*preset));
        }
    }
    return presets;
}

void KeepUserPresets(const std::vector<NamedGradient>& presets)
{
    QStringList kept;
    for (const NamedGradient& preset : presets) {
        kept << QString::fromStdString(WritePreset(preset));
    }
    ProgramSettings().setValue(kPresetsKey, kept);
}

} // namespace tintomat
