#pragma once

#include <cstddef>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tintomat {

// Fast searches over the bytes of a text, sixteen at a time where the processor allows: the one
// place of the program that knows the processor's vector instructions.

#if defined(__SSE2__)
namespace byte_scan_detail {

inline constexpr std::size_t kLanes = 16;

inline __m128i Load(std::string_view text, std::size_t at)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
}

inline unsigned Mask(__m128i bytes)
{
    return static_cast<unsigned>(_mm_movemask_epi8(bytes));
}

// The lanes in front of `count`, for a range that ends inside the sixteen bytes loaded. Short
// ranges are the rule between two codes, so they are searched with the same sixteen-byte loads
// as long ones: the bytes behind the range are read but never reported.
inline unsigned LanesBelow(std::size_t count)
{
    return count >= kLanes ? 0xFFFFu : (1u << count) - 1;
}

// Whether the bytes at [at, at + 17) can be loaded: the pair searches read one byte ahead.
inline bool PairLoadFits(std::string_view text, std::size_t at)
{
    return at + kLanes + 1 <= text.size();
}

// The lanes where `first` stands at `at` + lane and `second` right behind it.
inline unsigned PairLanes(std::string_view text, std::size_t at, __m128i first, __m128i second)
{
    return Mask(_mm_and_si128(_mm_cmpeq_epi8(Load(text, at), first),
                              _mm_cmpeq_epi8(Load(text, at + 1), second)));
}

} // namespace byte_scan_detail
#endif

// First position p in [from, to) where text[p] == first and text[p + 1] == second; `to`. The byte
// behind each tested position must exist: to < text.size(). Inline, as the next one: between two
// codes the ranges are short and a call would cost as much as the search.
inline std::size_t FindBytePair(std::string_view text, std::size_t from, std::size_t to, char first,
                                char second)
{
    std::size_t at = from;
#if defined(__SSE2__)
    using namespace byte_scan_detail;
    const __m128i wantFirst = _mm_set1_epi8(first);
    const __m128i wantSecond = _mm_set1_epi8(second);
    for (; at < to && PairLoadFits(text, at); at += kLanes) {
        const unsigned hits = PairLanes(text, at, wantFirst, wantSecond) & LanesBelow(to - at);
        if (hits != 0) {
            return at + static_cast<std::size_t>(__builtin_ctz(hits));
        }
    }
#endif
    for (; at < to; ++at) {
        if (text[at] == first && text[at + 1] == second) {
            return at;
        }
    }
    return to;
}

// First position p in [from, to) holding `alone`, or `first` followed by one of the three
// `seconds`; `to` when there is none. The byte behind `first` may lie at `to` or beyond, but not
// beyond the text.
inline std::size_t FindByteOrPair(std::string_view text, std::size_t from, std::size_t to,
                                  char alone, char first, const char (&seconds)[3])
{
    std::size_t at = from;
#if defined(__SSE2__)
    using namespace byte_scan_detail;
    const __m128i space = _mm_set1_epi8(alone);
    const __m128i pipe = _mm_set1_epi8(first);
    const __m128i n = _mm_set1_epi8(seconds[0]);
    const __m128i c = _mm_set1_epi8(seconds[1]);
    const __m128i r = _mm_set1_epi8(seconds[2]);
    for (; at < to && PairLoadFits(text, at); at += kLanes) {
        const __m128i bytes = Load(text, at);
        const __m128i behind = Load(text, at + 1);
        const __m128i letters =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(behind, n), _mm_cmpeq_epi8(behind, c)),
                         _mm_cmpeq_epi8(behind, r));
        const __m128i hits = _mm_or_si128(_mm_cmpeq_epi8(bytes, space),
                                          _mm_and_si128(_mm_cmpeq_epi8(bytes, pipe), letters));
        const unsigned found = Mask(hits) & LanesBelow(to - at);
        if (found != 0) {
            return at + static_cast<std::size_t>(__builtin_ctz(found));
        }
    }
#endif
    for (; at < to; ++at) {
        if (text[at] == alone) {
            return at;
        }
        if (text[at] == first && at + 1 < text.size()) {
            const char second = text[at + 1];
            if (second == seconds[0] || second == seconds[1] || second == seconds[2]) {
                return at;
            }
        }
    }
    return to;
}

// Last position p where text[p] == first and text[p + 1] == second; npos when none.
std::size_t FindLastBytePair(std::string_view text, char first, char second);

// A few bytes searched for at once, and whether any byte that is not ASCII counts as one of
// them.
struct ByteSet
{
    char bytes[4];
    int count;
    bool notAscii = false;
};

// First position p in [from, to) whose byte is in the set; `to` when none.
inline std::size_t FindFirstOf(std::string_view text, std::size_t from, std::size_t to,
                               const ByteSet& set)
{
    std::size_t at = from;
#if defined(__SSE2__)
    using namespace byte_scan_detail;
    __m128i wanted[4];
    for (int i = 0; i < set.count; ++i) {
        wanted[i] = _mm_set1_epi8(set.bytes[i]);
    }
    for (; at + kLanes <= to; at += kLanes) {
        const __m128i bytes = Load(text, at);
        // The sign bit of each byte marks those that are not ASCII.
        __m128i hits = set.notAscii ? bytes : _mm_setzero_si128();
        for (int i = 0; i < set.count; ++i) {
            hits = _mm_or_si128(hits, _mm_cmpeq_epi8(bytes, wanted[i]));
        }
        const unsigned found = Mask(hits);
        if (found != 0) {
            return at + static_cast<std::size_t>(__builtin_ctz(found));
        }
    }
#endif
    for (; at < to; ++at) {
        const char c = text[at];
        if (set.notAscii && static_cast<unsigned char>(c) >= 0x80) {
            return at;
        }
        for (int i = 0; i < set.count; ++i) {
            if (c == set.bytes[i]) {
                return at;
            }
        }
    }
    return to;
}

// Writes eight UTF-16 units at `in` as eight bytes at `out` when all of them are ASCII, most
// of any text, and tells whether it did.
inline bool NarrowEightAscii(const char16_t* in, char* out)
{
#if defined(__SSE2__)
    const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    const __m128i high = _mm_and_si128(units, _mm_set1_epi16(static_cast<short>(0xFF80)));
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(high, _mm_setzero_si128())) != 0xFFFF) {
        return false;
    }
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(units, units));
    return true;
#else
    for (int i = 0; i < 8; ++i) {
        if (in[i] >= 0x80) {
            return false;
        }
    }
    for (int i = 0; i < 8; ++i) {
        out[i] = static_cast<char>(in[i]);
    }
    return true;
#endif
}

struct ByteCounts
{
    std::size_t first = 0;
    std::size_t second = 0;
};

// How many of the text's bytes are `first`, and how many `second`.
ByteCounts CountTwoBytes(std::string_view text, char first, char second);

} // namespace tintomat
