/*
 * Drives a real gift's tile from the gift's state. UpdateItem binds the click and raises
 * HaveToPlayAnimUnlocked when the gift has left ETAT_NORMAL and DejaWon is still false; AnimUnLock
 * later lowers that flag and shows the banner, or a flash when no banner can be built.
 * UpdateMonBouton paints the button. UpdateItem calls it on the first refresh only, so after that
 * the button's look changes only when UpdateMonBouton is called directly.
 */
#include "cave/CaverneCadeauReel.h"

#include "cave/CaverneController.h"
#include "cave/VousAvezDebloque.h"
#include "foundation/Texte.h"
#include "net/ModelTexte.h"
#include "platform/GameObject.h"
#include "ui/BoutonBase.h"
#include "ui/BoutonColors.h"
#include "ui/SceneBuilding.h"

using platform::Callback;
using E = ModelCadeauCaverne;

void CaverneCadeauReel::clique() { CaverneController::CliqueCadeau(Data); }

void CaverneCadeauReel::UpdateItem() {
    if (!Data) return;
    // The tile names its own gift, never a grid index the catalogue may not share.
    if (auto* b = BoutonPP.get()) b->AddClickListener(Callback::bind<&CaverneCadeauReel::clique>(this));
    // The click is bound above, before this call, because UpdateMonBouton removes it for
    // ETAT_DOC_OK and ETAT_ENVOYE. In the other order the first refresh would leave those buttons
    // clickable.
    if (!UpdateOnlyOnce) {
        UpdateOnlyOnce = true;
        UpdateMonBouton();
    }
    // DejaWon lets one unlock raise the flag once, however many refreshes follow; a return to
    // ETAT_NORMAL arms it again.
    if (Data->etat == E::ETAT_NORMAL)
        DejaWon = false;
    else if (!DejaWon) {
        HaveToPlayAnimUnlocked = true;
        DejaWon = true;
    }
    AbsCaverneCadeau::UpdateItem();
}

void CaverneCadeauReel::UpdateMonBouton() {
    if (!Data) return;
    const std::string& e = Data->etat;
    const bool locked = e == E::ETAT_NORMAL;
    if (auto* i = IcoCadeau.get()) i->SetActive(locked);
    txtWanted = e == E::ETAT_OUVERT ? ModelTexte::GetTexte(TEXTE_OUVERT).value_or("")
                                    : Texte::ToSpacedString(Data->pp_prix, 0);
    auto* b = BoutonPP.get();
    auto* l = MonTexteDansBouton.get();
    auto placerLabel = [l](float x) {
        if (!l) return;
        auto& rt = l->rectTransform();
        rt.setAnchoredPosition({x, rt.anchoredPosition().y});
    };
    if (e == E::ETAT_ATTENTE_DOCUMENTS || e == E::ETAT_DOC_OK || e == E::ETAT_ENVOYE) {
        if (b) b->SetColor(BoutonColors::JAUNE, BoutonColors::UNDEFINED, true);
        if (auto* j = JaugeEntiere.get()) j->SetActive(false);
        if (l) l->setFontSizeRange(l->fontSizeMin(), 30);
        placerLabel(0);
        if (b) {
            auto& rt = platform::ui::RectTransform::of(b->gameObject());
            rt.setAnchoredPosition({rt.anchoredPosition().x, ValueHauteBouton});
        }
        const int texte = e == E::ETAT_ATTENTE_DOCUMENTS ? TEXTE_ATTENTE_DOCUMENTS
                          : e == E::ETAT_DOC_OK          ? TEXTE_DOC_OK
                                                         : TEXTE_ENVOYE;
        if (l) l->setText(ModelTexte::GetTexte(texte).value_or(""));
        if (e != E::ETAT_ATTENTE_DOCUMENTS) {
            if (auto* img = ImageButton.get()) img->setColor(SceneBuilding::rgb(0, 0, 0));
            if (l) l->setColor(SceneBuilding::rgb(255, 220, 60));
            // Nothing left to do with this gift here; the next refresh binds the click again.
            if (b) b->RemoveClickListeners();
        }
    } else {
        // A locked gift gets a green button with its price at size 22 at most, moved to x 22.4
        // because the icon is showing. An ETAT_OUVERT gift gets a yellow one with its text at up
        // to 30, centred at x 0.
        if (b) b->SetColor(e == E::ETAT_OUVERT ? BoutonColors::JAUNE : BoutonColors::VERT, BoutonColors::UNDEFINED, true);
        if (l) {
            l->setFontSizeRange(l->fontSizeMin(), locked ? 22 : 30);
            l->setText(txtWanted);
        }
        placerLabel(locked ? PosCentreeIcone : PosCentreeSansIcone);
    }
    // The qualified call runs the base version only; a plain UpdateItem() would enter this class's
    // override and bind again the click removed above.
    AbsCaverneCadeau::UpdateItem();
}

void CaverneCadeauReel::BoutonsActivation(bool on) {
    if (auto* b = BoutonPP.get()) b->setEnabled(on);
}

bool CaverneCadeauReel::AnimUnLock(bool HaveToReplace) {
    // The result steers CaverneCadeaux::PlayAnimUnlocking: false sends it on to the next tile,
    // true makes it wait before another unlock.
    if (!HaveToPlayAnimUnlocked) return false;
    DejaWon = true;
    if (HaveToReplace) ReplacementContent();
    if (goVousAvezDebloque && Overlay) {
        if (auto* o = goVousAvezDebloque(&gameObject()))
            if (auto* v = o->getComponent<VousAvezDebloque>()) {
                v->Target = &Overlay->gameObject();
                v->MonCadeau = this;
                o->SetActive(true);
            }
    } else {
        // Without a banner the closing flash still shows the unlocked button.
        JoueFXFadeCadeauUnlocked();
    }
    HaveToPlayAnimUnlocked = false;
    return true;
}
