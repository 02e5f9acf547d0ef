/*
 * Hands this frame's own lights to AllumerTiers for the requested step.
 */
#include "match3/view/LoupiotesCadreCestGG.h"

void LoupiotesCadreCestGG::Allumer(int l) { AllumerTiers(MyLoupiotes, l); }
