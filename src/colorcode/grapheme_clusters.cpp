#include "grapheme_clusters.h"

#include "utf8_characters.h"

#include <unicode/ubrk.h>

namespace tintomat {

GraphemeClusters::GraphemeClusters()
{
    UErrorCode status = U_ZERO_ERROR;
    iterator_ = ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status);
    if (U_FAILURE(status)) {
        iterator_ = nullptr;
    }
}

GraphemeClusters::~GraphemeClusters()
{
    if (iterator_ != nullptr) {
        ubrk_close(iterator_);
    }
}

std::vector<std::size_t> GraphemeClusters::Ends(std::string_view text)
{
    std::vector<std::size_t> ends;
    units_.clear();
    byteAt_.clear();
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = Utf8CharacterLength(text, at);
        const char32_t c = Utf8CharacterValue(text.substr(at, length));
        if (c >= 0x10000) {
            units_ += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            units_ += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
            byteAt_.push_back(at);
        } else {
            units_ += static_cast<char16_t>(c);
        }
        byteAt_.push_back(at);
        if (iterator_ == nullptr) {
            ends.push_back(at + length);
        }
        at += length;
    }
    byteAt_.push_back(text.size());
    if (iterator_ == nullptr || units_.empty()) {
        return ends;
    }
    UErrorCode status = U_ZERO_ERROR;
    ubrk_setText(iterator_, units_.data(), static_cast<int32_t>(units_.size()), &status);
    if (U_FAILURE(status)) {
        for (std::size_t at = 0; at < text.size(); at += Utf8CharacterLength(text, at)) {
            ends.push_back(at + Utf8CharacterLength(text, at));
        }
        return ends;
    }
    ubrk_first(iterator_);
    for (int32_t end = ubrk_next(iterator_); end != UBRK_DONE; end = ubrk_next(iterator_)) {
        ends.push_back(byteAt_[static_cast<std::size_t>(end)]);
    }
    return ends;
}

} // namespace tintomat
