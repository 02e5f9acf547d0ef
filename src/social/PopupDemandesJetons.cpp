/*
 * Lists the friends who ask for a token and sends back the id of the one chosen. InitListe builds
 * the rows from the request, then UpdateView compares the request's TempsTo with the time left and
 * switches between the waiting header and the open one, disabling or enabling the rows to match.
 * The answer leaves through the request's Demander callback, which is emptied as it is taken: a
 * tap uses it in BoutonClicked, and otherwise OnBeforeClose does.
 */
#include "social/PopupDemandesJetons.h"

#include <algorithm>

#include "app/PopUpTemplates.h"
#include "app/PopUpsManager.h"
#include "net/ModelPrincipal.h"
#include "net/ModelTexte.h"
#include "platform/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "social/SocialPopUpsArt.h"
#include "ui/Timer.h"

using platform::Callback;
using platform::GameObject;
using platform::ui::RectTransform;

namespace {
std::string texte(int id) { return ModelTexte::GetTexte(id).value_or(""); }
}  // namespace

void PopupDemandesJetons::Register() {
    PopUpTemplates::Register<DataPopup_DemandesJetons>(KindOfPopup::Social_DemandesJetons, TEMPLATE,
                                                       [](GameObject& r) { Build(r); });
}

void PopupDemandesJetons::Build(GameObject& root) {
    using namespace SocialPopUpsArt;
    const platform::ui::Vec2 taille{620, 800};
    Cadre c = cadre(root, taille);
    // The two headers share the space above the list.
    GameObject* h1 = SceneBuilding::rect(&root, "Header_1", {540, 150}, {0, 220});
    auto* t11 = label(SceneBuilding::rect(h1, "Texte_1_1", {540, 60}, {0, 38}), 22, 34, BRUN, false);
    auto* t12 = label(SceneBuilding::rect(h1, "Texte_1_2", {540, 70}, {0, -34}), 16, 26, BRUN, true);
    GameObject* h2 = SceneBuilding::rect(&root, "Header_2", {540, 150}, {0, 220});
    auto* t2 = label(SceneBuilding::rect(h2, "Texte_2", {540, 60}, {0, 38}), 16, 28, BRUN, true);
    // The countdown belongs to the second header, so it is shown and hidden with it.
    auto* timer = compteARebours(*h2, {0, -30});
    GameObject* contenu = liste(root, {560, 440}, {0, -100});

    auto* p = root.addComponent<PopupDemandesJetons>();
    p->titre = c.titre;
    p->groupeTitre = c.groupe;
    p->boutonClose = c.close;
    p->header_1 = h1;
    p->header_2 = h2;
    p->texte_1_1 = t11;
    p->texte_1_2 = t12;
    p->texte_2 = t2;
    p->timer_2 = timer;
    p->conteneur = &RectTransform::of(*contenu);
    // InitListe makes its rows through this factory, so the list does not need to know how a row
    // is drawn.
    p->modeleLigne = [](GameObject& parent) { return ligneDemande(parent); };
}

void PopupDemandesJetons::InitialisationAffichage(std::shared_ptr<DataPopUp> request) {
    params_popup = std::dynamic_pointer_cast<DataPopup_DemandesJetons>(request);
    if (!params_popup) {
        params_popup = std::make_shared<DataPopup_DemandesJetons>();
        // The replacement also takes the place of the request passed on, so the base class and
        // this one work on the same object.
        request = params_popup;
    }
    // The rows are made before the base step, so that they exist for whatever it updates.
    InitListe();
    PopUpStandard::InitialisationAffichage(std::move(request));
}

void PopupDemandesJetons::InitListe() {
    // The old rows go first; a second call would otherwise append a second set.
    disposeRows();
    auto* content = conteneur.get();
    if (!content || !params_popup) return;
    int i = 0;
    for (const auto& ami : params_popup->Liste) {
        // The index advances even when no row is made, so a row keeps the position its friend has
        // in the list.
        auto* item = DemandesJetonsItem::GetItem(ami, i++, modeleLigne, content->gameObject(),
                                                 platform::Delegate<const AmiFBPtr&>::bind<&PopupDemandesJetons::BoutonClicked>(this));
        if (item) list_items.emplace_back(item);
    }
    // Puts the content back at its starting height for the new list and leaves its horizontal
    // position alone.
    content->setAnchoredPosition({content->anchoredPosition().x, 0});
    // The height counts only the rows really made: three rows give 3 * SPACING + 55, and an empty
    // list still gives 55.
    content->setSizeDelta({content->sizeDelta().x,
                           static_cast<float>(list_items.size()) * DemandesJetonsItem::SPACING + 55});
}

void PopupDemandesJetons::UpdateView() {
    if (!params_popup) return;
    PopUpStandard::UpdateView();
    // Read once, so the timer, the rows and the headers all follow the same value even if time
    // runs out during the update.
    const auto restant = ModelPrincipal::GetTempsRestantTo(params_popup->TempsTo);
    if (titre) titre->setText(texte(ModelTexte::SOCIAL_DEMANDES_TITRE));
    if (texte_1_1) texte_1_1->setText(texte(ModelTexte::SOCIAL_DEMANDES_TEXTE_1_1));
    if (texte_1_2) texte_1_2->setText(texte(ModelTexte::SOCIAL_DEMANDES_TEXTE_1_2));
    if (texte_2) texte_2->setText(texte(ModelTexte::SOCIAL_DEMANDES_ATTENTE));
    if (restant <= 0) {
        if (auto* t = timer_2.get()) {
            // The callback is removed before the end time is zeroed, so the timer cannot call back
            // into UpdateView from here.
            t->OnTimerComplete = {};
            t->SetTimeEnd(0);
        }
        EnableListe();
    } else {
        if (auto* t = timer_2.get()) {
            // At the end of the countdown UpdateView runs again, and with no time left it takes
            // the other branch and opens the rows.
            t->OnTimerComplete = Callback::bind<&PopupDemandesJetons::UpdateView>(this);
            t->SetTimeEnd(params_popup->TempsTo);
        }
        DisableListe();
    }
    if (header_2) header_2->SetActive(restant > 0);
    if (header_1) header_1->SetActive(restant <= 0);
}

void PopupDemandesJetons::BoutonClicked(const AmiFBPtr& ami) {
    if (!PopupReady() || !params_popup) return;
    // No answer before its time, whatever the row says.
    if (ModelPrincipal::GetTempsRestantTo(params_popup->TempsTo) > 0) return;
    DisableListe();
    // Taking the callback out leaves it empty, so the OnBeforeClose that follows Hide does not
    // answer again with an empty id. A null friend is answered as an empty id.
    if (auto demander = std::exchange(params_popup->Demander, {})) demander(ami ? ami->idfb : std::string());
    Hide();
}

void PopupDemandesJetons::OnBeforeClose() {
    // Still unanswered: the close button closed it.
    if (params_popup)
        if (auto demander = std::exchange(params_popup->Demander, {})) demander(std::string());
    PopUpStandard::OnBeforeClose();
}

void PopupDemandesJetons::DisableListe() {
    for (auto& r : list_items)
        if (r) r->Disable();
}

void PopupDemandesJetons::EnableListe() {
    for (auto& r : list_items)
        if (r) r->Enable();
}

void PopupDemandesJetons::DisposePopup2(bool fromForceClose, bool clear) {
    auto p = params_popup;
    // Looked up before the base call, while the queue is still as the close found it. The local
    // copy keeps the request alive after DisposePopup has reset the member.
    const bool revient = p && std::find(PopUpsManager::MyQueue.begin(), PopUpsManager::MyQueue.end(),
                                        std::static_pointer_cast<DataPopUp>(p)) != PopUpsManager::MyQueue.end();
    PopUpStandard::DisposePopup2(fromForceClose, clear);
    // Closed by force for good: its owner must not wait for an answer that
    // will never come (nor count it as the player's refusal).
    if (fromForceClose && p && !revient) p->Abandonner();
}

void PopupDemandesJetons::disposeRows() {
    for (auto& r : list_items)
        if (auto* item = r.get()) item->Dispose();
    list_items.clear();
}

void PopupDemandesJetons::DisposePopup() {
    // The timer's callback is bound to this object and must not fire once it is disposed of.
    if (auto* t = timer_2.get()) t->OnTimerComplete = {};
    params_popup.reset();
    disposeRows();
    PopUpStandard::DisposePopup();
}
