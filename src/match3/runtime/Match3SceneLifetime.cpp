/*
 * Forwards delayed steps to static calls of the level controller, and hooks two of them into the
 * board rules during static initialisation. The steps read nothing from the instance, which serves
 * as the owner their timer entries are bound to.
 */
#include "match3/runtime/Match3SceneLifetime.h"

#include "match3/model/LevelLinks.h"
#include "match3/runtime/ControllerM3.h"

void Match3SceneLifetime::Awake() { current_ = this; }

void Match3SceneLifetime::OnDestroy() {
    // When the next scene's component has already run Awake, current_ holds that one; clearing it
    // unconditionally would leave the new scene without an owner, and its steps would not be
    // scheduled.
    if (current_.get() == this) current_ = nullptr;
}

void Match3SceneLifetime::ApresChampisBoums() { ControllerM3::ApresChampisBoums(); }
void Match3SceneLifetime::RelanceLeJeu() { ControllerM3::_RELANCELEJEU(); }
void Match3SceneLifetime::FinSonBloquage() { ControllerM3::SonBloquage(false); }
void Match3SceneLifetime::ApresBonusRemplissage() { ControllerM3::ApresBonusRemplissage(); }
void Match3SceneLifetime::BonusComplete_Completed() { ControllerM3::BonusComplete_Completed(); }
void Match3SceneLifetime::IncrementeCoupes() { ControllerM3::IncrementeCoupes(); }
void Match3SceneLifetime::Win() { ControllerM3::Win(); }
void Match3SceneLifetime::DoPlayForAchatVie() { ControllerM3::DoPlayForAchatVie(); }
void Match3SceneLifetime::ReplierMenu() { ControllerM3::Replier_Menu_Pour_Action_Rapide(); }
void Match3SceneLifetime::StopPause() { ControllerM3::StopPause(); }

namespace {
// Add's result is dropped here, so a rule that asks for this step with no scene loaded gets no
// sign that nothing was scheduled.
void apresChampisBoums(float delai) { Match3SceneLifetime::Add<&Match3SceneLifetime::ApresChampisBoums>(delai); }
void relanceLeJeu(float delai) { Match3SceneLifetime::Add<&Match3SceneLifetime::RelanceLeJeu>(delai); }
// The board rules schedule the controller's steps through the scene's owner.
[[maybe_unused]] const bool etapesDonnees =
    (LevelLinks::ApresChampisBoums = platform::Delegate<float>::bindStatic<&apresChampisBoums>(),
     LevelLinks::RelanceLeJeu = platform::Delegate<float>::bindStatic<&relanceLeJeu>(), true);
}  // namespace
