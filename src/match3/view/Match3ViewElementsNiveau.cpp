#include "match3/view/Match3ViewElements.h"

// The HUD's side of the level flow, in its least form: the level plays with
// no level-start panel, piggy gauge or cup effect yet.
void Match3ViewElements::ActivateLevelTexts() {}
void Match3ViewElements::DesactivateLevelTexts() {}
void Match3ViewElements::UpdateJaugeTirelire() {}
void Match3ViewElements::EnableLevelTextsWithoutMenu() {}
void Match3ViewElements::PlayFXCoupes() {}
void Match3ViewElements::GainObjectifComplete(bool) {}
