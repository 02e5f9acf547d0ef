/*
 * Finds the screen's widgets by object name, then fills, enables and places them. Initialise runs
 * from PrepareView or UpdateView, whichever comes first; a name that is not found leaves its
 * reference empty, and later steps skip it. StartView sets the background, music and button
 * listeners, then places the two text blocks at once and again 0.1 s later. Their heights depend
 * on MasterDefilement's screen state and on Interval, which the scrolling cards write.
 */
#include "cave/Caverne_VainqueursView.h"

#include "app/GameController.h"
#include "app/MusicManager.h"
#include "app/ViewManager.h"
#include "cave/MasterDefilement.h"
#include "cave/ModelPreCaverne.h"
#include "foundation/SetTimeout.h"
#include "net/ModelJoueur.h"
#include "net/ModelPrincipal.h"
#include "net/ModelTexte.h"
#include "net/RemplacerTout.h"
#include "platform/GameObject.h"
#include "ui/BoutonBase.h"

using platform::Callback;
using platform::GameObject;

namespace {

// Searches depth first below o, without testing o itself. A child is compared before its own
// descendants and the first match wins, so a name used twice under the root yields the earlier
// object.
GameObject* parNom(GameObject* o, std::string_view nom) {
    for (std::size_t i = 0; i < o->childCount(); ++i) {
        GameObject* c = o->child(i);
        if (c->name() == nom) return c;
        if (GameObject* r = parNom(c, nom)) return r;
    }
    return nullptr;
}

}  // namespace

std::string Caverne_VainqueursView::TexteTotal() {
    std::string s = ModelTexte::GetTexte(TEXTE_TOTAL).value_or("");
    // Dollar signs are stripped before the amount goes in, so one brought by the formatted price
    // is kept.
    RemplacerTout(s, "$", "");
    RemplacerTout(s, "{nbTotal}", std::to_string(ModelPreCaverne::total));
    RemplacerTout(s, "{prixTotal}",
                  ModelPrincipal::FormatCurrency(static_cast<std::int32_t>(ModelPreCaverne::prix_total), true));
    return s;
}

void Caverne_VainqueursView::Initialise() {
    GameObject* root = &gameObject();
    auto texte = [root](const char* nom) -> platform::ui::RichTextLabel* {
        GameObject* o = parNom(root, nom);
        return o ? o->getComponent<platform::ui::RichTextLabel>() : nullptr;
    };
    DejaXKdos = texte("DejaXKdos");
    PourvoirlesKdos = texte("PourvoirlesKdos");
    ClikHere = texte("ClikHere");
    PourOuvrir = texte("PourOuvrir");
    if (auto* o = parNom(root, "BoutonCliquerIci")) BoutonCliquerIci = o->getComponent<BoutonBase>();
    if (auto* o = parNom(root, "BoutonRetour")) BoutonRetour = o->getComponent<BoutonBase>();
    if (auto* o = parNom(root, "BoutonInvisibleGris")) BoutonInvisibleGris = o;
    if (auto* o = parNom(root, "RectDejaxx")) RectDejaxx = &platform::ui::RectTransform::of(*o);
    if (auto* o = parNom(root, "RectKdosSee")) RectKdosSee = &platform::ui::RectTransform::of(*o);
    isInit = true;
}

platform::Task Caverne_VainqueursView::PrepareView() {
    if (!isInit) Initialise();
    // The flag is static, so a pause left by an earlier showing would otherwise keep the new
    // ribbons still.
    StopMouvement = false;
    IsDone = true;
    Progress = 1;
    co_return;
}

void Caverne_VainqueursView::UpdateView() {
    if (!isInit) Initialise();
    if (auto* t = DejaXKdos.get()) t->setText(TexteTotal());
    if (auto* t = PourvoirlesKdos.get()) t->setText(ModelTexte::GetTexte(TEXTE_VOIR).value_or(""));
    if (auto* t = PourOuvrir.get()) t->setText(ModelTexte::GetTexte(TEXTE_TITRE).value_or(""));
    // One flag drives both the button and its grey cover, so the cover shows exactly when the
    // button is disabled.
    const bool acces = ModelJoueur::AccesCaverne > 0;
    if (auto* b = BoutonCliquerIci.get()) {
        b->SetText(ModelTexte::GetTexte(TEXTE_BOUTON).value_or(""));
        b->setEnabled(acces);
    }
    if (auto* g = BoutonInvisibleGris.get()) g->SetActive(!acces);
}

void Caverne_VainqueursView::StartView() {
    GameController::ChangeBackground(Scenes::PreCaverne, 0);
    MusicManager::PlayMusic(MusicManager::MUSIC_CAVERNE);
    // The listener lists hold each (target, method) once.
    if (auto* b = BoutonCliquerIci.get()) b->AddClickListener(Callback::bindStatic<&ViewManager::AfficherCaverne>());
    if (auto* b = BoutonRetour.get()) b->AddClickListener(Callback::bindStatic<&ViewManager::FermerPreCaverne>());
    // This first placement can run before the cards have written Interval, in which case it uses
    // the older value until the delayed call corrects it.
    placerTextes();
    // Once the layout of the first frame is known; bound to the screen, so it dies with it.
    SetTimeout::Add(Callback::bind<&Caverne_VainqueursView::ResolutionChanged>(this), 0.1f);
}

void Caverne_VainqueursView::placerTextes() {
    if (auto* r = RectDejaxx.get())
        r->setAnchoredPosition({r->anchoredPosition().x, MasterDefilement::SizeScreen < 980 ? -18.7f : -62.8f});
    // With two ribbons the block follows their gap: an Interval of 70 gives 20 + 211 = 231,
    // against a fixed 211 for one ribbon.
    if (auto* r = RectKdosSee.get())
        r->setAnchoredPosition(
            {r->anchoredPosition().x, MasterDefilement::Have2Ranks ? Interval / 3.5f + 211 : 211.0f});
}

void Caverne_VainqueursView::ResolutionChanged() { placerTextes(); }
