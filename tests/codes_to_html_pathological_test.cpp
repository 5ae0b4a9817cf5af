// Inputs on which a conversion that rescans does quadratic work. Each runs in a child process
// under a hard limit of CPU time: linear work takes milliseconds, quadratic work hours, so the
// limit is generous and still fails at once on a regression.
#include "converter/codes_to_html.h"

#include <csignal>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tintomat {
namespace {

constexpr rlim_t kCpuSeconds = 20;
// About 4 MiB of each input.
constexpr std::size_t kTimes = 1 << 20;

std::string Repeat(const std::string& piece, std::size_t times = kTimes)
{
    std::string text;
    text.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

// Runs the conversion in a child under the limit: the exit status says whether the output was
// the expected one, a signal that the limit was hit.
void ExpectLinear(const std::string& text, const std::string& expected)
{
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlimit limit{kCpuSeconds, kCpuSeconds};
        setrlimit(RLIMIT_CPU, &limit);
        alarm(static_cast<unsigned>(3 * kCpuSeconds));
        const auto html = ConvertCodesToHtml(text, {});
        _exit(html == expected ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_FALSE(WIFSIGNALED(status)) << "stopped by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "wrong output";
}

TEST(ConvertCodesToHtmlPathological, OpeningMarkersWithoutClosingOnes)
{
    const std::string text = Repeat("|c|c");
    ExpectLinear(text, text);
}

TEST(ConvertCodesToHtmlPathological, OnlyMalformedPairs)
{
    ExpectLinear(Repeat("|cX|r"), Repeat("&#124;cX&#124;r"));
}

TEST(ConvertCodesToHtmlPathological, OnlySegments)
{
    ExpectLinear(Repeat("|cFF00FF00a|r"), Repeat("<font color=00FF00>a</font>"));
}

TEST(ConvertCodesToHtmlPathological, OpeningMarkersThenOneClosingMarker)
{
    const std::string text = Repeat("|c|c") + "|r";
    // The first pair fails its digits and is escaped; no later opening marker has a closing one.
    ExpectLinear(text, "&#124;c" + Repeat("|c", 2 * kTimes - 1) + "&#124;r");
}

TEST(ConvertCodesToHtmlPathological, SpacesAndLineBreaks)
{
    ExpectLinear(Repeat(" |n  "), Repeat("&#160;<br>&#160;&#160;"));
}

} // namespace
} // namespace tintomat
