/*
 * Plays the banner as one timeline laid out in Start. It pops in at once, is moved under the
 * portrait/Testeur object, and from 1.1 s shrinks while it flies to Target; two delayed calls swap
 * the text's style and start the gift's flash on the way. MonCadeau, Target and VousAveztxt are
 * expected from whoever creates the banner, and each is checked before use.
 */
#include "cave/VousAvezDebloque.h"

#include "app/SFXManager.h"
#include "cave/AbsCaverneCadeau.h"
#include "foundation/ExtensionsMethods.h"
#include "net/ModelTexte.h"
#include "platform/GameObject.h"
#include "platform/tween/Tweens.h"

using platform::Callback;
using platform::GameObject;
namespace tween = platform::tween;

void VousAvezDebloque::Start() {
    SFXManager::PlayFX(SFXManager::SonsSFX::TirelireUpdate);
    MyCanvas = gameObject().getOrAddComponent<platform::ui::CanvasGroup>();
    MyRect = &platform::ui::RectTransform::of(gameObject());
    TexteVousAvez = ModelTexte::GetTexte(TEXTE_VOUS_AVEZ).value_or("");
    if (auto* t = VousAveztxt.get()) t->setText(TexteVousAvez);
    MyCanvas->setAlpha(0);
    ExtensionsMethods::SetScale_Anchored_AndNullify(*MyRect, 5, 0, 0);
    tween::scale(*MyRect, 1, 0.35f).setEase(tween::Ease::OutBack);
    tween::fade(*MyCanvas, 1, 0.3f);
    // Above every tile, so the flight onto the gift is never hidden by a neighbour.
    GameObject* racine = &gameObject();
    while (racine->parent()) racine = racine->parent();
    GameObject* testeur = racine->findChild("portrait/Testeur");
    // Expressed in the space of Testeur, the new parent, so the reparenting and the conversion
    // below must name the same object. Without Testeur or Target it stays at (0, 0).
    platform::ui::Vec2 cible{0, 0};
    if (testeur) {
        gameObject().setParent(testeur, true);
        ExtensionsMethods::SetLocalZ(*MyRect, 0);
        if (auto* t = Target.get()) cible = ExtensionsMethods::GetPosInOtherParent(*t, *testeur, 0.5f, 0.5f, 0.5f, 0.5f);
    }
    tween::anchorPos(*MyRect, cible, 0.5f).setDelay(1.2f);
    tween::scale(*MyRect, 0, 0.45f).setDelay(1.1f);
    // Falls just after the shrink begins at 1.1 s and before the flight at 1.2 s; the flash
    // follows at 1.15 s.
    tween::delayedCall(1.12f, Callback::bind<&VousAvezDebloque::changeTexte>(this)).setTarget(this);
    tween::delayedCall(1.15f, Callback::bind<&VousAvezDebloque::flashCadeau>(this)).setTarget(this);
}

void VousAvezDebloque::changeTexte() {
    if (auto* t = VousAveztxt.get())
        t->setText("<font=\"BubCyrilic SDF\" material=\"BubCyrilic_CompteursContourRoseToutBlanc\">" + TexteVousAvez);
}

void VousAvezDebloque::flashCadeau() {
    if (auto* c = MonCadeau.get()) c->JoueFXFadeCadeauUnlocked();
}
