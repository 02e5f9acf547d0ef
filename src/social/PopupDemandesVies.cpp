/*
 * Collects the friends who will receive a life and hands their ids over in one string when the
 * pop-up closes. A tap on a row adds one id to to_send, while the main button replaces the whole
 * selection with every listed friend that has an id. Nothing is sent at the tap: OnBeforeClose
 * joins the ids and calls the request's SendAction, once, since it empties the callback first. A
 * forced close for good goes through Abandonner instead.
 */
#include "social/PopupDemandesVies.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "app/PopUpTemplates.h"
#include "app/PopUpsManager.h"
#include "foundation/SetTimeout.h"
#include "net/ModelTexte.h"
#include "platform/GameObject.h"
#include "platform/PlaceholderArt.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "ui/BoutonBase.h"
#include "ui/BoutonColors.h"
#include "ui/BoutonIcones.h"
#include "social/SocialPopUpsArt.h"
#include "ui/SceneBuilding.h"

using platform::Callback;
using platform::GameObject;
using platform::ui::Color;
using platform::ui::RectTransform;
using platform::ui::Vec2;
using SceneBuilding::addImage;
using SceneBuilding::inset;
using SceneBuilding::rect;
using SceneBuilding::rgb;
using SceneBuilding::stretched;

namespace {

std::string texte(int id) { return ModelTexte::GetTexte(id).value_or(""); }

const Color kBrun = rgb(90, 50, 25);

// Short name for the shared button builder, used for the rows and for the main button.
constexpr auto bouton = &SceneBuilding::colouredButton;

// One row: the avatar in its frame, the name, the give button.
DemandesViesItem* ligne(GameObject& parent) {
    GameObject* o = SocialPopUpsArt::ligne(parent, "DemandesViesItem", {540, 92});
    // The parts fill a row 540 wide from left to right: around their centres, the avatar spans
    // -256 to -180, the name -165 to 85 and the button 85 to 255. Widening one means moving its
    // neighbours.
    auto* avatar = SocialPopUpsArt::avatar(o, 76, {-218, 0});
    auto* l = SocialPopUpsArt::nom(o, {250, 60}, {-40, 0});
    BoutonBase* b = bouton(o, "BoutonOffrir", {170, 70}, {170, 0}, BoutonColors::VERT);

    auto* r = o->addComponent<DemandesViesItem>();
    r->texte = l;
    r->bouton = b;
    r->image = avatar;
    return r;
}

}  // namespace

void PopupDemandesVies::Build(GameObject& root) {
    constexpr Vec2 kTaille{640, 860};
    SocialPopUpsArt::Cadre c = SocialPopUpsArt::cadre(root, kTaille, 18, 36);
    // Placed from the top edge: 860 / 2 - 120 gives y = 310. The main button is placed from the
    // bottom in the same way, at -430 + 72 = -358.
    GameObject* coeur = rect(&root, "Coeur", {96, 96}, {0, kTaille.y / 2 - 120});
    // The heart is decoration and must not catch taps.
    SceneBuilding::addImage(coeur, platform::ArtCatalog::iconSprite(BoutonIcones::VIE))->setRaycastTarget(false);
    GameObject* contenu = SocialPopUpsArt::liste(root, {580, 520}, {0, -20}, "Liste");
    BoutonBase* tous = bouton(&root, "BoutonRecuperer", {330, 84}, {0, -kTaille.y / 2 + 72}, BoutonColors::BLEU);

    auto* p = root.addComponent<PopupDemandesVies>();
    p->titre = c.titre;
    p->groupeTitre = c.groupe;
    p->boutonClose = c.close;
    p->conteneur = &RectTransform::of(*contenu);
    p->boutonRecuperer = tous;
    p->modeleLigne = [](GameObject& parent) { return ligne(parent); };
}

void PopupDemandesVies::Register() {
    PopUpTemplates::Register<DataPopup_DemandesVies>(KindOfPopup::DemandesVies, TEMPLATE,
                                                     [](platform::GameObject& r) { Build(r); });
}

void PopupDemandesVies::InitialisationAffichage(std::shared_ptr<DataPopUp> request) {
    // A selection left from an earlier opening must not be sent for this request.
    to_send.clear();
    params_popup = std::dynamic_pointer_cast<DataPopup_DemandesVies>(request);
    if (!params_popup) {
        params_popup = std::make_shared<DataPopup_DemandesVies>();
        // Passing the replacement on keeps the base class on the same request as this one.
        request = params_popup;
    }
    InitListe();
    PopUpStandard::InitialisationAffichage(std::move(request));
}

void PopupDemandesVies::InitListe() {
    disposeRows();
    auto* content = conteneur.get();
    if (!content || !params_popup) return;
    int i = 0;
    for (const auto& ami : params_popup->Liste) {
        DemandesViesItem* item =
            DemandesViesItem::GetItem(ami, i, modeleLigne, content->gameObject(),
                                      DemandesViesItem::OnClick::bind<&PopupDemandesVies::BoutonClicked>(this));
        if (item) list_items.emplace_back(item);
        // Counts the friend even when no row was made, so the index stays the position in the
        // request's list.
        ++i;
    }
    content->setAnchoredPosition({content->anchoredPosition().x, 0});
    // Each row made takes 100, with 200 more at the end: five rows give a height of 700.
    content->setSizeDelta({content->sizeDelta().x, static_cast<float>(list_items.size()) * 100 + 200});
}

void PopupDemandesVies::UpdateView() {
    if (!params_popup) return;
    if (titre) titre->setText(texte(ModelTexte::POPUP_VIE_DEMANDE_TITRE));
    if (auto* b = boutonRecuperer.get()) {
        b->SetText(texte(ModelTexte::POPUP_VIE_DEMANDE_SELECT_ALL));
        // Cleared before adding, so that repeated updates leave a single listener on the button.
        b->RemoveClickListeners();
        b->AddClickListener(Callback::bind<&PopupDemandesVies::BoutonClickedAll>(this));
    }
    PopUpStandard::UpdateView();
}

void PopupDemandesVies::BoutonClicked(DemandesViesItem& row) {
    // Taps stop counting once an answer has been given, so the selection cannot change while the
    // pop-up closes.
    if (!PopupReady() || Repondu()) return;
    const std::string& id = row.idfb();
    // A row without an id has nobody to send to, and an id already chosen is not added twice.
    if (id.empty() || std::find(to_send.begin(), to_send.end(), id) != to_send.end()) return;
    to_send.push_back(id);
    row.Disable();
}

void PopupDemandesVies::BoutonClickedAll() {
    if (!PopupReady() || !params_popup) return;
    Callback etape = Callback::lambda([this] {
        DisableListe();
        // Earlier taps are dropped rather than completed, so the ids follow the order of the list
        // and a friend already tapped is not repeated.
        to_send.clear();
        for (const auto& ami : params_popup->Liste)
            if (ami && !ami->idfb.empty()) to_send.push_back(ami->idfb);
    });
    Repondre(etape, true);
}

void PopupDemandesVies::DisableListe() {
    for (auto& r : list_items)
        if (auto* item = r.get()) item->Disable();
}

void PopupDemandesVies::OnBeforeClose() {
    if (params_popup && params_popup->SendAction) {
        // Emptied before the call, so neither a second close nor DisposePopup2 finds an answer
        // still to give.
        auto envoi = std::exchange(params_popup->SendAction, {});
        // Stays without a value when nobody was chosen, which the receiver can tell from an empty
        // string. The ids "12" and "34" become "12,34", with no comma before the first.
        std::optional<std::string> ids;
        for (const auto& id : to_send) ids = (ids ? *ids + "," : std::string()) + id;
        envoi(ids);
    }
    PopUpStandard::OnBeforeClose();
}

void PopupDemandesVies::DisposePopup2(bool fromForceClose, bool clear) {
    // A forced close for good still answers, with nobody chosen, so the lives
    // flow goes on; a request that goes back to the queue answers when it closes.
    if (fromForceClose && params_popup && params_popup->SendAction) {
        const auto& q = PopUpsManager::MyQueue;
        // A close that clears cannot count as a return, even if the request is still in the queue.
        const bool revient = !clear && std::find(q.begin(), q.end(), params_popup) != q.end();
        // Done before the base call, because DisposePopup resets params_popup.
        if (!revient) params_popup->Abandonner();
    }
    PopUpStandard::DisposePopup2(fromForceClose, clear);
}

void PopupDemandesVies::disposeRows() {
    // Each row is disposed of before its reference is dropped; clearing the vector alone would
    // only forget them.
    for (auto& r : list_items)
        if (auto* item = r.get()) item->Dispose();
    list_items.clear();
}

void PopupDemandesVies::DisposePopup() {
    params_popup.reset();
    to_send.clear();
    disposeRows();
    PopUpStandard::DisposePopup();
}
