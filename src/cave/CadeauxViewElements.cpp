/*
 * Fills the open cave's header from the text, player and cave models. InitializeLinks has to come
 * first: it finds the widgets, loads the texts and starts the spend button's alternation, which
 * then renews itself by one delayed call after another. UpdateTexts and the alternation share
 * etat_ and the two cached labels, so a refresh does not change which of the two is showing.
 */
#include "cave/CadeauxViewElements.h"

#include "cave/CaverneCadeaux.h"
#include "cave/CaverneController.h"
#include "cave/ModelCaverne.h"
#include "foundation/Texte.h"
#include "net/ModelJoueur.h"
#include "net/ModelPrincipal.h"
#include "net/ModelTexte.h"
#include "platform/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "ui/BoutonBase.h"
#include "ui/Tirelire.h"

using platform::Callback;
using platform::GameObject;
using platform::ui::RectTransform;
using platform::ui::RichTextLabel;

void CadeauxViewElements::InitializeLinks() {
    GameObject* racine = &gameObject();
    // Paths start at this component's object and must match the scene's names; a path not found
    // leaves its reference empty, and the updates skip it.
    auto trouve = [racine](const char* chemin) { return racine->findChild(chemin); };
    Content = trouve("portrait/Scroll View/Viewport/Content");
    Titre = trouve("portrait/titre");
    if (auto* o = Titre.get()) TextTitre = o->getComponentInChildren<RichTextLabel>();
    if (auto* o = trouve("portrait/VAAD")) VAAD = o->getComponentInChildren<RichTextLabel>();
    if (auto* o = trouve("portrait/Tirelire")) TirelireJoueur = o->getComponentInChildren<Tirelire>();
    if (auto* o = trouve("portrait/Haut Droite/Bouton_Base")) BoutonSpend = o->getComponent<BoutonBase>();
    if (auto* o = trouve("portrait/Haut Gauche/Fond/Count")) Count_PP = o->getComponent<RichTextLabel>();
    MonContentStatic = Content;
    if (auto* b = BoutonSpend.get()) b->AddClickListener(Callback::bindStatic<&CaverneController::DepenserTirelire>());
    UpdateTexts();
    // Comes after UpdateTexts, which loads the two labels it shows. Each call from outside starts
    // its own chain of delayed calls, so one is enough.
    UpdateMonButton(true);
}

void CadeauxViewElements::UpdateTexts() {
    if (auto* t = TextTitre.get()) t->setText(ModelTexte::GetTexte(TEXTE_TITRE).value_or(""));
    if (auto* t = VAAD.get()) t->setText(ModelTexte::GetTexte(TEXTE_VAAD).value_or(""));
    UpdateMaTirelire();
    TexteSpend = ModelTexte::GetTexte(TEXTE_SPEND).value_or("");
    NBSpend = ModelPrincipal::FormatCurrency(ModelCaverne::bouton_spend, false);
    if (auto* t = Count_PP.get()) t->setText(Texte::ToSpacedString(ModelCaverne::prize_points, 0));
    if (auto* b = BoutonSpend.get()) b->SetText(etat_ ? TexteSpend : NBSpend);
}

void CadeauxViewElements::ReorganizeElements() {
    if (auto* c = Content.get()) {
        auto& rt = RectTransform::of(*c);
        // Only y is set, from constants, so repeated calls land on the same place; x is kept
        // because the scroll tweens it.
        rt.setAnchoredPosition(
            {rt.anchoredPosition().x,
             CaverneCadeaux::YContentInitial - 3 * CaverneCadeaux::Intervalle - CaverneCadeaux::TailleTitre});
    }
    if (auto* t = Titre.get()) {
        auto& rt = RectTransform::of(*t);
        rt.setAnchoredPosition({rt.anchoredPosition().x, CaverneCadeaux::YTitreInitial - CaverneCadeaux::Intervalle});
    }
}

void CadeauxViewElements::UpdateElements() {
    UpdateTexts();
    ReorganizeElements();
}

void CadeauxViewElements::UpdateMaTirelire() {
    if (auto* t = TirelireJoueur.get()) t->SetTirelire(ModelJoueur::Tirelire);
}

void CadeauxViewElements::UpdateMonButton(bool state) {
    auto* b = BoutonSpend.get();
    // Without a button no further call is scheduled, so the alternation stops.
    if (!b) return;
    etat_ = state;
    b->SetText(state ? TexteSpend : NBSpend);
    // Bound to this component, the alternation ends with the screen.
    platform::tween::delayedCall(AlternanceSpend, Callback::bind<&CadeauxViewElements::basculer>(this)).setTarget(this);
}
