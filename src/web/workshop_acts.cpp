/*
 * Turns the page's JSON requests into calls on a WorkshopModel and writes the model's draft back
 * as JSON. WorkshopAct parses the request, looks its "act" name up in a table of small functions,
 * and runs the one found with an ActValues that reads the other members by name and type. An act
 * either changes the model or gives a refusal; after a success the whole draft is written anew, so
 * the caller needs no state of its own. All lasting state is in the model passed in.
 */
#include "workshop_acts.h"

#include "colorcode/hex_text.h"
#include "presets/preset_file.h"

#include "json/json_text.h"
#include "json/json_value.h"
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace tintomat {

namespace {

using Type = JsonValue::Type;

// What an act says beside its name.
struct ActValues
{
    // Held by reference, so the parsed JSON must outlive this object; WorkshopAct keeps it in a
    // local for the whole call.
    const JsonValue& act;

    // A missing or non-numeric stop reads as -1, which goes on to the model as it is.
    int Stop() const { return Number("stop", -1); }
    // Clamped before the cast, because converting a double beyond the range of int is undefined.
    // The cast drops the fraction: 2.9 gives 2, and 5e12 gives 1000000000.
    int Number(std::string_view name, int fallback) const
    {
        const JsonValue* value = act.Member(name);
        return value != nullptr && value->type == Type::Number && std::isfinite(value->number)
                   ? static_cast<int>(std::clamp(value->number, -1e9, 1e9))
                   : fallback;
    }
    // Only a JSON true counts: a missing value, a 1 or the string "true" all read as false, so
    // such a request switches the option off.
    bool Flag() const
    {
        const JsonValue* value = act.Member("value");
        return value != nullptr && value->type == Type::Boolean && value->boolean;
    }
    std::string Text(std::string_view name) const
    {
        const JsonValue* value = act.Member(name);
        return value != nullptr && value->type == Type::String ? value->string : std::string();
    }
    // A place given, or null for spread.
    int Place() const
    {
        const JsonValue* value = act.Member("place");
        if (value == nullptr || value->type != Type::Number || !std::isfinite(value->number)) {
            // Anything but a finite number means spread, null and a missing member alike.
            return WorkshopStop::kSpread;
        }
        // A number is always a fixed place, never spread: -3 becomes 0, 140 becomes 100, and 49.5
        // rounds to 50.
        return static_cast<int>(std::lround(std::clamp(value->number, 0.0, 100.0)));
    }
};

// An act done, or why not.
using Act = std::function<std::optional<Refusal>(WorkshopModel&, const ActValues&)>;

// No refusal means success: WorkshopAct tests the optional and writes the draft when it is empty.
std::optional<Refusal> Done()
{
    return std::nullopt;
}

std::optional<Refusal> Refused(std::string reason)
{
    return Refusal{std::move(reason)};
}

// The color is read before the model is touched, so a bad one changes nothing. The stop's index is
// not checked here.
std::optional<Refusal> Colored(WorkshopModel& model, const ActValues& values, int stop)
{
    const std::optional<ColorValue> color = ReadHexColor(values.Text("color"));
    if (!color) {
        return Refused("couleur : six chiffres hexadécimaux RRGGBB attendus, pas « " +
                       values.Text("color") + " »");
    }
    model.SetColor(stop, *color);
    return Done();
}

// Built once, on the first call, then shared by all models: the functions capture nothing and get
// their model and values as arguments.
const std::map<std::string, Act, std::less<>>& Acts()
{
    // "draft" changes nothing, which lets a caller fetch the current draft through the same path
    // as any other act.
    static const std::map<std::string, Act, std::less<>> acts{
        {"draft", [](WorkshopModel&, const ActValues&) { return Done(); }},
        {"open",
         [](WorkshopModel& m, const ActValues& v) {
             std::vector<ColorValue> colors;
             const JsonValue* given = v.act.Member("colors");
             // The conditional yields a temporary list, a copy when colors were given, which the
             // loop keeps alive until it ends.
             for (const JsonValue& color :
                  given != nullptr ? given->items : std::vector<JsonValue>()) {
                 // An entry that is not a readable color string is skipped, not refused. The count
                 // below is of those kept: "FF0000", 5, "00FF00" opens with two stops.
                 if (const auto read = ReadHexColor(color.string);
                     read && color.type == Type::String) {
                     colors.push_back(*read);
                 }
             }
             // Tested before Open, so too few or too many colors leave the present draft in place.
             if (colors.size() < kFewestStops || colors.size() > kMostStops) {
                 return Refused("atelier : de 2 à 16 couleurs RRGGBB attendues");
             }
             m.Open(v.Text("text"), colors, true);
             return Done();
         }},
        {"text",
         [](WorkshopModel& m, const ActValues& v) {
             m.SetText(v.Text("text"));
             return Done();
         }},
        {"choose",
         [](WorkshopModel& m, const ActValues& v) {
             m.Choose(v.Stop());
             return Done();
         }},
        {"color", [](WorkshopModel& m, const ActValues& v) { return Colored(m, v, v.Stop()); }},
        {"place",
         [](WorkshopModel& m, const ActValues& v) {
             m.SetPlace(v.Stop(), v.Place());
             return Done();
         }},
        {"add",
         [](WorkshopModel& m, const ActValues&) {
             m.AddAfterChosen();
             return Done();
         }},
        {"remove",
         [](WorkshopModel& m, const ActValues& v) {
             m.Remove(v.Stop());
             return Done();
         }},
        {"flip",
         [](WorkshopModel& m, const ActValues&) {
             m.Flip();
             return Done();
         }},
        {"rainbow",
         [](WorkshopModel& m, const ActValues&) {
             m.Rainbow();
             return Done();
         }},
        {"randomize",
         [](WorkshopModel& m, const ActValues&) {
             m.Randomize();
             return Done();
         }},
        {"preset",
         [](WorkshopModel& m, const ActValues& v) {
             const std::optional<NamedGradient> preset = ReadPreset(v.Text("preset"));
             if (!preset) {
                 return Refused("ce préréglage n'en est pas un");
             }
             m.ApplyPreset(preset->gradient);
             return Done();
         }},
        {"space",
         [](WorkshopModel& m, const ActValues& v) {
             // Any value other than "oklab", a missing one included, selects sRGB.
             m.SetSpace(v.Text("value") == "oklab" ? MixSpace::Oklab : MixSpace::Srgb);
             return Done();
         }},
        {"reachEnd",
         [](WorkshopModel& m, const ActValues& v) {
             m.SetReachEnd(v.Flag());
             return Done();
         }},
        {"noClosing",
         [](WorkshopModel& m, const ActValues& v) {
             m.SetNoClosing(v.Flag());
             return Done();
         }},
        {"bareBlanks",
         [](WorkshopModel& m, const ActValues& v) {
             m.SetBareBlanks(v.Flag());
             return Done();
         }},
        {"lettersPerColor",
         [](WorkshopModel& m, const ActValues& v) {
             m.SetLettersPerColor(v.Number("value", 1));
             return Done();
         }},
        {"budget",
         [](WorkshopModel& m, const ActValues& v) {
             m.SetBudget(v.Flag());
             return Done();
         }},
        {"budgetBytes",
         [](WorkshopModel& m, const ActValues& v) {
             m.SetBudgetBytes(v.Number("value", 1023));
             return Done();
         }},
        {"undo",
         [](WorkshopModel& m, const ActValues&) {
             m.Undo();
             return Done();
         }},
        {"redo",
         [](WorkshopModel& m, const ActValues&) {
             m.Redo();
             return Done();
         }},
    };
    return acts;
}

// The value is written raw, so it must already be valid JSON, quotes included. The comma comes
// first, so a member must already stand before it.
void AppendMember(std::string& out, std::string_view name, std::string_view value)
{
    out += ',';
    AppendJsonString(out, name);
    out += ':';
    out += value;
}

} // namespace

std::string DraftJson(const WorkshopDraft& draft)
{
    std::string out = "{\"text\":";
    AppendJsonString(out, draft.text);
    out += ",\"stops\":[";
    for (const WorkshopStop& stop : draft.stops) {
        // The first stop is known by its address, which works because the loop takes references
        // into the vector itself.
        out += &stop == draft.stops.data() ? "{\"color\":\"" : ",{\"color\":\"";
        out += ColorToRgbHex(stop.color) + "\",\"place\":";
        // A negative place is written as null, the form that Place() reads back as spread.
        out += stop.place < 0 ? std::string("null") : std::to_string(stop.place);
        out += '}';
    }
    out += ']';
    AppendMember(out, "chosen", std::to_string(draft.chosen));
    AppendMember(out, "space", draft.space == MixSpace::Oklab ? "\"oklab\"" : "\"srgb\"");
    AppendMember(out, "reachEnd", draft.reachEnd ? "true" : "false");
    AppendMember(out, "noClosing", draft.savings.noClosing ? "true" : "false");
    AppendMember(out, "bareBlanks", draft.savings.bareBlanks ? "true" : "false");
    AppendMember(out, "lettersPerColor", std::to_string(draft.savings.lettersPerColor));
    AppendMember(out, "budget", draft.budget ? "true" : "false");
    AppendMember(out, "budgetBytes", std::to_string(draft.budgetBytes));
    // These two texts need JSON escaping, so they go through AppendJsonString instead of
    // AppendMember.
    out += ",\"before\":";
    AppendJsonString(out, draft.before);
    out += ",\"after\":";
    AppendJsonString(out, draft.after);
    out += '}';
    return out;
}

Given<std::string> WorkshopAct(WorkshopModel& model, std::string_view act)
{
    const std::optional<JsonValue> read = ParseJson(act);
    const JsonValue* name = read ? read->Member("act") : nullptr;
    // Text that does not parse and an act name that is missing or not a string get the same
    // refusal.
    if (name == nullptr || name->type != Type::String) {
        return Refusal{"atelier : un objet JSON {\"act\": …} est attendu"};
    }
    const auto found = Acts().find(name->string);
    if (found == Acts().end()) {
        return Refusal{"atelier : acte inconnu « " + name->string + " »"};
    }
    // Each act that can refuse does so before it calls the model, so a refusal leaves the draft as
    // it was.
    if (std::optional<Refusal> refusal = found->second(model, ActValues{*read})) {
        return std::move(*refusal);
    }
    return DraftJson(model.Draft());
}

} // namespace tintomat
