/*
 * Asks the page's script how wide a character is, and writes an already broken text as JSON. A
 * missing measure function gives 1, and PageMeasure also turns a negative or non-finite answer
 * into 1. SetLinesJson measures nothing itself: it walks the finished lines run by run, then
 * appends the frame's flags, the width, the problems' places and the cut flag.
 */
#include "set_lines.h"

#include "json/json_text.h"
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
    // The view need not end in a NUL, so its byte count goes along to tell UTF8ToString where to
    // stop.
    const double advance = tintomat_advance(character.data(), static_cast<int>(character.size()));
    // Nothing the page's script gives may stall the breaking: a width it cannot tell is one.
    return std::isfinite(advance) && advance >= 0 ? advance : 1;
}

std::string SetLinesJson(const GameText& game, const GameFrame& frame, const WrappedLines& lines,
                         double width, bool cut)
{
    std::string out = "{\"lines\":[";
    for (std::size_t line = 0; line < lines.LineCount(); ++line) {
        out += line == 0 ? "[" : ",[";
        bool first = true;
        for (const GameRun& run : lines.Line(line)) {
            out += first ? "[" : ",[";
            first = false;
            AppendJsonString(out, game.Text(run));
            out += ",\"";
            AppendRgbHex(out, run.color);
            out += "\"]";
        }
        out += ']';
    }
    out += "],\"box\":";
    out += frame.box ? "true" : "false";
    out += ",\"title\":";
    out += frame.title ? "true" : "false";
    out += ",\"width\":";
    // JSON has no infinity, so an unlimited width is told as null.
    if (std::isinf(width)) {
        out += "null";
    } else {
        char number[32];
        // 17 significant digits let a double be read back exactly; the longest such number, 24
        // characters, fits the buffer.
        std::snprintf(number, sizeof number, "%.17g", width);
        out += number;
    }
    out += ",\"places\":[";
    bool first = true;
    for (const GameProblem& problem : game.problems) {
        // The size problem gets no place. As it is skipped, `first` and not an index decides on
        // the comma.
        if (problem.kind == ProblemKind::Size) {
            continue;
        }
        const DrawnPlace place = PlaceAmongLines(lines, game, problem.gameLine, problem.shown);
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
