#pragma once

#include "given_values.h"
#include "gradient_text.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tintomat {

// A gradient asked for, by the command line, the web module or the workshop alike: what it is
// checked against, and what it is made of, is written once here.
struct GradientRequest
{
    GradientStyle gradient; // its savings those asked for, unless a budget chooses them
    CodeStyle style = CodeStyle::MapEditor;
    std::string alpha = "FF"; // the opacity's digits, as ReadOpacity gives them
    // The bytes the whole text may take, the gradient and what stands beside it.
    std::optional<std::size_t> budget;
    std::size_t besideBytes = 0;
};

// The request as it may be made, or the French reason it cannot: 2 to 16 stops, one letter per
// color at least, a budget for the map editor's codes only.
Given<GradientRequest> CheckGradientRequest(GradientRequest request);

// The gradient a checked request writes over `text`: the fewest savings its budget asks for,
// or the reason no saving makes it hold.
Given<GradientStyle> GradientFor(const GradientRequest& request, std::string_view text);

// Checked, then written whole.
Given<std::string> MakeGradient(const GradientRequest& request, std::string_view text);

} // namespace tintomat
