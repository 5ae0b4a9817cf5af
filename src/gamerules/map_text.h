#pragma once

#include <string>
#include <string_view>

namespace tintomat {

// A text as the map will hold it. The map editor on Windows stores a typed line break as CR LF,
// and the window's text box makes one of every LF, CR LF, lone CR, U+2028 and U+2029 it is
// given: every reader of a text counts its lines and its bytes after this one rule. A leading
// UTF-8 byte order mark belongs to the file, not to the text, and is left out.
//
// Pieces may be cut anywhere, inside a character or between CR and LF.
class MapText
{
public:
    // Without `lineEnds`, only the byte order mark is left out: for a text that holds no line
    // of the map's.
    explicit MapText(bool lineEnds = true) : lineEnds_(lineEnds) {}

    // Appends to `out` what `piece` becomes; a few bytes at its end may wait for the next piece.
    void Add(std::string_view piece, std::string& out);
    // Appends what still waits, at the end of the text.
    void Finish(std::string& out);

private:
    void AddByte(char byte, std::string& out);

    bool lineEnds_;
    bool atStart_ = true;  // nothing seen yet but a part of a byte order mark
    std::string waiting_;  // the start of a byte order mark or of U+2028 / U+2029
    bool afterCr_ = false; // the last byte was a CR, already written as CR LF
};

// The whole text at once.
std::string AsTheMapHolds(std::string_view text);

} // namespace tintomat
