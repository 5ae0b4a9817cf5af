/*
 * Writes a text already broken into lines as JSON for the page, and lets the page's script supply
 * the character widths. SetLinesJson walks the runs and the unset values side by side in one
 * forward pass, cutting runs where values start or stop. It then moves each problem's place onto
 * the drawn lines.
 */
#include "set_lines.h"

#include "json/json_text.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <emscripten/emscripten.h>

// The body is JavaScript, which the formatter would break.
// clang-format off
EM_JS(double, tintomat_advance, (const char* utf8, int size), {
    const measure = Module.tintomatMeasure;
    return typeof measure === "function" ? Number(measure(UTF8ToString(utf8, size))) : 1;
});
// clang-format on

namespace tintomat {

double PageMeasure::Advance(std::string_view character)
{
    // The view need not end in a NUL, so its size goes along. The script's function is looked up
    // at each call and its answer passed through Number, so an undefined answer arrives as NaN.
    const double advance = tintomat_advance(character.data(), static_cast<int>(character.size()));
    // Nothing the page's script gives may stall the breaking: a width it cannot tell is one.
    return std::isfinite(advance) && advance >= 0 ? advance : 1;
}

std::string SetLinesJson(const GameText& game, const std::vector<GameProblem>& problems,
                         const FilledPlaces& filled, const std::vector<ShownValue>& unset,
                         const GameFrame& frame, const WrappedLines& lines, double width, bool cut)
{
    std::string out = "{\"lines\":[";
    // It is never reset between runs or lines, so both the runs and `unset` must come in ascending
    // order of their bytes in game.shown.
    auto value = unset.begin(); // the first that does not end before the run
    for (std::size_t line = 0; line < lines.LineCount(); ++line) {
        out += line == 0 ? "[" : ",[";
        bool first = true;
        const auto piece = [&](std::string_view characters, Rgb color, const ShownValue* of) {
            out += first ? "[" : ",[";
            first = false;
            AppendJsonString(out, characters);
            out += ",\"";
            AppendRgbHex(out, color);
            out += '"';
            if (of != nullptr) {
                out += ',';
                AppendJsonString(out, UnsetValueNote(of->baseObject));
            }
            out += ']';
        };
        for (const GameRun& run : lines.Line(line)) {
            // A run is cut where values it holds begin and end.
            std::size_t at = run.begin;
            const std::size_t runEnd = run.begin + run.length;
            while (at < runEnd) {
                // Afterwards the value, if there is one, ends behind `at`, so either branch below
                // moves `at` forward and the loop ends.
                while (value != unset.end() && value->end <= at) {
                    ++value;
                }
                if (value != unset.end() && value->begin <= at) {
                    const std::size_t end = std::min(runEnd, value->end);
                    // A value at 8 to 12 over runs 0 to 10 and 10 to 20 gives the key at 8, then
                    // an empty piece at 10 in the second run's color, still with its note.
                    piece(at == value->begin ? std::string_view(value->key) : std::string_view(),
                          run.color, &*value);
                    at = end;
                    continue;
                }
                const std::size_t end =
                    value != unset.end() ? std::min(runEnd, value->begin) : runEnd;
                piece(std::string_view(game.shown).substr(at, end - at), run.color, nullptr);
                at = end;
            }
        }
        out += ']';
    }
    out += "],\"box\":";
    out += frame.box ? "true" : "false";
    out += ",\"title\":";
    out += frame.title ? "true" : "false";
    out += ",\"width\":";
    // JSON has no infinity, so an unlimited width is null; otherwise 17 significant digits let the
    // same double be read back.
    if (std::isinf(width)) {
        out += "null";
    } else {
        char number[32];
        std::snprintf(number, sizeof number, "%.17g", width);
        out += number;
    }
    out += ",\"places\":[";
    bool first = true;
    for (const GameProblem& problem : problems) {
        // `places` can thus be shorter than `problems`: entries are to be matched by begin and
        // end, not by index.
        if (problem.kind == ProblemKind::Size) {
            continue;
        }
        // problem.shown counts in the text as typed, so it is moved into the filled text before
        // its line is looked up.
        const DrawnPlace place =
            PlaceAmongLines(lines, game, problem.gameLine, filled.ShownAt(problem.shown));
        out += first ? "{" : ",{";
        first = false;
        out += "\"begin\":" + std::to_string(problem.begin) +
               ",\"end\":" + std::to_string(problem.end) +
               ",\"line\":" + std::to_string(place.line) +
               ",\"column\":" + std::to_string(place.column) + '}';
    }
    out += "],\"cut\":";
    out += cut ? "true}" : "false}";
    return out;
}

} // namespace tintomat
