/*
 * Holds the two scans that walk a whole text: one backwards for the last place of a byte pair, one
 * forwards counting two byte values. With SSE2 both take sixteen bytes at a time, and a plain loop
 * finishes what is left; without it the plain loop does all the work.
 */
#include "byte_scan.h"

namespace tintomat {

std::size_t FindLastBytePair(std::string_view text, char first, char second)
{
    // Also keeps the subtraction below from wrapping round on an empty text.
    if (text.size() < 2) {
        return std::string_view::npos;
    }
    // Candidates are the positions below `end`, each with a byte behind it.
    std::size_t end = text.size() - 1;
#if defined(__SSE2__)
    using namespace byte_scan_detail;
    const __m128i wantFirst = _mm_set1_epi8(first);
    const __m128i wantSecond = _mm_set1_epi8(second);
    // With 20 bytes, end is 19 and the block starts at 3; its second load ends at byte 19, the
    // last one. Positions 2 to 0 are left to the plain loop.
    for (; end >= kLanes; end -= kLanes) {
        const std::size_t at = end - kLanes;
        const unsigned hits = PairLanes(text, at, wantFirst, wantSecond);
        if (hits != 0) {
            // The highest set bit is the last match: for lane 5 alone, clz gives 26 and 31 - 26 is
            // 5.
            return at + 31 - static_cast<std::size_t>(__builtin_clz(hits));
        }
    }
#endif
    while (end > 0) {
        --end;
        if (text[end] == first && text[end + 1] == second) {
            return end;
        }
    }
    return std::string_view::npos;
}

ByteCounts CountTwoBytes(std::string_view text, char first, char second)
{
    ByteCounts counts;
    std::size_t at = 0;
#if defined(__SSE2__)
    using namespace byte_scan_detail;
    // Each matching lane adds one to a byte counter; the counters are summed before any of them
    // can pass 255.
    const __m128i wantFirst = _mm_set1_epi8(first);
    const __m128i wantSecond = _mm_set1_epi8(second);
    const __m128i zero = _mm_setzero_si128();
    const auto sum = [zero](__m128i counters) {
        // Adds up each half's eight counters, at most 8 * 255 = 2040, so the low 32 bits of a half
        // hold its sum.
        const __m128i halves = _mm_sad_epu8(counters, zero);
        return static_cast<std::size_t>(_mm_cvtsi128_si32(halves)) +
               static_cast<std::size_t>(_mm_cvtsi128_si32(_mm_unpackhi_epi64(halves, halves)));
    };
    while (at + kLanes <= text.size()) {
        __m128i firsts = zero;
        __m128i seconds = zero;
        for (int round = 0; round < 255 && at + kLanes <= text.size(); ++round, at += kLanes) {
            const __m128i bytes = Load(text, at);
            // A matching lane compares to 0xFF, which is -1, so subtracting it adds one.
            firsts = _mm_sub_epi8(firsts, _mm_cmpeq_epi8(bytes, wantFirst));
            seconds = _mm_sub_epi8(seconds, _mm_cmpeq_epi8(bytes, wantSecond));
        }
        counts.first += sum(firsts);
        counts.second += sum(seconds);
    }
#endif
    for (; at < text.size(); ++at) {
        counts.first += text[at] == first ? 1 : 0;
        counts.second += text[at] == second ? 1 : 0;
    }
    return counts;
}

} // namespace tintomat
