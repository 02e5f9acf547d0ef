/*
 * Formats a spin gain for display according to its symbol.
 */
#include "social/GainSpin.h"

#include "foundation/Texte.h"
#include "net/ModelPrincipal.h"
#include "social/ModelSocial.h"

std::string GainSpin::GetGainString() const {
    if (ico == ModelSocial::PHP_COCHON_ROSE || ico == ModelSocial::PHP_COCHON_DORE)
        return ModelPrincipal::FormatCurrency(gain, false);
    // The range test relies on the symbols' numeric order; symbols outside it give an empty text.
    if (ico >= ModelSocial::PHP_GEM && ico <= ModelSocial::PHP_JETON) return "+ " + Texte::ToSpacedString(gain, 0);
    return "";
}
