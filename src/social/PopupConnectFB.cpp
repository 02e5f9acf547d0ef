/*
 * Asks the player to link Facebook and passes the answer to whoever opened the request. Build lays
 * out the template, InitialisationAffichage keeps the typed request, and UpdateView writes the
 * texts and wires the two buttons. Both buttons go through repondre, which takes the chosen action
 * out of the request and drops the other. A forced close without a return to the queue calls
 * Abandonner on the request instead.
 */
#include "social/PopupConnectFB.h"

#include <algorithm>

#include "app/PopUpTemplates.h"
#include "app/PopUpsManager.h"
#include "foundation/Texte.h"
#include "net/ModelTexte.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "social/ModelFB.h"
#include "ui/BoutonBase.h"
#include "ui/BoutonColors.h"
#include "social/SocialPopUpsArt.h"
#include "ui/SceneBuilding.h"

using platform::Callback;
using platform::GameObject;
using platform::ui::Color;
using platform::ui::RectTransform;
using platform::ui::RichTextLabel;
using platform::ui::Vec2;
using SceneBuilding::inset;
using SceneBuilding::rect;
using SceneBuilding::rgb;
using SceneBuilding::stretched;

namespace {

// A text id with no entry gives an empty label rather than an error.
std::string texte(int id) { return ModelTexte::GetTexte(id).value_or(""); }

// Its labels shrink in ranges of their own rather than to 60 %.
RichTextLabel* label(GameObject* o, float min, float max, Color color, bool wrap,
                     const std::string& material = "BubCyrilic_OutlineShadow") {
    // The label is created at its largest size, then fitSizes gives it the range from min to max.
    return SceneBuilding::fitSizes(SceneBuilding::addLabel(o, "", max, color, wrap, material), min, max, wrap);
}

GameObject* bouton(GameObject* parent, const std::string& name, Vec2 size, Vec2 pos, int couleur) {
    GameObject* o = SceneBuilding::dialogButton(parent, name, size, pos, false);
    // The button is created first and its colour set on the BoutonBase component that dialogButton
    // put on it.
    o->getComponent<BoutonBase>()->color = couleur;
    return o;
}

}  // namespace

void PopupConnectFB::Build(GameObject& root) {
    constexpr float kLargeur = 620, kHauteur = 560;
    SocialPopUpsArt::Cadre c = SocialPopUpsArt::cadre(root, {kLargeur, kHauteur}, 20, 40);
    // Its answer is one of its two buttons: no close button.
    c.close->SetActive(false);

    GameObject* bulle = rect(&root, "Bulle", {540, 170}, {0, 100});
    SceneBuilding::addImage(bulle, "ui/white", rgb(247, 229, 200));
    GameObject* bulleTexte = stretched(bulle, "Texte");
    inset(bulleTexte, 20, 12);
    auto* tBulle = label(bulleTexte, 16, 30, rgb(70, 40, 20), true, "");

    GameObject* gem = rect(&root, "TexteGem", {540, 70}, {0, -20});
    auto* tGem = label(gem, 20, 40, rgb(60, 200, 255), false);
    GameObject* footer = rect(&root, "TexteFooter", {540, 60}, {0, -95});
    auto* tFooter = label(footer, 14, 24, rgb(90, 60, 30), true, "");

    // Both buttons sit 70 above the bottom edge: -560 / 2 + 70 gives y = -210. Their widths and
    // offsets differ so that they stay apart: around their centres, this one spans -270 to -10 and
    // the next 40 to 260.
    GameObject* connect = bouton(&root, "BoutonConnect", {260, 84}, {-140, -kHauteur / 2 + 70}, BoutonColors::BLEU);
    GameObject* non = bouton(&root, "BoutonNon", {220, 84}, {150, -kHauteur / 2 + 70}, BoutonColors::ROUGE);

    auto* p = root.addComponent<PopupConnectFB>();
    p->titre = c.titre;
    p->groupeTitre = c.groupe;
    p->texte_bulle = tBulle;
    p->texte_gem = tGem;
    p->texte_footer = tFooter;
    p->bouton_connect = connect;
    p->bouton_non = non;
}

void PopupConnectFB::Register() {
    PopUpTemplates::Register<DataPopup_ConnectFacebook>(KindOfPopup::ConnectFB, TEMPLATE,
                                                        [](GameObject& r) { Build(r); });
}

void PopupConnectFB::InitialisationAffichage(std::shared_ptr<DataPopUp> request) {
    param_connectFB = std::dynamic_pointer_cast<DataPopup_ConnectFacebook>(request);
    // A null request or one of another type is replaced by a default one, so the texts and buttons
    // are still set up.
    if (!param_connectFB) param_connectFB = std::make_shared<DataPopup_ConnectFacebook>();
    PopUpStandard::InitialisationAffichage(std::move(request));
}

void PopupConnectFB::UpdateView() {
    if (param_connectFB) {
        if (titre) titre->setText(texte(ModelTexte::POPUP_CONNECT_FB_TITRE));
        if (texte_bulle) texte_bulle->setText(texte(ModelTexte::POPUP_CONNECT_FB_TEXTE1));
        // The gem count is put in at each update, so the text follows the current value of
        // gem_offert_link_fb.
        if (texte_gem)
            texte_gem->setText(Texte::Replace(texte(ModelTexte::POPUP_CONNECT_FB_TEXTE2), {"{gem_offert}"},
                                              {Texte::ToSpacedString(ModelFB::gem_offert_link_fb, 0)}));
        if (texte_footer) texte_footer->setText(texte(ModelTexte::POPUP_CONNECT_FB_TEXTE3));
        if (auto* b = bouton_connect ? bouton_connect->getComponent<BoutonBase>() : nullptr) {
            b->SetText(texte(ModelTexte::POPUP_CONNECT_FB_OUI));
            // UpdateView can run more than once on the same button. Without this removal the
            // listeners would pile up and one tap would answer several times.
            b->RemoveClickListeners();
            b->AddClickListener(Callback::bind<&PopupConnectFB::OnConnect>(this));
        }
        if (auto* b = bouton_non ? bouton_non->getComponent<BoutonBase>() : nullptr) {
            b->SetText(texte(ModelTexte::POPUP_CONNECT_FB_NON));
            b->RemoveClickListeners();
            b->AddClickListener(Callback::bind<&PopupConnectFB::OnCancel>(this));
        }
    }
    PopUpStandard::UpdateView();
}

void PopupConnectFB::OnConnect() { repondre(true); }
void PopupConnectFB::OnCancel() { repondre(false); }

void PopupConnectFB::repondre(bool connecter) {
    if (!param_connectFB) return;
    // The step holds its own share of the request, because DisposePopup drops the member and the
    // step may outlive it.
    auto p = param_connectFB;
    // The action waits for the close: the request's onClose runs it then.
    Callback etape = Callback::lambda([p, connecter] {
        // The chosen action is moved out, then both slots are emptied explicitly, since a
        // moved-from callback has no guaranteed state. A second run of the step finds nothing to
        // call.
        Callback action = connecter ? std::move(p->ConnectFbAction) : std::move(p->CancelAction);
        p->ConnectFbAction = {};
        p->CancelAction = {};
        if (!action) return;
        // An onClose already set by the owner is kept: the action then runs within this step. Only
        // an empty onClose receives the action.
        if (p->onClose) action();
        else p->onClose = std::move(action);
    });
    Repondre(etape, true);
}

void PopupConnectFB::DisposePopup2(bool fromForceClose, bool clear) {
    auto p = param_connectFB;
    // The request and its place in the queue are read before the base call, as disposal can clear
    // the member. The cast gives the pointer the queue's element type; the comparison is by
    // address, so only this very request counts as coming back.
    const bool revient = p && std::find(PopUpsManager::MyQueue.begin(), PopUpsManager::MyQueue.end(),
                                        std::static_pointer_cast<DataPopUp>(p)) != PopUpsManager::MyQueue.end();
    PopUpStandard::DisposePopup2(fromForceClose, clear);
    if (fromForceClose && p && !revient) p->Abandonner();
}

void PopupConnectFB::DisposePopup() {
    param_connectFB.reset();
    // The listeners are bound to this object, so they must go before it is disposed of or reused.
    for (auto& b : {bouton_connect, bouton_non})
        if (auto* bb = b ? b->getComponent<BoutonBase>() : nullptr) bb->RemoveClickListeners();
    PopUpStandard::DisposePopup();
}
