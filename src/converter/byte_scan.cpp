/*
 * Searches and counts bytes in blocks of sixteen with SSE2, then finishes the remainder, or
 * everything where SSE2 is absent, one byte at a time. Both searches return `to` for no match, and
 * their block and byte loops must agree on what matches.
 */
#include "byte_scan.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tintomat {

#if defined(__SSE2__)
namespace {

constexpr std::size_t kLanes = 16;

__m128i Load(std::string_view text, std::size_t at)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
}

unsigned Mask(__m128i bytes)
{
    return static_cast<unsigned>(_mm_movemask_epi8(bytes));
}

} // namespace
#endif

// Tests the positions in [from, to), but reads one byte past each, so `to` must be less than
// text.size() for a non-empty range.
std::size_t FindBytePair(std::string_view text, std::size_t from, std::size_t to, char first,
                         char second)
{
    std::size_t at = from;
#if defined(__SSE2__)
    const __m128i wantFirst = _mm_set1_epi8(first);
    const __m128i wantSecond = _mm_set1_epi8(second);
    for (; at + kLanes <= to; at += kLanes) {
        const unsigned hits = Mask(_mm_and_si128(_mm_cmpeq_epi8(Load(text, at), wantFirst),
                                                 _mm_cmpeq_epi8(Load(text, at + 1), wantSecond)));
        if (hits != 0) {
            // Bit i of the mask stands for lane i, so the lowest set bit is the earliest match:
            // hits of 0b101000 give at + 3. The builtin is undefined for zero, hence the test
            // before it.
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

std::size_t FindSpaceOrLineBreak(std::string_view text, std::size_t from, std::size_t to)
{
    std::size_t at = from;
#if defined(__SSE2__)
    const __m128i space = _mm_set1_epi8(' ');
    const __m128i pipe = _mm_set1_epi8('|');
    const __m128i n = _mm_set1_epi8('n');
    // Strictly less, unlike the pair search: the second load reads the byte at at + 16, which must
    // still lie before `to`.
    for (; at + kLanes < to; at += kLanes) {
        const __m128i bytes = Load(text, at);
        const __m128i lineBreaks =
            _mm_and_si128(_mm_cmpeq_epi8(bytes, pipe), _mm_cmpeq_epi8(Load(text, at + 1), n));
        const unsigned hits = Mask(_mm_or_si128(_mm_cmpeq_epi8(bytes, space), lineBreaks));
        if (hits != 0) {
            return at + static_cast<std::size_t>(__builtin_ctz(hits));
        }
    }
#endif
    for (; at < to; ++at) {
        // A pipe at to - 1 is not a line break here, even when an "n" stands at `to`.
        if (text[at] == ' ' || (text[at] == '|' && at + 1 < to && text[at + 1] == 'n')) {
            return at;
        }
    }
    return to;
}

ByteCounts CountSpacesAndPipes(std::string_view text)
{
    ByteCounts counts;
    std::size_t at = 0;
#if defined(__SSE2__)
    const __m128i space = _mm_set1_epi8(' ');
    const __m128i pipe = _mm_set1_epi8('|');
    // Blocks do not overlap and the byte loop starts where they end, so each byte is counted once.
    for (; at + kLanes <= text.size(); at += kLanes) {
        const __m128i bytes = Load(text, at);
        counts.spaces +=
            static_cast<std::size_t>(__builtin_popcount(Mask(_mm_cmpeq_epi8(bytes, space))));
        counts.pipes +=
            static_cast<std::size_t>(__builtin_popcount(Mask(_mm_cmpeq_epi8(bytes, pipe))));
    }
#endif
    for (; at < text.size(); ++at) {
        counts.spaces += text[at] == ' ' ? 1 : 0;
        counts.pipes += text[at] == '|' ? 1 : 0;
    }
    return counts;
}

} // namespace tintomat
