/*
 * Gathers the problems told to it and writes them as one JSON object. The size problem has a slot
 * of its own; the others go to kept_, which also counts what it left out per level. Json puts the
 * size last, turns all byte offsets into UTF-16 places in one call, and writes both.
 */
#include "problem_list.h"

#include "text_places.h"

#include "json/json_text.h"
#include <algorithm>

namespace tintomat {

void ProblemList::Problem(const GameProblem& problem)
{
    // Only the last size problem told stands, and kept_ can never leave it out.
    if (problem.kind == ProblemKind::Size) {
        size_ = problem;
    } else {
        kept_.Add(problem);
    }
}

std::string ProblemList::Json(std::string_view text, std::size_t units) const
{
    // Those the window keeps, in the order `verifier` tells them: the color left open last.
    std::vector<GameProblem> problems = kept_.InTextOrder();
    std::stable_partition(problems.begin(), problems.end(), [](const GameProblem& problem) {
        return problem.kind != ProblemKind::UnclosedColor;
    });
    problems.push_back(size_);
    // The places are found in one pass over the text, in the order of the bytes, up to the
    // last place before its end: the end, where the size's selection ends, is the string's.
    const std::size_t held = problems.empty() ? 0 : problems.back().bytes;
    std::vector<std::size_t> bytes;
    for (const GameProblem& problem : problems) {
        // Problem i takes slots 2i and 2i + 1; the writing below reads its places from the same
        // slots.
        bytes.push_back(problem.begin);
        bytes.push_back(problem.end);
    }
    std::vector<std::size_t> order(bytes.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return bytes[a] < bytes[b]; });
    std::vector<std::size_t> sorted;
    sorted.reserve(bytes.size());
    // Offsets ascend here, so those below `held` are the first of `order`, and sortedPlaces[i]
    // belongs to order[i]. With problems at [5, 8) and [0, 20) and `held` 20, bytes is 5, 8, 0,
    // 20, order is 2, 0, 1, 3 and sorted is 0, 5, 8; slot 3 keeps `units`.
    for (const std::size_t i : order) {
        if (bytes[i] < held) {
            sorted.push_back(bytes[i]);
        }
    }
    const std::vector<std::size_t> sortedPlaces = Utf16PlacesOf(text, sorted);
    std::vector<std::size_t> places(bytes.size(), units);
    for (std::size_t i = 0; i < sortedPlaces.size(); ++i) {
        places[order[i]] = sortedPlaces[i];
    }
    std::string out = "{\"problems\":[";
    for (std::size_t i = 0; i < problems.size(); ++i) {
        const GameProblem& p = problems[i];
        out += i == 0 ? "" : ",";
        out += "{\"level\":";
        AppendJsonString(out, LevelWord(p.level));
        out += ",\"warning\":";
        out += p.level == ProblemLevel::Told ? "false" : "true";
        out += ",\"size\":";
        out += p.kind == ProblemKind::Size ? "true" : "false";
        out += ",\"bytes\":" + std::to_string(p.bytes);
        out += ",\"line\":" + std::to_string(p.line) + ",\"column\":" + std::to_string(p.column) +
               ",\"begin\":" + std::to_string(p.begin) + ",\"end\":" + std::to_string(p.end) +
               ",\"from\":" + std::to_string(places[2 * i]) +
               ",\"to\":" + std::to_string(places[2 * i + 1]) + ",\"message\":";
        AppendJsonString(out, ProblemMessage(p));
        out += '}';
    }
    out += "],\"leftOut\":{";
    for (std::size_t level = 0; level < kProblemLevels; ++level) {
        out += level == 0 ? "" : ",";
        AppendJsonString(out, LevelWord(static_cast<ProblemLevel>(level)));
        out += ':' + std::to_string(kept_.LeftOut()[level]);
    }
    out += "}}";
    return out;
}

} // namespace tintomat
