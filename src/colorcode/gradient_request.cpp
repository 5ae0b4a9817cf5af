/*
 * Turns a gradient request into coded text, or into a French refusal at the first step that fails.
 * The limits are checked first, then a budget, if one is set, replaces the savings asked for, and
 * only then is the text written.
 */
#include "gradient_request.h"

namespace tintomat {

Given<GradientRequest> CheckGradientRequest(GradientRequest request)
{
    const std::size_t stops = request.gradient.stops.size();
    if (stops < kFewestStops || stops > kMostStops) {
        return Refusal{"un dégradé a de " + std::to_string(kFewestStops) + " à " +
                       std::to_string(kMostStops) + " couleurs"};
    }
    if (request.gradient.savings.lettersPerColor < 1) {
        return Refusal{"un dégradé a au moins une lettre par couleur"};
    }
    // The search for savings measures map editor codes only, so its byte count would not hold for
    // forum tags.
    if (request.budget && request.style == CodeStyle::Forum) {
        return Refusal{"budget : il ne vaut que pour les codes de l'éditeur de carte, pas "
                       "pour les balises de forum"};
    }
    return request;
}

Given<GradientStyle> GradientFor(const GradientRequest& request, std::string_view text)
{
    GradientStyle gradient = request.gradient;
    if (!request.budget) {
        return gradient;
    }
    // Each try is measured by writing the whole gradient, with `besideBytes` counted in from the
    // start.
    const std::optional<GradientSavings> fits =
        SavingsWithin(gradient, text, request.alpha, request.besideBytes, *request.budget);
    if (!fits) {
        return Refusal{NoSavingsFit(*request.budget)};
    }
    gradient.savings = *fits;
    return gradient;
}

Given<std::string> MakeGradient(const GradientRequest& request, std::string_view text)
{
    Given<GradientRequest> checked = CheckGradientRequest(request);
    if (!checked) {
        return std::move(checked).refusal();
    }
    Given<GradientStyle> gradient = GradientFor(*checked, text);
    if (!gradient) {
        return std::move(gradient).refusal();
    }
    std::string out;
    // The writer hands over its output in pieces, so they are appended in order.
    WriteGradientText(*gradient, text, request.style, request.alpha,
                      [&out](std::string_view piece) { out.append(piece); });
    return out;
}

} // namespace tintomat
