/*
 * Shows the prize table from ModelRanking as a titled list of rows. An update reuses the rows when
 * their number matches the table and rebuilds them all otherwise, then resizes the list and
 * returns it to its start. Build creates the art and gives the page its label, container and row
 * factory, which the update relies on.
 */
#include "social/RankingInfos.h"

#include "net/ModelTexte.h"
#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "social/ModelRanking.h"
#include "social/RankingPages.h"
#include "social/RankingRows.h"
#include "social/RankingPagesArt.h"
#include "social/SocialPopUpsArt.h"
#include "ui/SceneBuilding.h"

void RankingInfos::UpdateContent() {
    UpdateList();
    if (auto* t = texte_header.get())
        t->setText(ModelTexte::GetTexte(ModelTexte::POPUP_RANKING_TABLEAU_TITRE).value_or(""));
}

void RankingInfos::UpdateList() {
    const auto& liste = ModelRanking::tableauDeGain;
    const std::size_t n = liste.size();
    auto* c = contentListe.get();
    // With five rows and five entries each row is refilled by index; with six entries the five are
    // disposed of and six are made. An empty table always takes the other branch, which leaves no
    // rows.
    if (!liste_items.empty() && liste_items.size() == n) {
        for (std::size_t k = 0; k < n; ++k)
            if (auto* r = liste_items[k].get()) r->Init(liste[k]);
    } else {
        disposeRows();
        // Without a container no slot is added, so the next update finds the list empty and tries
        // to build it again.
        if (c)
            for (std::size_t k = 0; k < n; ++k)
                liste_items.emplace_back(
                    RankingInfosListeItem::GetItem(liste[k], static_cast<int>(k), modeleLigne, c->gameObject()));
    }
    if (c) {
        // Done after both branches, so a refilled list also goes back to its start; only the
        // height and y change.
        c->setSizeDelta({c->sizeDelta().x, RankingRows::HauteurContenu(static_cast<int>(n))});
        c->setAnchoredPosition({c->anchoredPosition().x, 0});
    }
}

void RankingInfos::disposeRows() {
    for (auto& r : liste_items)
        if (auto* item = r.get()) item->Dispose();
    liste_items.clear();
}

// Once the rows are gone, the next update has to build them anew, even for an unchanged table.
void RankingInfos::Clear() {
    RankingPage::Clear();
    disposeRows();
}

void RankingInfos::Register() {
    RankingPages::Register(PagesRanking::INFOS, [](platform::GameObject& slot) -> RankingPage* { return Build(slot); });
}

RankingInfos* RankingInfos::Build(platform::GameObject& parent) {
    using namespace SceneBuilding;
    platform::GameObject* h = RankingPagesArt::header(parent, 80);
    platform::GameObject* t = rect(h, "Texte_header", {480, 44}, {0, -40});
    anchorAt(t, {0.5f, 1}, {0.5f, 0.5f});
    auto* titre = SocialPopUpsArt::label(t, 16, 28, SocialPopUpsArt::BRUN, false);
    platform::GameObject* contenu = RankingPagesArt::liste(parent, 90);
    // The page is added once its art exists, and its fields are set before it is returned, so a
    // caller gets it ready for UpdateContent.
    auto* p = parent.addComponent<RankingInfos>();
    p->texte_header = titre;
    p->contentListe = &platform::ui::RectTransform::of(*contenu);
    p->modeleLigne = [](platform::GameObject& conteneur) { return RankingPagesArt::ligneInfos(conteneur); };
    return p;
}
