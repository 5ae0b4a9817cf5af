#include "drawn_lines.h"

#include "json/json_text.h"

namespace tintomat {

// A stretch of one color may come in several calls, cut anywhere between characters: it is
// drawn as one run, so that no cluster is split between two.
void DrawnLines::Shown(std::string_view characters, Rgb color)
{
    if (shown_ >= most_) {
        cut_ = true;
        return;
    }
    shown_ += characters.size();
    if (!first_ && color == color_) {
        run_.append(characters);
        return;
    }
    EndRun();
    first_ = false;
    color_ = color;
    run_.assign(characters);
}

void DrawnLines::LineBreak()
{
    if (shown_ >= most_) {
        cut_ = true;
        return;
    }
    EndRun();
    out_ += "],[";
    first_ = true;
    open_ = false;
}

std::string DrawnLines::Json()
{
    EndRun();
    // The reading ends with the last line's break: its empty line is not drawn.
    if (out_.ends_with(",[")) {
        out_.resize(out_.size() - 2);
    } else {
        out_ += "]";
    }
    return "{\"lines\":" + out_ + "],\"cut\":" + (cut_ ? "true" : "false") + "}";
}

void DrawnLines::EndRun()
{
    if (first_ || run_.empty()) {
        return;
    }
    out_ += open_ ? ",[" : "[";
    open_ = true;
    AppendJsonString(out_, run_);
    out_ += ",\"";
    AppendRgbHex(out_, color_);
    out_ += "\"]";
    run_.clear();
}

} // namespace tintomat
