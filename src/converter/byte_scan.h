#pragma once

#include <cstddef>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tintomat {

// Fast searches over the bytes of a text, sixteen at a time where the processor allows.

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

// First position p in [from, to) holding a space, or a pipe followed by "n", by "c" when
// `openers`, or by "r" when `closers`; `to` when there is none. The letter behind a pipe may lie
// at `to` or beyond, but not beyond the text.
inline std::size_t FindEvent(std::string_view text, std::size_t from, std::size_t to, bool openers,
                             bool closers)
{
    std::size_t at = from;
#if defined(__SSE2__)
    using namespace byte_scan_detail;
    const __m128i space = _mm_set1_epi8(' ');
    const __m128i pipe = _mm_set1_epi8('|');
    const __m128i n = _mm_set1_epi8('n');
    // A letter not asked for is replaced by "n", which is always asked for.
    const __m128i c = _mm_set1_epi8(openers ? 'c' : 'n');
    const __m128i r = _mm_set1_epi8(closers ? 'r' : 'n');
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
        if (text[at] == ' ') {
            return at;
        }
        if (text[at] == '|' && at + 1 < text.size()) {
            const char letter = text[at + 1];
            if (letter == 'n' || (openers && letter == 'c') || (closers && letter == 'r')) {
                return at;
            }
        }
    }
    return to;
}

// Last position p where text[p] == first and text[p + 1] == second; npos when none.
std::size_t FindLastBytePair(std::string_view text, char first, char second);

struct ByteCounts
{
    std::size_t spaces = 0;
    std::size_t pipes = 0;
};

ByteCounts CountSpacesAndPipes(std::string_view text);

} // namespace tintomat
