#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace tintomat {

// The preview page lol.html: three lines ended by CR LF, the fragment between a body with no
// margins and its end, in Windows-1252 without a byte-order mark.
inline constexpr std::string_view kPageStart =
    "<html><body marginheight=0 marginwidth=0 leftmargin=0 topmargin=0 rightmargin=0 "
    "bottommargin=0>";
inline constexpr std::string_view kPageEnd = "</body></html>";

// Windows-1252, the code page of the page format and the one browsers assume for a page that
// declares none. Every character it cannot hold is written as a numeric character reference,
// so nothing is lost; a byte that is not part of a well-formed UTF-8 sequence stands for U+FFFD.
void AppendWindows1252(std::string& out, std::string_view utf8);

// The character a byte of Windows-1252 stands for.
char32_t Windows1252Character(unsigned char byte);

// The page written as its fragment comes, in pieces cut anywhere, even inside a character:
// what `put` is given never is. Every call tells whether `put` took everything so far.
class PageWriter
{
public:
    explicit PageWriter(std::function<bool(std::string_view)> put);

    bool Start();
    bool Add(std::string_view fragment);
    bool Finish();

private:
    bool AddCut(std::string_view fragment);
    bool Put(std::string_view utf8);

    std::function<bool(std::string_view)> put_;
    std::string waiting_; // the start of a character cut at the end of the last piece
    std::string encoded_;
};

// The whole page for a fragment, as the file holds it.
std::string PageOf(std::string_view fragment);

// The same page handed out in pieces, each encoding about `fragmentBytes` of the fragment
// and never part of a character, so that the page is never held whole. It stops when `put`
// returns false, and tells whether every piece was put.
bool PutPageInPieces(std::string_view fragment, std::size_t fragmentBytes,
                     const std::function<bool(std::string_view)>& put);

} // namespace tintomat
