/*
 * Gathers the problems of one text and writes them as a single JSON list. They arrive one at a
 * time, or in bulk for placeholders, and the size is held apart from the rest. Json merges them
 * into one order, then turns their byte places into UTF-16 offsets in the caller's text. The size
 * must have arrived before Json is called, since its byte count marks where the text ends.
 */
#include "problem_list.h"

#include "gamerules/text_places.h"
#include "text_places.h"

#include "json/json_text.h"
#include <algorithm>

namespace tintomat {

void ProblemList::Problem(const GameProblem& problem)
{
    // A later size replaces the earlier one, and it takes no room from the problems kept_ limits.
    if (problem.kind == ProblemKind::Size) {
        size_ = problem;
    } else {
        kept_.Add(problem);
    }
}

// Rows are appended in the order given and Json merges them without sorting, so `problems` must
// come by ascending begin.
void ProblemList::AddPlaceholderProblems(std::string_view held,
                                         const std::vector<PlaceholderProblem>& problems)
{
    TextPlaces places;
    for (const PlaceholderProblem& problem : problems) {
        places.MoveTo(held, 0, problem.begin);
        placeholders_.push_back({problem.level, false, 0, places.Line(), places.Column(),
                                 problem.begin, problem.end, problem.message});
    }
}

ProblemList::Row ProblemList::RowOf(const GameProblem& problem)
{
    return {problem.level,  problem.kind == ProblemKind::Size,
            problem.bytes,  problem.line,
            problem.column, problem.begin,
            problem.end,    ProblemMessage(problem)};
}

std::string ProblemList::Json(std::string_view text, std::size_t units) const
{
    // Those the window keeps, in the order `verifier` tells them: the color left open last.
    std::vector<GameProblem> kept = kept_.InTextOrder();
    const auto open =
        std::stable_partition(kept.begin(), kept.end(), [](const GameProblem& problem) {
            return problem.kind != ProblemKind::UnclosedColor;
        });
    std::vector<Row> problems;
    problems.reserve(kept.size() + placeholders_.size() + 1);
    // The placeholders' among the others by their places, a game's problem first at one place.
    auto placeholder = placeholders_.begin();
    // With game problems at bytes 5 and 20 and placeholders at 5 and 12, the order is game 5,
    // placeholder 5, placeholder 12, game 20.
    for (auto at = kept.begin(); at != open; ++at) {
        for (; placeholder != placeholders_.end() && placeholder->begin < at->begin;
             ++placeholder) {
            problems.push_back(*placeholder);
        }
        problems.push_back(RowOf(*at));
    }
    problems.insert(problems.end(), placeholder, placeholders_.end());
    for (auto at = open; at != kept.end(); ++at) {
        problems.push_back(RowOf(*at));
    }
    problems.push_back(RowOf(size_));
    // The places are found in one pass over the text, in the order of the bytes, up to the
    // last place before its end: the end, where the size's selection ends, is the string's.
    const std::size_t held = problems.back().bytes;
    std::vector<std::size_t> bytes;
    // Problem i has its begin at index 2i and its end at 2i + 1, which is how the output finds
    // both again.
    for (const Row& problem : problems) {
        bytes.push_back(problem.begin);
        bytes.push_back(problem.end);
    }
    std::vector<std::size_t> order(bytes.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    // Utf16PlacesOf goes forward only and needs ascending places; sorting indexes instead of the
    // bytes lets each offset go back to its problem.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return bytes[a] < bytes[b]; });
    std::vector<std::size_t> sorted;
    sorted.reserve(bytes.size());
    for (const std::size_t i : order) {
        if (bytes[i] < held) {
            sorted.push_back(bytes[i]);
        }
    }
    const std::vector<std::size_t> sortedPlaces = Utf16PlacesOf(text, sorted);
    // The places left out are the tail of `order`, so sortedPlaces[i] still belongs to order[i],
    // and the tail keeps `units`. Bytes 6, 9, 2, 4, 0, 12 with held 12 give the order 4, 2, 3, 0,
    // 1, 5, where only index 5 keeps it.
    std::vector<std::size_t> places(bytes.size(), units);
    for (std::size_t i = 0; i < sortedPlaces.size(); ++i) {
        places[order[i]] = sortedPlaces[i];
    }
    std::string out = "{\"problems\":[";
    for (std::size_t i = 0; i < problems.size(); ++i) {
        const Row& p = problems[i];
        out += i == 0 ? "" : ",";
        out += "{\"level\":";
        AppendJsonString(out, LevelWord(p.level));
        out += ",\"warning\":";
        out += p.level == ProblemLevel::Told ? "false" : "true";
        out += ",\"size\":";
        out += p.size ? "true" : "false";
        out += ",\"bytes\":" + std::to_string(p.bytes);
        out += ",\"line\":" + std::to_string(p.line) + ",\"column\":" + std::to_string(p.column) +
               ",\"begin\":" + std::to_string(p.begin) + ",\"end\":" + std::to_string(p.end) +
               ",\"from\":" + std::to_string(places[2 * i]) +
               ",\"to\":" + std::to_string(places[2 * i + 1]) + ",\"message\":";
        AppendJsonString(out, p.message);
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
