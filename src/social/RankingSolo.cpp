/*
 * Shows the solo milestones and the cup gauge from the static data of ModelRankingSolo and
 * ModelRanking. UpdateContent is the full refresh: it redraws the milestones, then the title, then
 * the gauge. A click on a collectable button goes through onClickCollect to CollectBonusAction,
 * which is set from outside. The page changes no model data itself, so a collected milestone shows
 * its badge at the next UpdatePaliers.
 */
#include "social/RankingSolo.h"

#include <algorithm>
#include <cstddef>

#include "foundation/Logger.h"
#include "foundation/Texte.h"
#include "net/ModelTexte.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichTextLabel.h"
#include "social/ModelRanking.h"
#include "social/ModelRankingSolo.h"
#include "social/SoloColecteOK.h"
#include "ui/BoutonBase.h"

namespace {

std::string entier(int n) { return Texte::ToSpacedString(n, 0); }

// Answers null past the end of the list, so one index can walk lists of different lengths.
template <class T>
T* a(const std::vector<platform::Ref<T>>& v, std::size_t k) {
    return k < v.size() ? v[k].get() : nullptr;
}

}  // namespace

void RankingSolo::UpdateContent() {
    UpdatePaliers();
    if (auto* t = titre.get()) t->setText(ModelTexte::GetTexte(ModelTexte::POPUP_RANKING_SOLO_TITRE).value_or(""));
    MajJauge();
}

void RankingSolo::UpdatePaliers() {
    const auto& gains = ModelRankingSolo::gains;
    const auto& etats = ModelRankingSolo::boutons;
    // The server's two lists and the template's widgets need not agree: only
    // the milestones that all of them have are shown, the other widgets hide.
    const std::size_t widgets = std::max({textes_paliers.size(), boutons_paliers.size(), collecte_ok_paliers.size()});
    // With 5 of each widget, 5 states and 4 gains, n is 4 and the widgets of index 4 hide.
    const std::size_t n = std::min({gains.size(), etats.size(), textes_paliers.size(), boutons_paliers.size(),
                                    collecte_ok_paliers.size()});
    const auto delegue = platform::Delegate<int>::bind<&RankingSolo::onClickCollect>(this);
    for (std::size_t k = 0; k < widgets; ++k) {
        auto* texte = a(textes_paliers, k);
        auto* bouton = a(boutons_paliers, k);
        auto* badge = a(collecte_ok_paliers, k);
        const bool montre = k < n && gains[k].has_value();
        if (!montre) {
            if (texte) texte->gameObject().SetActive(false);
            if (bouton) {
                // Blinking and listeners go too, so a button shown again later carries neither
                // over from its last use.
                bouton->RemoveClickListeners();
                bouton->SetClignote(false);
                bouton->gameObject().SetActive(false);
            }
            if (badge) badge->gameObject().SetActive(false);
            continue;
        }
        const ModelRankingSoloGain& g = *gains[k];
        const int s = etats[k];
        // An unknown reward shows its amount alone, with one log line.
        const bool connu = g.TypeConnu();
        if (!connu) Logger::LogError("type gain non reconu", g.typeGain);
        texte->gameObject().SetActive(true);
        texte->setText(entier(g.coupes));
        bouton->gameObject().SetActive(true);
        // The ID is the index in the milestone lists, the same numbering onClickCollect takes.
        bouton->ID = static_cast<int>(k);
        bouton->SetText(entier(g.gain));
        bouton->SetIcone(connu ? static_cast<int>(*g.ToBoutonIcone()) : BoutonIcones::NONE);
        switch (s) {
            case ModelRankingSolo::COLLECTABLE:
                badge->gameObject().SetActive(false);
                bouton->setEnabled(true);
                bouton->AddClickListener(delegue);
                bouton->SetClignote(true);
                break;
            case ModelRankingSolo::BLOQUE:
                badge->gameObject().SetActive(false);
                bouton->setEnabled(false);
                bouton->RemoveClickListeners();
                bouton->SetClignote(false);
                break;
            case ModelRankingSolo::COLLECTE:
                bouton->RemoveClickListeners();
                bouton->SetClignote(false);
                // onClickCollect or a locked state may have disabled the button; it is enabled
                // again before hiding.
                bouton->setEnabled(true);
                bouton->gameObject().SetActive(false);
                badge->gameObject().SetActive(true);
                badge->SetText(entier(g.gain) + (connu ? *g.ToSpriteGain() : std::string()));
                break;
            default: break;
        }
    }
}

// Finds the last milestone reached, then interpolates between its mark and the next. With
// milestones at 100 and 300 cups and marks 0.12 and 0.32, 200 cups give 0.12 + 0.5 x 0.2 = 0.22.
// The milestones must come in rising order, since the search stops at the first one out of reach.
float RankingSolo::Remplissage(int coupes) const {
    const auto& gains = ModelRankingSolo::gains;
    if (paliers_jauge.empty()) return 0;
    // One mark is kept back for the stretch past the last milestone, so paliers_jauge[i + 1]
    // exists even when i is m - 1.
    const std::size_t m = std::min(gains.size(), paliers_jauge.size() - 1);
    if (m == 0) return 0;
    // The cups of milestone k; an empty slot takes the one before it, so it adds no step.
    std::vector<double> c(m);
    for (std::size_t k = 0; k < m; ++k)
        c[k] = gains[k] ? gains[k]->coupes : (k > 0 ? c[k - 1] : 0.0);
    int i = -1;
    for (std::size_t k = 0; k < m; ++k) {
        if (c[k] > coupes) break;
        i = static_cast<int>(k);
    }
    const double ci = i < 0 ? 0.0 : c[static_cast<std::size_t>(i)];
    const double fi = i < 0 ? 0.0 : paliers_jauge[static_cast<std::size_t>(i)];
    const std::size_t suivant = static_cast<std::size_t>(i + 1);
    const double cs = suivant < m ? c[suivant] : ci + COUPES_APRES_DERNIER;
    const double fs = paliers_jauge[suivant];
    // Two equal cup counts would divide by zero; the fill then stays at the mark reached.
    const double fill = cs > ci ? fi + (coupes - ci) / (cs - ci) * (fs - fi) : fi;
    return static_cast<float>(std::clamp(fill, 0.0, 1.0));
}

void RankingSolo::MajJauge() {
    if (auto* j = jauge.get()) j->setFillAmount(Remplissage(ModelRanking::coupes));
}

void RankingSolo::onClickCollect(int k) {
    auto* b = a(boutons_paliers, static_cast<std::size_t>(std::max(k, 0)));
    if (k < 0 || !b) return;
    // Disabled before the action runs, so a second click can't ask for the same reward;
    // UpdatePaliers enables it again if it is still collectable.
    b->setEnabled(false);
    if (CollectBonusAction) CollectBonusAction(k);
}

platform::GameObject* RankingSolo::GetBoutonAtIndex(int k) {
    auto* b = k >= 0 ? a(boutons_paliers, static_cast<std::size_t>(k)) : nullptr;
    return b ? &b->gameObject() : nullptr;
}

void RankingSolo::Clear() {
    CollectBonusAction = {};
    RankingPage::Clear();
}
