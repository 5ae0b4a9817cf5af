/*
 * Reads integers, texts and skipped stretches one after another from bytes held in memory. Four,
 * Text and Skip check what is left before they move at_, and refuse to go on once a failure is
 * recorded; Int32 and Count inherit this through Four. A caller can therefore chain reads and
 * still find the first failure. Texts are returned as views, valid only as long as the bytes given
 * to the constructor.
 */
#include "byte_reader.h"

#include "wording/french_count.h"

#include <cstring>

namespace tintomat {

ByteReader::ByteReader(std::string_view file, std::string_view bytes) : file_(file), bytes_(bytes)
{
}

void ByteReader::Fail(std::size_t offset, std::string reason)
{
    // The first failure wins, as a later one may only follow from it.
    if (!failure_) {
        failure_ = ReadFailure{file_, offset, std::move(reason)};
    }
}

std::optional<std::string_view> ByteReader::Four(std::string_view what)
{
    if (failure_) {
        return std::nullopt;
    }
    if (Left() < 4) {
        Fail(at_, "le fichier s'arrête dans " + std::string(what) + " (" +
                      CountOf(Left(), "octet restant", "octets restants") + " sur 4)");
        return std::nullopt;
    }
    const std::string_view four = bytes_.substr(at_, 4);
    at_ += 4;
    return four;
}

std::optional<std::int32_t> ByteReader::Int32(std::string_view what)
{
    const auto four = Four(what);
    if (!four) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    // The lowest byte comes first in the file, so the loop starts from the last: 2A 01 00 00 gives
    // 0x12A, 298. The unsigned char cast keeps bytes from 0x80 up from being sign-extended.
    for (int i = 3; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>((*four)[static_cast<std::size_t>(i)]);
    }
    return static_cast<std::int32_t>(value);
}

std::optional<std::string_view> ByteReader::Text(std::string_view what)
{
    if (failure_) {
        return std::nullopt;
    }
    const void* nul = std::memchr(bytes_.data() + at_, '\0', Left());
    if (nul == nullptr) {
        Fail(at_, std::string(what) + " n'a pas de fin : le fichier s'arrête avant son octet nul");
        return std::nullopt;
    }
    const std::size_t end = static_cast<std::size_t>(static_cast<const char*>(nul) - bytes_.data());
    const std::string_view text = bytes_.substr(at_, end - at_);
    // Steps over the NUL, which is not part of the text; an empty text is a valid result, distinct
    // from nullopt.
    at_ = end + 1;
    return text;
}

bool ByteReader::Skip(std::size_t count, std::string_view what)
{
    if (failure_) {
        return false;
    }
    if (Left() < count) {
        Fail(at_, "le fichier s'arrête dans " + std::string(what) + " (" +
                      CountOf(Left(), "octet restant", "octets restants") + " sur " +
                      std::to_string(count) + ")");
        return false;
    }
    at_ += count;
    return true;
}

std::optional<std::size_t> ByteReader::Count(std::string_view what, std::size_t leastBytesEach)
{
    // Kept because Int32 moves at_: a refused count is reported at its own first byte.
    const std::size_t start = at_;
    const auto count = Int32(what);
    if (!count) {
        return std::nullopt;
    }
    if (*count < 0) {
        Fail(start, std::string(what) + " est négatif (" + std::to_string(*count) + ")");
        return std::nullopt;
    }
    const auto wanted = static_cast<std::size_t>(*count);
    // Dividing avoids the overflow a multiplication could bring. With 10 bytes left and 4 each, 2
    // passes and 3 is refused; a leastBytesEach of 0 turns the check off.
    if (leastBytesEach > 0 && wanted > Left() / leastBytesEach) {
        Fail(start, std::string(what) + " annonce " + GroupedFigures(wanted) + " ; " +
                        CountOf(Left(), "octet reste", "octets restent") +
                        ", de quoi en tenir au plus " + GroupedFigures(Left() / leastBytesEach));
        return std::nullopt;
    }
    return wanted;
}

} // namespace tintomat
