/*
 * Plays the level-won text: it appears, waits, flies to its destination, then blinks between two
 * colours. Each stage plans the next by timer or tween end: Start, GoToDestination,
 * DestinationAtteinte, then SwitchColor, which repeats itself. The flight stages look their target
 * up by name when they run and stop if it is not found.
 */
#include "match3/view/FXCestGG.h"

#include "foundation/ExtensionsMethods.h"
#include "foundation/SetTimeout.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/view/Match3ViewElements.h"
#include "net/ModelTexte.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Templates.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"

using platform::Callback;
using platform::GameObject;
using platform::ui::RectTransform;

namespace {
std::string balise(const char* materiau) {
    return std::string("<font=\"BubCyrilic SDF\" material=\"") + materiau + "\">";
}
}  // namespace

void FXCestGG::Start() {
    ControllerM3::CestGGGoText = &gameObject();
    leTexte_ = gameObject().getComponent<platform::ui::RichTextLabel>();
    platform::Engine& e = gameObject().engine();
    // Without a Daddy the text's direct parent is what gets moved under Parent; if Parent is not
    // found, it stays where it is.
    GameObject* racine = Daddy.get() ? Daddy.get() : gameObject().parent();
    if (GameObject* p = e.find(Parent); p && racine) racine->setParent(p, false);
    const std::string texte = ModelTexte::GetTexte(ModelTexte::MATCH3_NIVEAU_GAGNE).value_or("");
    // Both coloured versions are built once here, so each blink only swaps ready strings.
    texteJaune = balise("BubCyrilic_CestGGJaune") + texte;
    TexteOrange = balise("BubCyrilic_CestGGOrange") + texte;
    if (auto* l = leTexte_.get()) l->setText(TexteOrange);
    ExtensionsMethods::SetScale_Anchored_AndNullify(RectTransform::of(gameObject()), ScaleInitial, 0, 0);
    if (racine) ExtensionsMethods::SetScale_Anchored_AndNullify(RectTransform::of(*racine), 1, 0, 0);
    SetTimeout::Add(Callback::bind<&FXCestGG::GoToDestination>(this), TempsAvantBouger);
}

void FXCestGG::GoToDestination() {
    // Asked for before the checks below, so the area is called up even when the flight cannot run.
    Match3ViewElements::AppearCestGGArea();
    GameObject* dest = gameObject().engine().find(Destination);
    GameObject* parent = gameObject().parent();
    if (!MyBroGlow || !GlowParticule || !dest || !parent || _destroyed) return;
    platform::tween::scale(*MyBroGlow->transformOrNull(), 0, 0.22f);
    platform::tween::scale(*GlowParticule->transformOrNull(), 0, 0.22f);
    // An anchored position is relative to the parent, so the destination's place is first
    // converted into the space of the text's own parent.
    const auto p = ExtensionsMethods::GetPosInOtherParent(*dest, *parent, 0.5f, 0.5f, 0.5f, 0.5f);
    RectTransform& r = RectTransform::of(gameObject());
    platform::tween::anchorPos(r, {p.x, p.y}, 0.32f).onComplete(Callback::bind<&FXCestGG::DestinationAtteinte>(this));
    // The shrink ends at 0.28 s, before the 0.32 s flight, so the text is already at 0.6 when the
    // arrival makes it grow to 0.9.
    platform::tween::scale(r, 0.6f, 0.28f).setEase(platform::tween::Ease::OutBack, 2.5f);
}

// The destination is looked up again because it may have gone during the flight.
void FXCestGG::DestinationAtteinte() {
    if (_destroyed) return;
    GameObject* dest = gameObject().engine().find(Destination);
    if (!dest) return;
    arrive_ = true;
    gameObject().setParent(dest, true);
    RectTransform& r = RectTransform::of(gameObject());
    platform::tween::scale(r, 0.9f, 0.12f);
    // Read after the change of parent, so the 6.5 unit drop is measured in the new parent's space.
    const auto a = r.anchoredPosition();
    platform::tween::anchorPos(r, {a.x, a.y - 6.5f}, 0.11f);
    GameObject* racine = Daddy.get();
    if (racine && gameObject().engine().templates().has(Star)) {
        GameObject* s = gameObject().engine().templates().instantiate(Star, racine);
        RectTransform::of(*s).setAnchoredPosition(a);
    }
    // The 0.18 s wait lets the 0.12 s growth finish first; overlapping it, the tween and
    // SwitchColor would both write the scale.
    SetTimeout::Add(Callback::bind<&FXCestGG::SwitchColor>(this), 0.18f);
    ControllerM3::AuthorisationMessageSurLecran = true;
}

// Each call shows the other colour and flips StateOrange. Yellow goes with scale 0.905 and orange
// with 0.885, either side of the 0.9 reached on arrival, so the text also pulses slightly.
void FXCestGG::SwitchColor() {
    RectTransform& r = RectTransform::of(gameObject());
    auto* l = leTexte_.get();
    if (StateOrange) {
        r.setLocalScale({0.905f, 0.905f, 1});
        if (l) l->setText(texteJaune);
    } else {
        r.setLocalScale({0.885f, 0.885f, 1});
        if (l) l->setText(TexteOrange);
    }
    StateOrange = !StateOrange;
    // Bound to the text: the blink ends with it.
    SetTimeout::Add(Callback::bind<&FXCestGG::SwitchColor>(this), PeriodeCouleur);
}
