// What the web edition's module gives its callers, as plain C functions: every text goes in as
// UTF-8 bytes and comes out of the session's buffer, where the JavaScript side reads it before
// its next call. A call gives 0, or 1 with a French message in the buffer.
#include "colorcode/built_in_gradients.h"
#include "colorcode/colored_snippet.h"
#include "colorcode/given_values.h"
#include "colorcode/gradient_request.h"
#include "colorcode/gradient_text.h"
#include "colorcode/hex_text.h"
#include "colorcode/player_colors.h"
#include "colorcode/strip_codes.h"
#include "converter/codes_to_html.h"
#include "drawn_lines.h"
#include "gamerules/game_text.h"
#include "gamerules/map_text.h"
#include "mapuses/data_fields.h"
#include "mapuses/map_files.h"
#include "page/preview_page.h"
#include "placeholders/object_values.h"
#include "placeholders/placeholder_checks.h"
#include "placeholders/placeholder_fill.h"
#include "placeholders/placeholder_text.h"
#include "placeholders/table_placeholders.h"
#include "presets/preset_file.h"
#include "problem_list.h"
#include "sentence_json.h"
#include "set_lines.h"
#include "stringtable/string_table.h"
#include "stringtable/table_check.h"
#include "table_json.h"
#include "workshop_acts.h"

#include "json/json_text.h"
#include "json/json_value.h"
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <emscripten/emscripten.h>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tintomat {

namespace {

// What one caller's calls write.
struct Session
{
    std::string out;
    // The map's string table the page has open, its edits with it.
    std::unique_ptr<StringTable> table;
    TextKind unfielded = TextKind::Fragment;
    // The map folder's other files given before its table is opened (object data, script,
    // info), and what they say of its strings once it is.
    std::map<std::string, std::string> mapFiles;
    std::unique_ptr<MapFolderData> data;
    DataFields fields;
    // The map's objects, whose values fill and check the placeholders of the texts read while
    // its folder is open; they view `data`'s object files.
    std::optional<ObjectValues> values;
    ObjectValues noValues; // without a map: every placeholder is its key
    // The page's gradient workshop.
    std::unique_ptr<WorkshopModel> workshop;
};

// The map folder's files given so far read, in place of those read before; the files given
// are the next reading's only.
void ReadMapFiles(Session& session)
{
    std::map<std::string, std::string> given = std::move(session.mapFiles);
    session.mapFiles.clear();
    session.values.reset();
    session.data = GatherMapData(
        {[&given](const char* name, std::vector<std::string>&) -> std::optional<std::string> {
             const auto found = given.find(name);
             return found == given.end() ? std::nullopt : std::optional(std::move(found->second));
         },
         [](const char* name) { return std::string(name); }});
    session.fields = DataFieldsOf(session.data->uses);
    if (session.data->any) {
        session.values.emplace(session.data->objects);
    }
}

const ObjectValues& MapValues(const Session& session)
{
    return session.values ? *session.values : session.noValues;
}

// The open table's strings checked as they stand, their placeholders against the map's objects
// where its folder's files were given, as `verifier` checks them.
void ListTable(Session& session)
{
    const bool fromData = session.data && session.data->any;
    TableCheck check(*session.table, session.unfielded, fromData ? &session.fields : nullptr);
    if (fromData && session.values) {
        AddPlaceholderProblems(check, *session.table, session.data->uses, *session.values);
    }
    session.out = TableJson(*session.table, check);
    // The map's files that do not read, each with its place.
    session.out.pop_back();
    session.out += ",\"refus\":[";
    const std::vector<std::string> none;
    const std::vector<std::string>& refusals = session.data ? session.data->refusals : none;
    for (std::size_t i = 0; i < refusals.size(); ++i) {
        session.out += i == 0 ? "" : ",";
        AppendJsonString(session.out, refusals[i]);
    }
    session.out += "]}";
}

int Fail(Session& session, std::string message)
{
    session.out = std::move(message);
    return 1;
}

std::string_view View(const char* data, std::size_t size)
{
    return {data, size};
}

// A text as the commands read a file: without a leading byte order mark.
std::string WithoutMark(std::string_view text)
{
    std::string out;
    MapText reader(false);
    reader.Add(text, out);
    reader.Finish(out);
    return out;
}

// The value read, or nothing with its refusal in the session's buffer.
template <class Value> std::optional<Value> Accept(Session& session, Given<Value> given)
{
    if (!given) {
        Fail(session, std::move(given).refusal().reason);
        return std::nullopt;
    }
    return std::move(*given);
}

void AppendColor(std::string& out, ColorValue color)
{
    out += '"';
    out += ColorToRgbHex(color);
    out += '"';
}

// Reads the text as the map holds it, a piece at a time, so that it is never copied whole;
// stops early once `enough` says so.
void ReadHeld(std::string_view text, GameReader& reader, const std::function<bool()>& enough = {})
{
    constexpr std::size_t kPiece = 64 << 10;
    MapText map;
    std::string held;
    for (std::size_t at = 0; at < text.size() && !(enough && enough()); at += kPiece) {
        held.clear();
        map.Add(text.substr(at, kPiece), held);
        reader.Add(held);
    }
    held.clear();
    map.Finish(held);
    reader.Add(held);
    reader.Finish();
}

// The kind named as the command line's --champ names it.
Given<TextKind> ReadKind(std::string_view name)
{
    if (const std::optional<TextKind> kind = TextKindNamed(name)) {
        return *kind;
    }
    return Refusal{"champ : " + TextKindNames() + " attendu, pas « " + std::string(name) + " »"};
}

// A count from JavaScript, where numbers are doubles: none given (below 0) or beyond what a size
// holds is no limit.
std::size_t CountFrom(double value)
{
    constexpr auto kNoLimit = static_cast<std::size_t>(-1);
    if (!(value >= 0) || value >= static_cast<double>(kNoLimit)) {
        return kNoLimit;
    }
    return static_cast<std::size_t>(value);
}

} // namespace

} // namespace tintomat

using namespace tintomat;

extern "C" {

EMSCRIPTEN_KEEPALIVE Session* tintomat_session_new()
{
    return new Session;
}

EMSCRIPTEN_KEEPALIVE void tintomat_session_free(Session* session)
{
    delete session;
}

EMSCRIPTEN_KEEPALIVE const char* tintomat_out(const Session* session)
{
    return session->out.data();
}

EMSCRIPTEN_KEEPALIVE std::size_t tintomat_out_size(const Session* session)
{
    return session->out.size();
}

EMSCRIPTEN_KEEPALIVE int tintomat_snippet(Session* session, const char* text, std::size_t size,
                                          const char* rgb, std::size_t rgbSize, const char* percent,
                                          std::size_t percentSize, int forum)
{
    const std::optional<ColorValue> color = Accept(*session, ReadColor(View(rgb, rgbSize)));
    const std::optional<std::string> alpha =
        color ? Accept(*session, ReadOpacity(View(percent, percentSize))) : std::nullopt;
    if (!alpha) {
        return 1;
    }
    session->out = BuildColoredSnippet(
        *color, View(text, size), forum != 0 ? CodeStyle::Forum : CodeStyle::MapEditor, *alpha);
    return 0;
}

// The stops one a line, each RRGGBB or RRGGBB@PLACE; the options one JSON object, each by
// its name: {"forum", "oklab", "reachEnd", "noClosing", "bareBlanks": booleans,
// "lettersPerColor": 1 or more, "budget": bytes or null, "opacity": "0" to "100"}.
EMSCRIPTEN_KEEPALIVE int tintomat_gradient(Session* session, const char* text, std::size_t size,
                                           const char* stops, std::size_t stopsSize,
                                           const char* optionsJson, std::size_t optionsSize)
{
    const std::optional<JsonValue> options = ParseJson(View(optionsJson, optionsSize));
    if (!options || options->type != JsonValue::Type::Object) {
        return Fail(*session, "options : un objet JSON est attendu");
    }
    const auto flag = [&options](std::string_view name) {
        const JsonValue* value = options->Member(name);
        return value != nullptr && value->type == JsonValue::Type::Boolean && value->boolean;
    };
    const auto number = [&options](std::string_view name, double fallback) {
        const JsonValue* value = options->Member(name);
        return value != nullptr && value->type == JsonValue::Type::Number ? value->number
                                                                          : fallback;
    };
    const JsonValue* opacity = options->Member("opacity");
    const std::string percent =
        opacity != nullptr && opacity->type == JsonValue::Type::String ? opacity->string : "100";
    // More letters than a text has are as many as it has.
    const double letters = std::min(number("lettersPerColor", 1), 2147483647.0);
    const double budget = number("budget", -1);
    GradientRequest request;
    // Every line is a stop, the last one too when it is empty: none is dropped unseen.
    const std::string_view lines = View(stops, stopsSize);
    for (std::size_t start = 0; stopsSize > 0 && start <= lines.size();) {
        const std::size_t end = std::min(lines.find('\n', start), lines.size());
        const std::optional<GradientStop> added =
            Accept(*session, ReadStop(lines.substr(start, end - start)));
        if (!added) {
            return 1;
        }
        request.gradient.stops.push_back(*added);
        start = end + 1;
    }
    request.gradient.space = flag("oklab") ? MixSpace::Oklab : MixSpace::Srgb;
    request.gradient.reachEnd = flag("reachEnd");
    request.gradient.savings = {flag("noClosing"), flag("bareBlanks"),
                                letters >= 1 ? static_cast<int>(letters) : 0};
    request.style = flag("forum") ? CodeStyle::Forum : CodeStyle::MapEditor;
    if (budget >= 0) {
        request.budget = CountFrom(budget);
    }
    const std::optional<GradientRequest> checked =
        Accept(*session, CheckGradientRequest(std::move(request)));
    const std::optional<std::string> alpha =
        checked ? Accept(*session, ReadOpacity(percent)) : std::nullopt;
    if (!alpha) {
        return 1;
    }
    GradientRequest asked = *checked;
    asked.alpha = *alpha;
    const std::optional<std::string> made = Accept(*session, MakeGradient(asked, View(text, size)));
    if (!made) {
        return 1;
    }
    session->out = *made;
    return 0;
}

// The page's workshop made anew, its random colors drawn from `seed`.
EMSCRIPTEN_KEEPALIVE int tintomat_workshop_new(Session* session, double seed)
{
    session->workshop = std::make_unique<WorkshopModel>(
        static_cast<std::uint32_t>(std::fmod(std::abs(seed), 4294967296.0)));
    session->out = DraftJson(session->workshop->Draft());
    return 0;
}

// An act on the page's workshop, as WorkshopAct takes it: its draft once done.
EMSCRIPTEN_KEEPALIVE int tintomat_workshop_act(Session* session, const char* act, std::size_t size)
{
    if (!session->workshop) {
        return Fail(*session, "aucun atelier ouvert");
    }
    const std::optional<std::string> draft =
        Accept(*session, WorkshopAct(*session->workshop, View(act, size)));
    if (!draft) {
        return 1;
    }
    session->out = *draft;
    return 0;
}

// What the page's workshop writes in the style, at the opacity from 0 to 100 %, beside
// `besideBytes` of the main text.
EMSCRIPTEN_KEEPALIVE int tintomat_workshop_snippet(Session* session, int forum, const char* percent,
                                                   std::size_t percentSize, double besideBytes)
{
    if (!session->workshop || session->workshop->Draft().stops.empty()) {
        return Fail(*session, "aucun atelier ouvert");
    }
    const std::optional<std::string> alpha =
        Accept(*session, ReadOpacity(View(percent, percentSize)));
    if (!alpha) {
        return 1;
    }
    const std::size_t beside =
        besideBytes >= 0 && besideBytes < 1e15 ? static_cast<std::size_t>(besideBytes) : 0;
    session->out = session->workshop->Snippet(forum != 0 ? CodeStyle::Forum : CodeStyle::MapEditor,
                                              *alpha, beside);
    return 0;
}

// The bytes of the page lol.html, Windows-1252, that "Afficher" makes of the main text.
EMSCRIPTEN_KEEPALIVE int tintomat_page(Session* session, const char* text, std::size_t size)
{
    const std::string held = AsTheMapHolds(View(text, size));
    session->out.clear();
    PageWriter page([session](std::string_view bytes) {
        session->out.append(bytes);
        return true;
    });
    ConversionHooks hooks;
    hooks.putPiece = [&page](std::string_view fragment) { return page.Add(fragment); };
    page.Start();
    ConvertCodesToHtml(held, hooks);
    page.Finish();
    return 0;
}

// `units` is the length of the caller's string in UTF-16 units; `kind` names the kind of text.
EMSCRIPTEN_KEEPALIVE int tintomat_problems(Session* session, const char* text, std::size_t size,
                                           double units, const char* kind, std::size_t kindSize,
                                           double most)
{
    const std::optional<TextKind> textKind = Accept(*session, ReadKind(View(kind, kindSize)));
    if (!textKind) {
        return 1;
    }
    const std::string_view given = View(text, size);
    ProblemList list(CountFrom(most));
    GameReader reader(list, *textKind);
    ReadHeld(given, reader);
    // With a map's folder open, the placeholders checked against its objects.
    if (session->values && HasPlaceholders(given)) {
        const std::string held = AsTheMapHolds(given);
        list.AddPlaceholderProblems(held, CheckPlaceholders(held, *session->values));
    }
    session->out = list.Json(given, static_cast<std::size_t>(units));
    return 0;
}

EMSCRIPTEN_KEEPALIVE int tintomat_drawn(Session* session, const char* text, std::size_t size,
                                        double most)
{
    DrawnLines lines(CountFrom(most));
    GameReader reader(lines);
    ReadHeld(View(text, size), reader, [&lines] { return lines.Cut(); });
    session->out = lines.Json();
    return 0;
}

// The text set as the game sets a text of the kind, its lines broken in the game's frame unless
// `unbroken`, in the page's font; `most` bytes of it at most, as the map holds it.
EMSCRIPTEN_KEEPALIVE int tintomat_set(Session* session, const char* text, std::size_t size,
                                      const char* kind, std::size_t kindSize, int unbroken,
                                      double most)
{
    const std::optional<TextKind> textKind = Accept(*session, ReadKind(View(kind, kindSize)));
    if (!textKind) {
        return 1;
    }
    std::string held = AsTheMapHolds(View(text, size));
    bool cut = false;
    if (const std::size_t limit = CountFrom(most); held.size() > limit) {
        std::size_t end = limit;
        while (end > 0 && (static_cast<unsigned char>(held[end]) & 0xC0) == 0x80) {
            --end;
        }
        held.resize(end);
        cut = true;
    }
    // Drawn with its placeholders filled from the open map's objects, broken with each value it
    // does not set as three digits; the places of the problems, found as typed, moved onto it.
    const GameText typed = ReadAsTheGame(held, *textKind);
    const FilledText filled = FillPlaceholders(held, MapValues(*session));
    const bool same = filled.spans.empty();
    const GameText drawn = same ? GameText() : ReadAsTheGame(filled.ForBreaks(), *textKind);
    const GameText& game = same ? typed : drawn;
    const FilledPlaces places = same ? FilledPlaces() : FilledPlaces(held, filled, *textKind);
    const GameFrame frame = FrameOf(*textKind);
    PageMeasure measure;
    const double width = unbroken != 0 ? kNoWrapping : FrameWidth(frame, measure);
    const WrappedLines lines = WrapGameText(game, width, measure);
    session->out = SetLinesJson(game, typed.problems, places, UnsetAmongShown(filled, *textKind),
                                frame, lines, width, cut);
    return 0;
}

// A war3map.wts opened: its strings listed, each checked by its own kind, `kind` that of the
// strings without a field. Refused when the bytes are no string table.
EMSCRIPTEN_KEEPALIVE int tintomat_table_open(Session* session, const char* file, std::size_t size,
                                             const char* kind, std::size_t kindSize)
{
    const std::optional<TextKind> unfielded = Accept(*session, ReadKind(View(kind, kindSize)));
    if (!unfielded) {
        return 1;
    }
    auto table = std::make_unique<StringTable>(std::string(View(file, size)));
    if (const std::optional<Refusal> refusal = TableRefusal(*table)) {
        return Fail(*session, refusal->reason);
    }
    session->table = std::move(table);
    session->unfielded = *unfielded;
    // The files of the same folder, read by the same core as the command line reads them.
    ReadMapFiles(*session);
    ListTable(*session);
    return 0;
}

// The map folder's files given since (none to forget a map), read for their values alone, with
// no table: for a reader of texts beside the page's own, its worker. The files that do not
// read, JSON.
EMSCRIPTEN_KEEPALIVE int tintomat_map_values(Session* session)
{
    ReadMapFiles(*session);
    session->out = "[";
    for (const std::string& refusal : session->data->refusals) {
        session->out += session->out.size() > 1 ? "," : "";
        AppendJsonString(session->out, refusal);
    }
    session->out += "]";
    return 0;
}

// The names of the files a map folder keeps its strings' uses in, JSON: those the page reads
// beside the table.
EMSCRIPTEN_KEEPALIVE int tintomat_map_file_names(Session* session)
{
    session->out = "[";
    for (const char* name : MapDataFileNames()) {
        session->out += session->out.size() > 1 ? "," : "";
        AppendJsonString(session->out, name);
    }
    session->out += "]";
    return 0;
}

// One more of the map folder's files (war3map.w3a, war3map.j, war3map.w3i…) for the table the
// next tintomat_table_open opens; a name the map keeps no strings' uses in is left.
EMSCRIPTEN_KEEPALIVE int tintomat_map_file(Session* session, const char* name, std::size_t nameSize,
                                           const char* file, std::size_t size)
{
    session->mapFiles[std::string(View(name, nameSize))] = std::string(View(file, size));
    return 0;
}

// A new text for the open table's string at `index`, as the map holds it; the strings listed
// again, as one string's problems may reach its object's others.
EMSCRIPTEN_KEEPALIVE int tintomat_table_edit(Session* session, double index, const char* text,
                                             std::size_t size)
{
    if (!session->table || !(index >= 0) ||
        index >= static_cast<double>(session->table->Strings().size())) {
        return Fail(*session, "aucune chaîne à cette place dans la table ouverte");
    }
    if (const std::optional<Refusal> refusal = session->table->Edit(
            static_cast<std::size_t>(index), AsTheMapHolds(View(text, size)))) {
        return Fail(*session, refusal->reason);
    }
    ListTable(*session);
    return 0;
}

// The open table written back: the edited strings anew, every other byte as it was.
EMSCRIPTEN_KEEPALIVE int tintomat_table_written(Session* session)
{
    if (!session->table) {
        return Fail(*session, "aucune table ouverte");
    }
    session->out = session->table->Written();
    return 0;
}

EMSCRIPTEN_KEEPALIVE int tintomat_strip(Session* session, const char* text, std::size_t size,
                                        int forum)
{
    session->out = StripColorCodes(WithoutMark(View(text, size)),
                                   forum != 0 ? CodeStyle::Forum : CodeStyle::MapEditor);
    return 0;
}

// A preset's file read, as JSON of the same shape with its colors RRGGBB; null when it is none.
EMSCRIPTEN_KEEPALIVE int tintomat_preset(Session* session, const char* text, std::size_t size)
{
    const std::optional<NamedGradient> preset = ReadPreset(View(text, size));
    session->out = preset ? WritePreset(*preset) : "null";
    return 0;
}

// A sentence the window says too, composed by the core: the request is a JSON object.
EMSCRIPTEN_KEEPALIVE int tintomat_sentence(Session* session, const char* request, std::size_t size)
{
    const std::optional<JsonValue> asked = ParseJson(View(request, size));
    std::optional<std::string> said;
    if (asked && asked->type == JsonValue::Type::Object) {
        said = SentenceFor(*asked);
    }
    if (!said) {
        return Fail(*session, "phrase : une demande que le cœur ne connaît pas");
    }
    session->out = std::move(*said);
    return 0;
}

// The player colors, the stops' range and the built-in gradients, as JSON.
EMSCRIPTEN_KEEPALIVE int tintomat_palettes(Session* session)
{
    std::string& out = session->out;
    out = "{\"players\":[";
    for (const PlayerColor& player : PlayerColors()) {
        out += player.number == 1 ? "" : ",";
        out += "{\"number\":" + std::to_string(player.number) + ",\"name\":";
        AppendJsonString(out, player.name);
        out += ",\"color\":";
        AppendColor(out, player.color);
        out += '}';
    }
    out += "],\"kinds\":[";
    for (const TextKind kind : kTextKinds) {
        out += kind == kTextKinds[0] ? "{\"name\":" : ",{\"name\":";
        AppendJsonString(out, TextKindName(kind));
        out += ",\"label\":";
        AppendJsonString(out, TextKindLabel(kind));
        const std::optional<std::size_t> budget = ByteBudget(kind);
        out += ",\"budget\":" + (budget ? std::to_string(*budget) : std::string("null"));
        out += ",\"forIt\":";
        AppendJsonString(out, ForTextKind(kind));
        out += '}';
    }
    out += "],\"stops\":{\"fewest\":" + std::to_string(kFewestStops) +
           ",\"most\":" + std::to_string(kMostStops) + "},\"presets\":[";
    bool first = true;
    for (const BuiltInPreset& preset : BuiltInPresets()) {
        out += first ? "{\"name\":" : ",{\"name\":";
        first = false;
        AppendJsonString(out, preset.name);
        out += ",\"colors\":[";
        for (std::size_t i = 0; i < preset.count; ++i) {
            out += i == 0 ? "" : ",";
            AppendColor(out, preset.colors[i]);
        }
        out += "]}";
    }
    out += "]}";
    return 0;
}

} // extern "C"
