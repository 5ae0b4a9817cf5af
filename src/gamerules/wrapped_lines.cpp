#include "wrapped_lines.h"

#include "colorcode/grapheme_clusters.h"
#include "game_blanks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <unordered_map>

namespace tintomat {

namespace {

// Each distinct character measured once: a text is mostly a few dozen of them.
class CachedAdvances
{
public:
    explicit CachedAdvances(TextMeasure& measure) : measure_(measure) { ascii_.fill(-1); }

    double Of(std::string_view character)
    {
        if (character.size() == 1 && static_cast<unsigned char>(character[0]) < 0x80) {
            double& advance = ascii_[static_cast<unsigned char>(character[0])];
            if (advance < 0) {
                advance = measure_.Advance(character);
            }
            return advance;
        }
        const auto [at, added] = others_.try_emplace(std::string(character), 0.0);
        if (added) {
            at->second = measure_.Advance(character);
        }
        return at->second;
    }

private:
    TextMeasure& measure_;
    std::array<double, 128> ascii_{};
    std::unordered_map<std::string, double> others_;
};

// The drawn lines of one line of the game, cut from its runs.
class LineCutter
{
public:
    LineCutter(std::span<const GameRun> runs, WrappedLines& out) : runs_(runs), out_(out) {}

    // The drawn line [from, to) of `shown`.
    void Add(std::size_t from, std::size_t to)
    {
        while (next_ < runs_.size() && runs_[next_].begin + runs_[next_].length <= from) {
            ++next_;
        }
        for (std::size_t run = next_; run < runs_.size() && runs_[run].begin < to; ++run) {
            const std::size_t begin = std::max(from, runs_[run].begin);
            const std::size_t end = std::min(to, runs_[run].begin + runs_[run].length);
            if (end > begin) {
                out_.runs.push_back({begin, end - begin, runs_[run].color});
            }
        }
        out_.lineEnds.push_back(out_.runs.size());
        out_.lineStarts.push_back(from);
    }

private:
    std::span<const GameRun> runs_;
    WrappedLines& out_;
    std::size_t next_ = 0; // the first run not wholly before the next drawn line
};

} // namespace

WrappedLines WrapGameText(const GameText& game, double width, TextMeasure& measure)
{
    WrappedLines out;
    out.runs.reserve(game.runs.size());
    CachedAdvances advances(measure);
    GraphemeClusters clusters;
    std::size_t lineEnd = 0; // where the last line of the game ended in `shown`
    for (std::size_t gameLine = 0; gameLine < game.LineCount(); ++gameLine) {
        const std::span<const GameRun> runs = game.Line(gameLine);
        const std::size_t begin = runs.empty() ? lineEnd : runs.front().begin;
        const std::size_t end = runs.empty() ? begin : runs.back().begin + runs.back().length;
        lineEnd = end;
        out.gameLineFirst.push_back(out.LineCount());
        LineCutter cutter(runs, out);
        if (std::isinf(width) || begin == end) {
            cutter.Add(begin, end);
            continue;
        }
        const std::string_view line = std::string_view(game.shown).substr(begin, end - begin);
        std::size_t start = begin; // of the drawn line
        double x = 0;              // the drawn line's width so far
        std::size_t breakAt = 0;   // the blanks before the last word, if any since `start`
        std::size_t wordAt = 0;    // and that word's start, 0 when there is none
        double wordX = 0;          // the width before that word
        bool inBlanks = false;
        std::size_t blanksAt = 0;
        std::size_t from = 0;
        for (const std::size_t clusterEnd : clusters.Ends(line)) {
            const std::size_t at = begin + from;
            const std::string_view character = line.substr(from, clusterEnd - from);
            from = clusterEnd;
            const double advance = advances.Of(character);
            if (character.size() == 1 && IsGameBlank(character[0])) {
                if (!inBlanks) {
                    inBlanks = true;
                    blanksAt = at;
                }
                x += advance;
                continue;
            }
            if (inBlanks) {
                inBlanks = false;
                // Blanks that start the drawn line break nothing: there is no word before them.
                if (blanksAt > start) {
                    breakAt = blanksAt;
                    wordAt = at;
                    wordX = x;
                }
            }
            if (x + advance > width && at > start) {
                if (wordAt > start) {
                    cutter.Add(start, breakAt);
                    start = wordAt;
                    x -= wordX;
                    wordAt = 0;
                }
                if (x + advance > width && at > start) {
                    cutter.Add(start, at);
                    start = at;
                    x = 0;
                    wordAt = 0;
                }
            }
            x += advance;
        }
        cutter.Add(start, end);
    }
    return out;
}

DrawnPlace PlaceAmongLines(const WrappedLines& lines, const GameText& game, std::size_t gameLine,
                           std::size_t shown)
{
    if (lines.gameLineFirst.empty()) {
        return {};
    }
    gameLine = std::min(gameLine, lines.gameLineFirst.size() - 1);
    const std::size_t first = lines.gameLineFirst[gameLine];
    const std::size_t last = gameLine + 1 < lines.gameLineFirst.size()
                                 ? lines.gameLineFirst[gameLine + 1]
                                 : lines.LineCount();
    const auto starts = lines.lineStarts.begin();
    const auto after = std::upper_bound(starts + static_cast<std::ptrdiff_t>(first) + 1,
                                        starts + static_cast<std::ptrdiff_t>(last), shown);
    const auto line = static_cast<std::size_t>(after - starts) - 1;
    const std::size_t start = lines.lineStarts[line];
    const std::string_view before =
        std::string_view(game.shown).substr(start, std::max(start, shown) - start);
    // Characters are counted as everywhere else in the places: one per code point.
    const auto characters =
        static_cast<std::size_t>(std::count_if(before.begin(), before.end(), [](char c) {
            return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        }));
    return {line + 1, characters + 1};
}

} // namespace tintomat
