/*
 * Draws one row of the friends list from an optional entry, which alone decides whether the row
 * shows a friend, the reactivation offer or the invitation. GetItem makes and places the row, then
 * Init stores the entry with its click callback, looks up the profile and lets UpdateItem choose
 * the look. A friend's look starts an avatar request whose answers return later: a profile makes
 * the row choose and draw its look again, a picture only replaces the loading mark. Both ways of
 * ending a row drop the entry first, then the picture, then the profile.
 */
#include "social/RankingAmisListeItem.h"

#include "social/RankingAvatar.h"

#include "foundation/ExtensionsMethods.h"
#include "foundation/Texte.h"
#include "home/TexteBrut.h"
#include "net/ModelTexte.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "social/FacebookController.h"
#include "social/RankingAmis.h"
#include "social/RankingLigne.h"
#include "ui/BoutonBase.h"

using platform::Callback;
using platform::GameObject;

namespace {
// A text that cannot be found shows as nothing instead of stopping the row from being drawn.
std::string texte(int id) { return ModelTexte::GetTexte(id).value_or(""); }
void montrer(const platform::Ref<GameObject>& o, bool v) {
    if (auto* g = o.get()) g->SetActive(v);
}
void setTexte(const platform::Ref<platform::ui::RichTextLabel>& l, const std::string& t) {
    if (auto* x = l.get()) x->setText(t);
}
}  // namespace

// Answers null when there is no factory or the factory makes no row, so callers must accept an
// empty slot. The position serves both the object's name and its place in the list.
RankingAmisListeItem* RankingAmisListeItem::GetItem(const std::optional<ModelRankingAmis>& ami, int position,
                                                    const Fabrique& modele, GameObject& conteneur, OnClick callback) {
    if (!modele) return nullptr;
    RankingAmisListeItem* item = modele(conteneur);
    if (!item) return nullptr;
    item->position_ = position;
    item->gameObject().setName("RankingAmisListeItem_" + std::to_string(position));
    RankingLigne::Placer(item->gameObject(), position);
    item->Init(ami, std::move(callback));
    return item;
}

void RankingAmisListeItem::Init(const std::optional<ModelRankingAmis>& ami, OnClick callback) {
    _ami = ami;
    onBoutonClick = std::move(callback);
    // A profile we already know, or none yet (asked by the friend modes).
    if (_ami) amiFB = FacebookController::GetAmiByID(_ami->idfb, true);
    UpdateItem();
}

// The placeholder is tested before inactivity, so it gets the reactivation look whatever IsInactif
// answers for it. This runs again when a profile arrives, so each look has to set every group it
// depends on instead of counting on a fresh row.
void RankingAmisListeItem::UpdateItem() {
    if (!_ami) ModeInvite();
    else if (_ami->is_fake) ModeReactiver();
    else if (_ami->IsInactif()) ModeInactif();
    else ModeNormal();
}

void RankingAmisListeItem::modeSansAmi(int texteBouton) {
    montrer(groupeAmi, false);
    montrer(groupeNull, true);
    montrer(groupeCoupe, false);
    montrer(groupeBouton, true);
    setTexte(txtInactif, "");
    setTexte(txtInviterDesAmis, texte(ModelTexte::POPUP_RANKING_AMIS_INVITER_TXT));
    if (auto* b = bouton.get()) {
        b->SetText(texte(texteBouton));
        // Old listeners go first: a second pass through this look would otherwise add another one,
        // and a single tap would run the callback twice.
        b->RemoveClickListeners();
        b->AddClickListener(Callback::bind<&RankingAmisListeItem::OnButtonClicked>(this));
    }
    SetColorFond();
}

void RankingAmisListeItem::ModeInvite() {
    modeSansAmi(ModelTexte::POPUP_RANKING_AMIS_INVITER);
    if (auto* b = bouton.get()) b->setEnabled(true);
}

void RankingAmisListeItem::ModeReactiver() {
    modeSansAmi(ModelTexte::POPUP_RANKING_AMIS_ACTIVER_TOUS);
    // Decided when the row is made: only the ids gathered before it count.
    if (auto* b = bouton.get()) b->setEnabled(RankingAmis::hasAmisToActivate());
}

void RankingAmisListeItem::ModeJoueurBase() {
    if (!_ami) return;
    // With a profile in hand this asks for its picture only; without one it asks for the profile,
    // and DataJoueurReceived then brings the row back here for the picture.
    RankingAvatar::Charger(*this, _ami->idfb);
    setTexte(txtClassement, Texte::ToSpacedString(_ami->rank, 0));
    if (auto* ic = iconFirst.get()) {
        auto c = ic->color();
        // The first-place icon is hidden through its alpha, keeping its tint: rank 1 gives 1, rank
        // 2 gives 0.
        c.a = _ami->rank == 1 ? 1.0f : 0.0f;
        ic->setColor(c);
    }
    montrer(groupeAmi, true);
    montrer(groupeNull, false);
    setTexte(txtInactif, "");
    SetColorFond();
}

// The name stays blank until a profile is known; the redraw that follows its arrival fills it in.
void RankingAmisListeItem::nomDuProfil() {
    // Names come from outside: nothing in them may read as a tag.
    setTexte(txtNomJoueur, amiFB ? TexteBrut(amiFB->nom) : std::string());
}

void RankingAmisListeItem::ModeInactif() {
    // The shared part comes first because it empties txtInactif; called after the last line, it
    // would wipe the inactive mark.
    ModeJoueurBase();
    montrer(groupeAmi, true);
    montrer(groupeNull, false);
    montrer(groupeCoupe, false);
    montrer(groupeBouton, false);
    if (auto* b = bouton.get()) {
        b->setEnabled(_ami && _ami->inactif_ok);
        b->RemoveClickListeners();
    }
    nomDuProfil();
    setTexte(txtInactif, texte(ModelTexte::POPUP_RANKING_AMIS_INACTIF));
}

void RankingAmisListeItem::ModeNormal() {
    ModeJoueurBase();
    if (_ami) setTexte(txtCoupes, Texte::ToSpacedString(_ami->record, 0));
    nomDuProfil();
    montrer(groupeCoupe, true);
    montrer(groupeBouton, false);
    if (auto* b = bouton.get()) b->RemoveClickListeners();
}

void RankingAmisListeItem::SetColorFond() {
    auto* fond = imageFond.get();
    if (!fond) return;
    auto c = fond->color();
    // Rows without a real friend keep their background object but make it fully transparent, and
    // leave before the sprite and avatar frame are touched.
    if (!_ami || _ami->is_fake) {
        c.a = 0;
        fond->setColor(c);
        return;
    }
    c.a = 1;
    fond->setColor(c);
    std::shared_ptr<platform::ui::Sprite> sprite = imageFondNormal;
    platform::ui::Color cadre = COULEUR_NORMAL;
    // The comma ties both assignments to the condition, so sprite and frame change together: "or"
    // takes the gold pair, while a colour matching none of the three names keeps the normal pair
    // set above.
    if (_ami->couleur == "or") sprite = imageFondOr, cadre = COULEUR_OR;
    else if (_ami->couleur == "bleu") sprite = imageFondBleu, cadre = COULEUR_BLEU;
    else if (_ami->couleur == "gris") sprite = imageFondGris, cadre = COULEUR_GRIS;
    fond->setSprite(sprite);
    if (auto* contour = contourImageJoueur.get()) contour->setColor(cadre);
}

void RankingAmisListeItem::DataJoueurReceived(const AmiFBPtr& profil) {
    amiFB = profil;
    UpdateItem();
}

// An answer that finds no entry is ignored. A null texture still removes the loading mark but
// leaves the image as it is.
void RankingAmisListeItem::ImageLoaded(const TexturePtr& texture) {
    if (_ami) RankingAvatar::Montrer(*this, texture);
}

// The enabled state is checked here too, so a click that reaches a disabled button does nothing.
// The callback receives the entry's id, or an empty string from the invite row.
void RankingAmisListeItem::OnButtonClicked() {
    if (auto* b = bouton.get(); b && !b->enabled()) return;
    if (onBoutonClick) onBoutonClick(_ami ? _ami->idfb : std::string());
}

void RankingAmisListeItem::EnableBouton() {
    if (auto* b = bouton.get()) b->setEnabled(true);
}

void RankingAmisListeItem::DisableBouton() {
    if (auto* b = bouton.get()) b->setEnabled(false);
}

void RankingAmisListeItem::ShowItem(int i, int d) { RankingLigne::ShowItem(gameObject(), i, d); }

void RankingAmisListeItem::lacherImage() { RankingAvatar::Lacher(*this); }

// The picture must be let go while amiFB is still set, since the profile is what holds the call
// back to this row; resetting it first would leave that call registered.
void RankingAmisListeItem::Dispose() {
    _ami.reset();
    onBoutonClick = {};
    lacherImage();
    amiFB.reset();
    if (auto* b = bouton.get()) b->RemoveClickListeners();
    gameObject().engine().destroy(&gameObject());
}

void RankingAmisListeItem::OnDestroy() {
    // Destroyed with its page rather than disposed: the avatar goes too.
    _ami.reset();
    onBoutonClick = {};
    lacherImage();
    amiFB.reset();
}
