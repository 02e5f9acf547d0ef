/*
 * Shows the tokens received from friends and collects them with one button.
 * InitialisationAffichage takes the request and has InitListe make a row for each entry, then
 * UpdateView sets the texts and the button. BoutonClicked takes the action out of the request,
 * runs it and hides the pop-up, while DisposePopup2 abandons a request that a forced close ends
 * for good.
 */
#include "social/PopupJetonsRecus.h"

#include <algorithm>

#include "app/PopUpTemplates.h"
#include "app/PopUpsManager.h"
#include "net/ModelTexte.h"
#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "social/SocialPopUpsArt.h"
#include "ui/BoutonBase.h"
#include "ui/BoutonColors.h"

using platform::Callback;
using platform::GameObject;
using platform::ui::RectTransform;

namespace {
std::string texte(int id) { return ModelTexte::GetTexte(id).value_or(""); }
}  // namespace

void PopupJetonsRecus::Register() {
    PopUpTemplates::Register<DataPopup_JetonsRecus>(KindOfPopup::Social_JetonsRecus, TEMPLATE,
                                                    [](GameObject& r) { Build(r); });
}

void PopupJetonsRecus::Build(GameObject& root) {
    using namespace SocialPopUpsArt;
    const platform::ui::Vec2 taille{600, 700};
    Cadre c = cadre(root, taille);
    GameObject* contenu = liste(root, {540, 430}, {0, 40});
    // The button's y is -700 / 2 + 80 = -270, under the list.
    GameObject* b = SceneBuilding::dialogButton(&root, "BoutonRecuperer", {300, 90}, {0, -taille.y / 2 + 80}, false);
    auto* bb = b->getComponent<BoutonBase>();
    bb->SetColor(BoutonColors::VERT);

    auto* p = root.addComponent<PopupJetonsRecus>();
    p->titre = c.titre;
    p->groupeTitre = c.groupe;
    p->boutonClose = c.close;
    p->conteneur = &RectTransform::of(*contenu);
    p->boutonRecuperer = bb;
    p->modeleLigne = [](GameObject& parent) { return ligneRecu(parent); };
}

void PopupJetonsRecus::InitialisationAffichage(std::shared_ptr<DataPopUp> request) {
    params_popup = std::dynamic_pointer_cast<DataPopup_JetonsRecus>(request);
    // A null or foreign request becomes an empty one, shared with the base class, so the list is
    // simply empty.
    if (!params_popup) {
        params_popup = std::make_shared<DataPopup_JetonsRecus>();
        request = params_popup;
    }
    InitListe();
    PopUpStandard::InitialisationAffichage(std::move(request));
}

// Starts from no rows, so calling it again does not double them. Without a container or a request
// it stops there.
void PopupJetonsRecus::InitListe() {
    disposeRows();
    auto* content = conteneur.get();
    if (!content || !params_popup) return;
    int i = 0;
    for (const auto& ami : params_popup->Liste)
        if (auto* item = JetonsRecusItem::GetItem(ami, i++, modeleLigne, content->gameObject()))
            list_items.emplace_back(item);
    content->setAnchoredPosition({content->anchoredPosition().x, 0});
    // The height follows the rows really made, not the entries, with 200 units to spare.
    content->setSizeDelta({content->sizeDelta().x,
                           static_cast<float>(list_items.size()) * JetonsRecusItem::SPACING + 200});
}

void PopupJetonsRecus::UpdateView() {
    if (!params_popup) return;
    PopUpStandard::UpdateView();
    // The plural title starts at two senders; one sender, or an empty list, takes the singular.
    if (titre)
        titre->setText(texte(params_popup->Liste.size() >= 2 ? ModelTexte::SOCIAL_RECUS_TITRE_PLUSIEURS
                                                             : ModelTexte::SOCIAL_RECUS_TITRE_UN));
    if (auto* b = boutonRecuperer.get()) {
        b->SetText(texte(ModelTexte::SOCIAL_RECUS_RECUPERER));
        // Keeps a repeated UpdateView from stacking listeners on the button.
        b->RemoveClickListeners();
        b->AddClickListener(Callback::bind<&PopupJetonsRecus::BoutonClicked>(this));
    }
}

void PopupJetonsRecus::BoutonClicked() {
    if (!PopupReady() || !params_popup) return;
    // The action leaves the request before it runs, so a second click, or one made during the
    // call, cannot collect twice.
    if (auto action = std::exchange(params_popup->ActionRecuperer, {})) action();
    Hide();
}

void PopupJetonsRecus::DisposePopup2(bool fromForceClose, bool clear) {
    // DisposePopup resets params_popup, so this copy keeps the request for the test after the base
    // call. Still being in the queue means it will be shown again.
    auto p = params_popup;
    const bool revient = p && std::find(PopUpsManager::MyQueue.begin(), PopUpsManager::MyQueue.end(),
                                        std::static_pointer_cast<DataPopUp>(p)) != PopUpsManager::MyQueue.end();
    PopUpStandard::DisposePopup2(fromForceClose, clear);
    // Closed by force for good, uncollected: the tokens wait for the next check.
    if (fromForceClose && p && !revient) p->Abandonner();
}

void PopupJetonsRecus::disposeRows() {
    // Rows destroyed elsewhere give a null reference and are skipped.
    for (auto& r : list_items)
        if (auto* item = r.get()) item->Dispose();
    list_items.clear();
}

void PopupJetonsRecus::DisposePopup() {
    if (auto* b = boutonRecuperer.get()) b->RemoveClickListeners();
    params_popup.reset();
    disposeRows();
    PopUpStandard::DisposePopup();
}
