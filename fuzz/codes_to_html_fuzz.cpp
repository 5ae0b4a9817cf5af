#include "conversion_oracle.h"
#include "preview/codes_to_html.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    int segments = 0;
    int queries = 0;
    const tintomat::ConversionHooks hooks{
        {}, [&queries] { return ++queries < 0; }, [&segments] { ++segments; }};
    const auto html = tintomat::ConvertCodesToHtml(text, hooks);
    if (!html) {
        std::abort();
    }
    // The literal algorithm is quadratic: compare on short inputs only.
    if (size <= 256) {
        const auto expected = tintomat::oracle::OracleConvert(text);
        if (expected.html != html || expected.segments != segments ||
            expected.cancelQueries != queries) {
            std::abort();
        }
    }
    return 0;
}
