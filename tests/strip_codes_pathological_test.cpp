// Inputs on which a stripping that searches on to the end of the text, or rescans, does quadratic
// work. Each runs in a child process under a hard limit of CPU time: linear work takes
// milliseconds, quadratic work minutes, so the limit is generous and still fails at once on a
// regression.
#include "colorcode/strip_codes.h"

#include <csignal>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tintomat {
namespace {

constexpr rlim_t kCpuSeconds = 20;
// Two million pieces: 160,000 openings searched to the end of the text took a second.
constexpr std::size_t kTimes = 1 << 21;

std::string Repeat(const std::string& piece, std::size_t times = kTimes)
{
    std::string text;
    text.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

// Strips in a child under the limit: the exit status says whether the output was the expected
// one, a signal that the limit was hit.
void ExpectLinear(const std::string& text, CodeStyle style, const std::string& expected)
{
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlimit limit{kCpuSeconds, kCpuSeconds};
        setrlimit(RLIMIT_CPU, &limit);
        alarm(static_cast<unsigned>(3 * kCpuSeconds));
        _exit(StripColorCodes(text, style) == expected ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_FALSE(WIFSIGNALED(status)) << "stopped by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "wrong output";
}

TEST(StripColorCodesPathological, OpeningsThatNeverClose)
{
    const std::string text = Repeat("[color=");
    ExpectLinear(text, CodeStyle::Forum, text);
}

TEST(StripColorCodesPathological, OpeningsClosedAtTheVeryEnd)
{
    // Each "[color=" but the last runs into the next: the one "]" makes a single tag.
    ExpectLinear(Repeat("[color=") + "red]x", CodeStyle::Forum,
                 Repeat("[color=", kTimes - 1) + "x");
}

TEST(StripColorCodesPathological, LongColorsWithoutTheirBracket)
{
    const std::string text = Repeat("[color=" + std::string(40, 'a'));
    ExpectLinear(text, CodeStyle::Forum, text);
}

TEST(StripColorCodesPathological, TagsThatWouldJoinTheirNeighbours)
{
    const std::string text = Repeat("[col[color=red]or=blue]");
    ExpectLinear(text, CodeStyle::Forum, text);
}

TEST(StripColorCodesPathological, OnlyTags)
{
    ExpectLinear(Repeat("[color=#FF0000]a[/color]"), CodeStyle::Forum, std::string(kTimes, 'a'));
}

TEST(StripColorCodesPathological, EditorCodesShownAsTyped)
{
    ExpectLinear(Repeat("|c|r"), CodeStyle::MapEditor, Repeat("|c"));
}

} // namespace
} // namespace tintomat
