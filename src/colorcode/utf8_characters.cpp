/*
 * Steps through UTF-8 text one character at a time. The length check carries the rest: it answers
 * 1 for ASCII and also for a byte that begins no well-formed sequence, so a loop stepping by it
 * always moves forward. The decoder expects exactly one piece cut that way and does not check it
 * again.
 */
#include "utf8_characters.h"

namespace tintomat {

namespace {

bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0U) == 0x80U;
}

} // namespace

std::size_t Utf8CharacterLength(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    unsigned char secondMin = 0x80;
    unsigned char secondMax = 0xBF;
    if (lead < 0x80) {
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // Overlong forms and UTF-16 surrogates are not characters.
        if (lead == 0xE0) {
            // E0 with a lower second byte would encode a value below U+0800, which fits in two
            // bytes.
            secondMin = 0xA0;
        } else if (lead == 0xED) {
            secondMax = 0x9F;
        }
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) {
            secondMin = 0x90;
        } else if (lead == 0xF4) {
            // Anything higher would pass U+10FFFF, the last code point.
            secondMax = 0x8F;
        }
    } else {
        return 1;
    }
    if (text.size() - at < length) {
        return 1;
    }
    const auto second = static_cast<unsigned char>(text[at + 1]);
    if (second < secondMin || second > secondMax) {
        return 1;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (!IsContinuation(static_cast<unsigned char>(text[at + i]))) {
            return 1;
        }
    }
    return length;
}

char32_t Utf8CharacterValue(std::string_view character)
{
    const auto lead = static_cast<unsigned char>(character[0]);
    if (character.size() == 1) {
        return lead < 0x80 ? lead : 0xFFFD;
    }
    // The mask keeps the lead byte's value bits: 0x1F for two bytes, 0x0F for three, 0x07 for
    // four. "é", C3 A9, gives 3, then 3 * 64 + 0x29 = 0xE9.
    char32_t c = lead & (0xFFU >> (character.size() + 1));
    for (std::size_t i = 1; i < character.size(); ++i) {
        c = (c << 6) | (static_cast<unsigned char>(character[i]) & 0x3FU);
    }
    return c;
}

bool IsUtf8(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = Utf8CharacterLength(text, at);
        // Length 1 is right only for ASCII.
        if (length == 1 && static_cast<unsigned char>(text[at]) >= 0x80) {
            return false;
        }
        at += length;
    }
    return true;
}

std::size_t Utf8CharacterCount(std::string_view text)
{
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); at += Utf8CharacterLength(text, at)) {
        ++count;
    }
    return count;
}

} // namespace tintomat
