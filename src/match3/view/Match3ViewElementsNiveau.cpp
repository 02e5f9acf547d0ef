#include "match3/view/Match3ViewElements.h"

// The HUD's side of the level flow, in its least form: the level plays with
// no HUD object switched yet.
void Match3ViewElements::EnableBoutons() {}
void Match3ViewElements::DisableBoutons() {}
void Match3ViewElements::ActivateLevelTexts() {}
void Match3ViewElements::DesactivateLevelTexts() {}
void Match3ViewElements::UpdateElements() {}
void Match3ViewElements::UpdateJauge() {}
void Match3ViewElements::UpdateJaugeTirelire() {}
void Match3ViewElements::ChangeMaterialsGrayscale() {}
void Match3ViewElements::GestionBoutonAide(bool) {}
void Match3ViewElements::EnableLevelTextsWithoutMenu() {}
void Match3ViewElements::PlayFXCoupes() {}
void Match3ViewElements::GainObjectifComplete(bool) {}
