/*
 * Drives one tile of the offer ladder. The tile keeps only its index: each refresh looks the offer
 * up again in the cave model, and the offer's state decides which of the prices, sold band or
 * locked box is shown. Initialisation has to run first, because it sets the index used by the
 * lookups, the texts and the click, and it ends with a first UpdateMe. Later UpdateMe calls
 * repaint the tile from whatever the model holds by then.
 */
#include "cave/AchatPPOffre.h"

#include <string>

#include "cave/AchatPPController.h"
#include "cave/ModelCaverne.h"
#include "net/ModelTexte.h"
#include "net/RemplacerTout.h"
#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "ui/BoutonBase.h"
#include "ui/Timer.h"

using platform::ui::RectTransform;
using E = ModelOffrePP::TypeAffichage;

namespace {
std::string texteDe(int id) { return ModelTexte::GetTexte(id).value_or(""); }
// The range is tested before the index is used, so -1 (a tile not yet initialised) or an index
// past the table gives an empty name.
std::string nomNain(int index) {
    const auto& ids = ModelTexte::CAVERNE_ECHANGE_PP_NAINS;
    return index >= 0 && static_cast<std::size_t>(index) < ids.size() ? texteDe(ids[static_cast<std::size_t>(index)]) : "";
}
void actif(platform::GameObject* o, bool v) {
    if (o) o->SetActive(v);
}
void placer(platform::GameObject* o, platform::ui::Vec2 p) {
    if (o) RectTransform::of(*o).setAnchoredPosition(p);
}
}  // namespace

// The pointer leads into the model's own vector, so use it at once and do not keep it across a
// reply that may replace the offers.
const ModelOffrePP* AchatPPOffre::MonOffre() const {
    const auto& o = ModelCaverne::offresPP;
    if (!o || _iD < 0 || static_cast<std::size_t>(_iD) >= o->size()) return nullptr;
    return &(*o)[static_cast<std::size_t>(_iD)];
}

void AchatPPOffre::Initialisation(int index, platform::GameObject* parent) {
    _iD = index;
    if (parent) gameObject().setParent(parent, false);
    auto& rt = RectTransform::of(gameObject());
    rt.setLocalScale({1, 1, 1});
    // Tiles stand side by side, 238 apart: index 0 at x 94, index 1 at 332, index 5 at 1284.
    rt.setAnchoredPosition({index * SizePiece + offsetInitialContent, 0});
    if (auto* t = TimerNextOffre.get()) {
        t->modeDecompte = true;
        t->SetTimeEnd(ModelCaverne::pp_next);
    }
    UpdateMe();
}

// An empty state compares unequal to DEJA_ACHETE, so a missing or unreadable offer counts as not
// bought.
bool AchatPPOffre::IsAchete() const {
    const auto* o = MonOffre();
    return o && o->Etat() == E::DEJA_ACHETE;
}

void AchatPPOffre::Clic() { AchatPPController::ItemClicked(_iD); }

void AchatPPOffre::ActiveMonBouton() {
    if (auto* b = BoutonDeLoffre.get()) b->setEnabled(true);
}

void AchatPPOffre::DesactiveMonBouton() {
    if (auto* b = BoutonDeLoffre.get()) b->setEnabled(false);
}

bool AchatPPOffre::UpdateMe() {
    const ModelOffrePP* o = MonOffre();
    // An offer the reply does not have is not shown.
    gameObject().SetActive(o != nullptr);
    // True, not false: a tile without an offer is simply hidden, and the view's loop over the
    // tiles must go on.
    if (!o) return true;
    const auto etat = o->Etat();
    // Returns before any text or element is touched, so the tile keeps its previous look.
    if (!etat) return false;
    if (auto* b = BoutonDeLoffre.get()) b->AddClickListener(platform::Callback::bind<&AchatPPOffre::Clic>(this));
    if (auto* t = titreBouton.get()) t->setText(nomNain(_iD));
    if (auto* t = AchatGain.get()) t->setText("+ " + std::to_string(o->pp));
    if (auto* t = Sold.get()) t->setText(texteDe(2064));
    actif(Bandeau.get(), *etat == E::DEJA_ACHETE);
    actif(VpourValider.get(), *etat == E::DEJA_ACHETE);
    const bool enVente = *etat == E::DISPO_TIRELIRE || *etat == E::DISPO_COURONNE || *etat == E::DISPO_DOUBLE ||
                         *etat == E::DISPO_FREE;
    actif(Bouton_AchatPP.get(), enVente);
    actif(Encart.get(), *etat == E::NEED_OFFRE_PRECEDENTE || *etat == E::NEED_JOURS_JOUES);
    // The first offer has no predecessor to wait for, so its unlock text is never written; this
    // also keeps _iD - 1 below from going negative.
    if (_iD > 0)
        if (auto* t = PourActiver.get()) {
            std::string s;
            if (*etat == E::NEED_OFFRE_PRECEDENTE) {
                s = texteDe(2065);
                // For offer 2, {nain1} becomes the name at index 2 and {nain0} the name at index
                // 1, the one to buy first.
                RemplacerTout(s, "{nain1}", nomNain(_iD));
                RemplacerTout(s, "{nain0}", nomNain(_iD - 1));
            } else {
                // A missing count reads as none left.
                const auto& jours = ModelCaverne::offresPP_joursRestants;
                const int j = static_cast<std::size_t>(_iD) < jours.size() ? jours[static_cast<std::size_t>(_iD)] : 0;
                // Text 2247 carries a number and serves 2 days or more; 1 and 0 share text 2248,
                // which gets no substitution.
                if (j > 1) {
                    s = texteDe(2247);
                    RemplacerTout(s, "{jour_restant}", std::to_string(j));
                } else {
                    s = texteDe(2248);
                }
            }
            t->setText(s);
        }
    const std::string argent = "$ " + std::to_string(o->prix_tirelire), couronnes = std::to_string(o->prix_couronne);
    // Off sale, the whole buy button is already hidden above, so the caption on it can stay as it
    // is.
    if (enVente) actif(ElementGratuit.get(), *etat == E::DISPO_FREE);
    // Each on-sale case sets the pig, crown and plus elements on or off, because the same tile can
    // pass from one state to another when the ladder renews.
    switch (*etat) {
        case E::DISPO_COURONNE:
            actif(ElementCrowButton.get(), true);
            actif(ElementPigButton.get(), false);
            actif(Plush.get(), false);
            // Back to the centre explicitly, since DISPO_DOUBLE moves this element to its own
            // place.
            placer(ElementCrowButton.get(), PosCenter);
            if (auto* t = PrixCrown.get()) t->setText(couronnes);
            break;
        case E::DISPO_TIRELIRE:
            actif(ElementPigButton.get(), true);
            actif(ElementCrowButton.get(), false);
            actif(Plush.get(), false);
            placer(ElementPigButton.get(), PosCenter);
            if (auto* t = PrixPig.get()) t->setText(argent);
            break;
        // Both prices are offered: pig at y 29.4, crown at -30.7, and the plus sign between them
        // at 0.
        case E::DISPO_DOUBLE:
            actif(ElementPigButton.get(), true);
            actif(ElementCrowButton.get(), true);
            actif(Plush.get(), true);
            placer(ElementCrowButton.get(), PosCrownDouble);
            placer(ElementPigButton.get(), PosPigDouble);
            placer(Plush.get(), PosPlus);
            if (auto* t = PrixCrown.get()) t->setText(couronnes);
            if (auto* t = PrixPig.get()) t->setText(argent);
            break;
        case E::DISPO_FREE:
            // No price at all: a price left from before a renewal would mislead.
            actif(ElementPigButton.get(), false);
            actif(ElementCrowButton.get(), false);
            actif(Plush.get(), false);
            if (auto* t = TexteGratuit.get()) t->setText(texteDe(TEXTE_GRATUIT));
            break;
        default: break;
    }
    return true;
}
