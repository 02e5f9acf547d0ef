/*
 * Fills the page of past winners from the list held by ModelRanking and offers a button back.
 * UpdateContent is the entry point: it brings the rows in line with the model, then sets the title
 * and the button. Rows are refilled in place while their number is unchanged and rebuilt
 * otherwise. Build assembles the art and hands its parts to the page, so it has to finish before
 * any content is updated.
 */
#include "social/RankingHistory.h"

#include "net/ModelTexte.h"
#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "social/ModelRanking.h"
#include "social/RankingPages.h"
#include "social/RankingRows.h"
#include "social/RankingPagesArt.h"
#include "social/SocialPopUpsArt.h"
#include "ui/BoutonColors.h"
#include "ui/BoutonIcones.h"
#include "ui/SceneBuilding.h"
#include "ui/BoutonBase.h"

using platform::Callback;

void RankingHistory::UpdateContent() {
    UpdateList();
    if (auto* t = texte_header.get())
        t->setText(ModelTexte::GetTexte(ModelTexte::POPUP_RANKING_HISTORIQUE_TITRE).value_or(""));
    // Clear takes this listener off again, along with the rows.
    if (auto* b = bouton_close.get()) b->AddClickListener(Callback::bind<&RankingHistory::onClickClose>(this));
}

void RankingHistory::UpdateList() {
    const auto& liste = ModelRanking::gagnants;
    const std::size_t n = liste.size();
    auto* c = contentListe.get();
    // Ten rows for ten winners are refilled without a new entrance; an eleventh winner disposes of
    // the ten and makes eleven, which all enter again.
    if (!liste_items.empty() && liste_items.size() == n) {
        for (std::size_t k = 0; k < n; ++k)
            if (auto* r = liste_items[k].get()) r->Init(liste[k]);
    } else {
        disposeRows();
        if (c)
            for (std::size_t k = 0; k < n; ++k)
                liste_items.emplace_back(
                    RankingHistoriqueListeItem::GetItem(liste[k], static_cast<int>(k), modeleLigne, c->gameObject()));
    }
    if (c) {
        // The height follows the number of winners and the width is kept. Setting y to 0 returns
        // the list to its starting position on every update, refills included.
        c->setSizeDelta({c->sizeDelta().x, RankingRows::HauteurContenu(static_cast<int>(n))});
        c->setAnchoredPosition({c->anchoredPosition().x, 0});
    }
}

void RankingHistory::onClickClose() {
    if (RetourAction) RetourAction();
}

// A row that has already gone reads as null through its reference and is skipped.
void RankingHistory::disposeRows() {
    for (auto& r : liste_items)
        if (auto* item = r.get()) item->Dispose();
    liste_items.clear();
}

void RankingHistory::Clear() {
    RankingPage::Clear();
    disposeRows();
    if (auto* b = bouton_close.get()) b->RemoveClickListeners();
}

// Only the references are dropped here; each row lets go of its own picture and profile in its
// OnDestroy.
void RankingHistory::OnDestroy() {
    RankingPage::Clear();
    liste_items.clear();
}

void RankingHistory::Register() {
    RankingPages::Register(PagesRanking::HISTORIQUE,
                           [](platform::GameObject& slot) -> RankingPage* { return Build(slot); });
}

RankingHistory* RankingHistory::Build(platform::GameObject& parent) {
    using namespace SceneBuilding;
    platform::GameObject* h = RankingPagesArt::header(parent, 80);
    platform::GameObject* t = rect(h, "Texte_header", {400, 44}, {0, -40});
    anchorAt(t, {0.5f, 1}, {0.5f, 0.5f});
    auto* titre = SocialPopUpsArt::label(t, 16, 28, SocialPopUpsArt::BRUN, false);
    // This zero-size rect is a fixed point at the header's {0, 1} anchor, so the button's {50,
    // -40} offset is counted from there whatever the header's width.
    platform::GameObject* coin = rect(h, "Coin", {0, 0}, {0, 0});
    anchorAt(coin, {0, 1}, {0.5f, 0.5f});
    BoutonBase* retour = RankingPagesArt::bouton(coin, "BoutonClose", {70, 54}, {50, -40}, BoutonColors::BLEU, false);
    retour->icone = BoutonIcones::RETOUR;
    retour->no_text = true;
    retour->gameObject().SetActive(true);
    platform::GameObject* contenu = RankingPagesArt::liste(parent, 90);

    auto* p = parent.addComponent<RankingHistory>();
    p->texte_header = titre;
    p->bouton_close = retour;
    p->contentListe = &platform::ui::RectTransform::of(*contenu);
    // Without this factory GetItem would answer null for every winner and the list would stay
    // blank.
    p->modeleLigne = [](platform::GameObject& conteneur) { return RankingPagesArt::ligneHistorique(conteneur); };
    return p;
}
