#include "match3/view/Match3Hud.h"

#include "foundation/ExtensionsMethods.h"
#include "match3/view/InfoBulleNBCasesRestantes.h"
#include "match3/view/Match3ViewElements.h"
#include "match3/view/MessageDansVitre.h"
#include "match3/view/ShowGems.h"
#include "match3/view/TexteScalable.h"
#include "match3/view/TransitionLevels.h"
#include "platform/GameObject.h"
#include "platform/tween/Tweens.h"

void Match3Hud::PopJellyGauge() {
    if (auto* j = Match3ViewElements::JaugeJellies.get())
        if (auto* t = j->transformOrNull()) platform::tween::scale(*t, 1, 0.35f).setEase(platform::tween::Ease::OutBack);
    if (auto* j = Match3ViewElements::TauxJelly.get())
        if (auto* t = j->transformOrNull()) ExtensionsMethods::SetScale(*t, 1);
}

void Match3Hud::PlayMovesLeftParticles() { Match3ViewElements::JoueLesParticulesCoupsRestants(); }

void Match3Hud::ShowMovesCount() { MessageDansVitre::GestionIconeetcoups(); }

void Match3Hud::PlayCellsLeftParticles() { Match3ViewElements::JoueLesParticulesCasesRestantes(); }

void Match3Hud::PulseCellsLeftBubble() { InfoBulleNBCasesRestantes::AnimDeLinfoBulle(); }

void Match3Hud::ShakeChampiDispenser() { Match3ViewElements::ShakeMonChampiDistributeur(); }

void Match3Hud::ShowShuffleText() { TexteScalable::Lance(TexteScalable::TexteAAff::Shuffle); }

void Match3Hud::ShowCompliment(int n) { TexteScalable::LanceCompliment(n); }

void Match3Hud::ShowLevelTransition() { TransitionLevels::Creer(); }

void Match3Hud::HideGems() { ShowGems::HideMyGems(); }

void Match3Hud::Install() {
    static Match3Hud hud;
    LevelHud::Install(&hud);
}
