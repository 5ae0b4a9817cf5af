#pragma once

#include "refusal/refusal.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tintomat {

// One string of a map's string table, war3map.wts, as its file holds it.
struct TableString
{
    // 64 bits in every edition: a web module's size_t has 32, and would read two numbers as one.
    std::uint64_t number = 0;
    std::uint32_t begin = 0;     // the entry's first byte in the file: its "STRING" line
    std::uint32_t end = 0;       // behind its last byte: the end of its closing line
    std::uint32_t bodyBegin = 0; // the body's bytes, its line ends included but for the last
    std::uint32_t bodyEnd = 0;
    std::uint32_t line = 0;       // of the "STRING" line, from 1
    std::uint32_t bodyLine = 0;   // of the body's first line
    std::uint32_t bodyColumn = 1; // where the body starts on that line, in characters from 1
    // The lines between the "STRING" line and the body: its "//" comments and blank lines,
    // read again when asked for (StringTable::Comments).
    std::uint32_t commentsBegin = 0;
    std::uint32_t commentsEnd = 0;
    bool compact = false;  // "{text}", or "{" and "}" on the text's own first and last lines
    bool ended = true;     // false: the file ends inside the body
    bool repeated = false; // a string of the same number comes before it: the game takes that
    // The string the game gets, the body's lines joined by CR LF (StringTable::Text): bytes of
    // the file where it holds them so; else made once, the table's joinedTexts_[textBegin]. A
    // table holds little beyond its file.
    bool joined = false;
    std::uint32_t textBegin = 0;
    std::uint32_t textEnd = 0;
};

// What a reading found that the table's form does not say, by the line it is on.
struct TableNotice
{
    enum class Kind
    {
        NotAnEntry,  // a line that no entry begins or holds: kept as it is
        Repeated,    // a number already seen: the game takes the first
        BraceInBody, // a body line that begins with "}" but holds more: tools disagree
        Unended,     // the file ends inside a body
    };
    Kind kind;
    std::size_t line;
    std::uint64_t number = 0; // the string's, for all but NotAnEntry
};

// A map's string table: every entry with its exact place in the file, which is kept whole.
class StringTable
{
public:
    // Reads the file's bytes as the World Editor and other tools write them: an optional UTF-8
    // byte order mark; CR LF, LF or both; entries "STRING n" (decimal, maybe zero-padded),
    // then "//" comment lines, then a line "{", the body's lines and a line "}" (trailing
    // blanks allowed on both); blank lines between entries; the compact forms "{text}" and
    // "{first line … last line}".
    explicit StringTable(std::string file);

    // Whether the bytes look like a string table: after a byte order mark and blank lines,
    // they begin with "STRING".
    static bool LooksLikeOne(std::string_view bytes);

    const std::string& File() const { return file_; }
    const std::vector<TableString>& Strings() const { return strings_; }
    // The string the game gets, as the file holds it.
    std::string_view Text(std::size_t index) const;
    // Its comment lines.
    std::vector<std::string_view> Comments(std::size_t index) const;
    const std::vector<TableNotice>& Notices() const { return notices_; }
    // The index of the string of that number the game takes, if any.
    std::optional<std::size_t> IndexOf(std::uint64_t number) const;
    // The file's most frequent line end, "\r\n" or "\n".
    std::string_view LineEnd() const { return lineEnd_; }

    // A new text for a string, as the map holds it (line ends CR LF). Nothing, or the French
    // reason it cannot be written: a line that begins with "}" would end the string there; a
    // text this file would give back otherwise (a carriage return ending a line of a file whose
    // lines end with LF, a line feed without its carriage return) is refused, as the game would
    // not get it as written.
    std::optional<Refusal> Edit(std::size_t index, std::string text);
    bool Edited(std::size_t index) const;
    // The string's text as it stands: its edit, or the file's.
    std::string_view CurrentText(std::size_t index) const;
    bool AnyEdited() const;
    // The file with the edited bodies written anew, in the file's line end; every other byte
    // as it was.
    std::string Written() const;

private:
    void Read();

    std::string file_;
    std::vector<TableString> strings_;
    std::vector<TableNotice> notices_;
    // The texts of the strings whose lines do not all end with CR LF in the file.
    std::vector<std::string> joinedTexts_;
    // The index of the string of each number the game reads, in the order of the numbers:
    // numbers never change once read, so every pairing of two tables finds a string in log time.
    std::vector<std::uint32_t> byNumber_;
    std::string lineEnd_ = "\r\n";
    // The edited texts by index, in the file's order: few beside a table's strings, which
    // would each hold room for one.
    std::map<std::size_t, std::string> edits_;
};

// Why a text cannot be a string's body, in French, naming the string; nothing when it can.
std::optional<Refusal> BodyRefusal(std::string_view text, std::uint64_t number);

// A string's number as the table writes it behind "STRING" and as a translator's file names it:
// decimal digits only, maybe zero-padded, at most 18 so that any fits in 64 bits. The one
// reading of a string's number, for every file that names one.
std::optional<std::uint64_t> ReadStringNumber(std::string_view digits);

// Why a file is refused as a string table, in French: it holds more than blanks, yet no entry
// the game would read, and what it holds instead is named (UTF-16 text, lines that end with a
// carriage return alone, no line end at all, no "STRING" entry). Nothing for a table with
// entries, or an empty one.
std::optional<Refusal> TableRefusal(const StringTable& table);
// The same of a file's bytes, read only as far as its first entry.
std::optional<Refusal> TableRefusal(std::string_view bytes);

} // namespace tintomat
