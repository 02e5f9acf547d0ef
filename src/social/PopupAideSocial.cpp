/*
 * Shows the slot machine's pay table in a fixed set of rows. Build creates every row once on the
 * template, and UpdateView then maps row i to entry i of ModelParamsSpin::params_spin, so a table
 * received later appears at the next UpdateView.
 */
#include "social/PopupAideSocial.h"

#include "app/PopUpTemplates.h"
#include "net/ModelTexte.h"
#include "platform/GameObject.h"
#include "platform/ui/RichTextLabel.h"
#include "social/DataPopup_AideSocial.h"
#include "social/ModelParamsSpin.h"
#include "social/SocialPopUpsArt.h"

using platform::GameObject;

void PopupAideSocial::Register() {
    PopUpTemplates::Register<DataPopup_AideSocial>(KindOfPopup::Social_Aide, TEMPLATE, [](GameObject& r) { Build(r); });
}

void PopupAideSocial::Build(GameObject& root) {
    using namespace SocialPopUpsArt;
    const platform::ui::Vec2 taille{640, 860};
    Cadre c = cadre(root, taille);
    auto* p = root.addComponent<PopupAideSocial>();
    p->titre = c.titre;
    p->groupeTitre = c.groupe;
    p->boutonClose = c.close;
    for (int i = 0; i < NB_ITEMS; ++i) p->items[static_cast<std::size_t>(i)] = ligneAide(root, i, taille);
}

void PopupAideSocial::UpdateView() {
    // Without a request nothing is drawn, not even the base part.
    if (!datapopup) return;
    PopUpStandard::UpdateView();
    if (titre) titre->setText(ModelTexte::GetTexte(ModelTexte::SOCIAL_AIDE_TITRE).value_or(""));
    // A short table leaves the last rows hidden; rows past nine have no place.
    const auto& table = ModelParamsSpin::params_spin;
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto* item = items[i].get();
        if (!item) continue;
        // With six entries, rows 0 to 5 are shown and filled while rows 6 to 8 are hidden and keep
        // their former slot.
        const bool montre = i < table.size();
        item->gameObject().SetActive(montre);
        if (montre) item->SetSlot(table[i]);
    }
}
