/*
 * Picks the first amount above 0; both methods must test in the same order, or getGain's text and
 * getType's code would disagree.
 */
#include "net/BonusDuJour.h"

#include "foundation/Texte.h"
#include "net/ModelPrincipal.h"

std::string BonusDuJour::getGain() const {
    if (gems > 0) return Texte::ToSpacedString(gems, 0);
    if (tirelire > 0) return ModelPrincipal::FormatCurrency(tirelire, false);
    if (jetons > 0) return Texte::ToSpacedString(jetons, 0);
    return "";
}

int BonusDuJour::getType() const {
    if (gems > 0) return 0;
    if (tirelire > 0) return 1;
    if (jetons > 0) return 2;
    return -1;
}
