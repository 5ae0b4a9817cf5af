#include "conversion_oracle.h"
#include "converter/codes_to_html.h"

#include <cstdint>
#include <cstdlib>
#include <string>

// The first byte picks the yield budget, so that short inputs still cross the ends of chunks of
// work at every place; the rest is the text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    const std::size_t budget = data[0] == 0xFF ? tintomat::ConversionHooks{}.bytesPerYield
                                               : static_cast<std::size_t>(data[0] % 64) + 1;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    int segments = 0;
    int queries = 0;
    const tintomat::ConversionHooks hooks{
        {}, [&queries] { return ++queries < 0; }, [&segments] { ++segments; }, budget};
    const auto html = tintomat::ConvertCodesToHtml(text, hooks);
    const auto expected = tintomat::oracle::OracleConvert(text);
    if (!html || expected.html != html || expected.segments != segments ||
        expected.cancelQueries != queries) {
        std::abort();
    }
    return 0;
}
