/*
 * Fills a winner's card and turns it over under the pointer. SetMonGagnant stores the winner,
 * requests the picture and writes the texts; Imageloaded later reveals the picture and hides the
 * rings. Pointer events start GotoVerso or GotoRecto, which turn RotateMaster and schedule
 * SwitchAuMilieu to swap the visible parts. EtatActuel names the face, and ActiveRonds remembers
 * whether the rings are due when the front returns.
 */
#include "cave/Gagnant.h"

#include "foundation/ExtensionsMethods.h"
#include "net/ModelPrincipal.h"
#include "net/ModelTexte.h"
#include "net/RemplacerTout.h"
#include "foundation/SetTimeout.h"
#include "platform/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Transform.h"

using platform::GameObject;
using platform::ui::Color;

std::string Gagnant::TexteValeur(float prix) {
    std::string s = ModelTexte::GetTexte(TEXTE_VALEUR).value_or("");
    RemplacerTout(s, "$", "");
    // The cast drops the fraction before formatting, so a price of 12.9 is formatted from 12.
    RemplacerTout(s, "{prix}", "<color=#FFDF00>" + ModelPrincipal::FormatCurrency(static_cast<std::int32_t>(prix), true));
    return s;
}

void Gagnant::SetMonGagnant(std::optional<ModelGagnant> gagnant) {
    if (!gagnant) {
        DesactiveMonGagnant();
        return;
    }
    // Compared before anything is cancelled, so setting the same winner again leaves its picture
    // or pending download alone.
    if (_MonGagnant && *_MonGagnant == *gagnant) return;
    // Must come before the assignment below, while the old winner is still there to withdraw its
    // request.
    if (_MonGagnant) _MonGagnant->CancelLoadImage();
    _MonGagnant = std::move(gagnant);
    // The copy may carry a listener set on its source, so it is emptied before this card requests
    // the picture.
    _MonGagnant->_onImageLoaded = {};
    MetsMonGagnantAJour();
}

void Gagnant::MetsMonGagnantAJour() {
    if (!_MonGagnant) return;
    _MonGagnant->LoadImage(ImageLoader::OnComplete::bind<&Gagnant::Imageloaded>(this));
    // Alpha 0 hides the previous winner's picture until Imageloaded restores full white.
    if (auto* i = ImaWinner.get()) i->setColor(Color(1, 1, 1, 0));
    ActiveRonds = true;
    if (auto* r = ParentRonds.get()) r->SetActive(true);
    if (auto* t = CadeauNB.get())
        t->setText(ModelTexte::GetTexte(TEXTE_NUMERO).value_or("") + " " + std::to_string(_MonGagnant->id_gagnant));
    if (auto* t = CadeauValeur.get()) t->setText(TexteValeur(_MonGagnant->prix));
    if (auto* t = NomCadeau.get()) t->setText(_MonGagnant->name);
}

// An empty card looks like one still loading: transparent picture, rings on, texts blank.
void Gagnant::DesactiveMonGagnant() {
    if (_MonGagnant) _MonGagnant->CancelLoadImage();
    _MonGagnant.reset();
    if (auto* i = ImaWinner.get()) i->setColor(Color(1, 1, 1, 0));
    ActiveRonds = true;
    if (auto* r = ParentRonds.get()) r->SetActive(true);
    for (auto* t : {CadeauNB.get(), CadeauValeur.get(), NomCadeau.get()})
        if (t) t->setText("");
}

void Gagnant::Imageloaded(const TexturePtr& texture) {
    if (_MonGagnant) _MonGagnant->_onImageLoaded = {};
    if (auto* i = ImaWinner.get()) {
        i->setColor(Color::white());
        ExtensionsMethods::ChangerTexture(i, texture, true, true);
    }
    ActiveRonds = false;
    if (auto* r = ParentRonds.get()) r->SetActive(false);
}

// Brings the visible parts in line with EtatActuel before the first hover.
void Gagnant::Start() { SwitchAuMilieu(); }

void Gagnant::OnPointerEnter(platform::ui::PointerEventData&) {
    if (EtatActuel) GotoVerso();
}

void Gagnant::OnPointerExit(platform::ui::PointerEventData&) {
    if (!EtatActuel) GotoRecto();
}

// EtatActuel changes as the turn starts, but the parts swap half-way: from a full front, the
// linear turn reaches -90 degrees after 0.125 s, when the card is edge-on.
void Gagnant::GotoVerso() {
    GameObject* m = RotateMaster.get();
    if (!m) return;
    EtatActuel = false;
    // Both the turn and the face switch at its middle die with the card.
    platform::tween::kill(&platform::ui::Transform::of(*m));
    platform::tween::localRotate(platform::ui::Transform::of(*m), {0, ValueVerso, 0}, tempsRetournement)
        .setEase(platform::tween::Ease::Linear);
    // A switch still pending from the opposite turn would swap the faces too early, so it is
    // withdrawn first and the half-time restarts.
    SetTimeout::Remove(platform::Callback::bind<&Gagnant::SwitchAuMilieu>(this));
    SetTimeout::Add(platform::Callback::bind<&Gagnant::SwitchAuMilieu>(this), tempsRetournement / 2);
}

void Gagnant::GotoRecto() {
    GameObject* m = RotateMaster.get();
    if (!m) return;
    EtatActuel = true;
    platform::tween::kill(&platform::ui::Transform::of(*m));
    platform::tween::localRotate(platform::ui::Transform::of(*m), {0, ValueRecto, 0}, tempsRetournement)
        .setEase(platform::tween::Ease::Linear);
    SetTimeout::Remove(platform::Callback::bind<&Gagnant::SwitchAuMilieu>(this));
    SetTimeout::Add(platform::Callback::bind<&Gagnant::SwitchAuMilieu>(this), tempsRetournement / 2);
}

void Gagnant::SwitchAuMilieu() {
    GameObject* m = RotateMaster.get();
    const bool recto = EtatActuel;
    if (auto* r = ParentRonds.get()) r->SetActive(recto && ActiveRonds);
    if (auto* i = ImaWinner.get()) i->gameObject().SetActive(recto);
    if (auto* t = CadeauValeur.get()) t->gameObject().SetActive(recto);
    if (auto* t = NomCadeau.get()) t->gameObject().SetActive(!recto);
    // The back face would read mirrored after the half turn.
    if (m) platform::ui::Transform::of(*m).setLocalScale({recto ? 1.0f : -1.0f, 1, 1});
}

void Gagnant::OnDestroy() {
    // A download still queued in the winners' pool has no card to reach.
    if (_MonGagnant) _MonGagnant->CancelLoadImage();
    if (auto* i = ImaWinner.get()) ExtensionsMethods::DestroyTexture(i);
}
