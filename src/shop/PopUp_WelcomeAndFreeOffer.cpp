/*
 * Builds, fills and answers a two-button offer pop-up. Build lays out the object tree in code and
 * hands the pieces that change to a PopUp_WelcomeAndFreeOffer component, while Register ties that
 * builder to its pop-up kind. On opening, InitialisationAffichage keeps the typed request in
 * params_popup, from which UpdateView fills the labels and binds the buttons. Achete and Refuse
 * pass the request's matching action to Repondre, and oublier drops the request, the answer and
 * the listeners when the pop-up is disposed or destroyed.
 */
#include "shop/PopUp_WelcomeAndFreeOffer.h"

#include <utility>

#include "app/PopUpTemplates.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Transform.h"
#include "ui/BoutonBase.h"
#include "ui/BoutonColors.h"
#include "ui/SceneBuilding.h"

using platform::Callback;
using platform::GameObject;
using platform::ui::Color;
using platform::ui::RectTransform;
using platform::ui::RichTextLabel;
using SceneBuilding::rect;
using SceneBuilding::rgb;
using SceneBuilding::stretched;

namespace {

// Folds a missing object and a missing component into one null result, so UpdateView and oublier
// need a single test.
BoutonBase* boutonDe(GameObject* o) { return o ? o->getComponent<BoutonBase>() : nullptr; }

// The label is created empty at size max, then fitSizes gets the range min to max; the text comes
// later, from UpdateView.
RichTextLabel* libelle(GameObject* parent, const std::string& nom, platform::ui::Vec2 taille, platform::ui::Vec2 pos,
                     float min, float max, Color couleur, bool wrap, const std::string& materiau = "BubCyrilic_OutlineShadow") {
    return SceneBuilding::fitSizes(SceneBuilding::addLabel(rect(parent, nom, taille, pos), "", max, couleur, wrap, materiau),
                                   min, max, wrap);
}

// The gems of the pack, its gem glyph above them.
RichTextLabel* gemmes(GameObject* groupe) {
    // The glyph is fixed, so it is not returned: the amount label below is the part that
    // UpdateView rewrites.
    SceneBuilding::addLabel(rect(groupe, "IconeGem", {100, 80}, {0, 88}), "<sprite=5>", 64, Color::white(), false, "");
    return libelle(groupe, "Gemmes", {360, 120}, {0, -15}, 14, 28, Color::white(), true);
}

}  // namespace

// The component is added last, once the children exist, so its references can be filled in one go.
// The tree starts in its welcome state with the changing texts still empty.
void PopUp_WelcomeAndFreeOffer::Build(GameObject& root) {
    constexpr float kLargeur = 440, kHauteur = 540;
    RectTransform::of(root).setSizeDelta({kLargeur, kHauteur});
    root.addComponent<platform::ui::CanvasGroup>();
    SceneBuilding::addImage(stretched(&root, "Fond"), "panel/popup");
    // The y offset is 540 / 2 - 16 = 254; being derived from kHauteur, it follows a change of the
    // pop-up's height.
    GameObject* entete = rect(&root, "GroupeTitre", {380, 76}, {0, kHauteur / 2 - 16});
    SceneBuilding::addImage(entete, "panel/header");
    GameObject* titreObj = stretched(entete, "Titre");
    SceneBuilding::inset(titreObj, 30, 10);
    auto* titre = SceneBuilding::fitSizes(SceneBuilding::addLabel(titreObj, "", 32, Color::white(), false), 16, 32, false);

    GameObject* corps = rect(&root, "Corps", {390, 270}, {0, 45});
    SceneBuilding::addImage(corps, "ui/white", rgb(60, 30, 90, 0.9f));
    // Both groups are stretched over the same body and would overlap, so one of them has to be
    // inactive at any time.
    GameObject* welcome = stretched(corps, "GroupeWelcome");
    auto* gemWelcome = gemmes(welcome);
    // A child of the welcome group, so it disappears with that group when the free offer is shown.
    auto* reste = libelle(welcome, "Reste", {360, 36}, {0, -112}, 12, 22, rgb(255, 230, 0), false);
    GameObject* free = stretched(corps, "GroupeFree");
    auto* gemFree = gemmes(free);
    free->SetActive(false);

    // The normal price struck through, the pack's price beside it.
    GameObject* prix = rect(&root, "Prix", {380, 60}, {0, -128});
    auto* barre = libelle(prix, "PrixBarre", {170, 50}, {-95, 0}, 14, 26, rgb(120, 100, 130), false);
    auto* promo = libelle(prix, "PrixPromo", {180, 56}, {95, 0}, 18, 34, rgb(60, 160, 40), false);
    // Same parent and same x (-95) as PrixBarre, which puts the line over that label; move the two
    // together. It is 120 wide against the label's 170.
    GameObject* trait = rect(prix, "Trait", {120, 4}, {-95, 0});
    SceneBuilding::addImage(trait, "ui/white", rgb(230, 40, 40))->setRaycastTarget(false);
    platform::ui::Transform::of(*trait).setLocalEulerAngles({0, 0, 12});

    RichTextLabel* tAchat = nullptr;
    RichTextLabel* tRefus = nullptr;
    // The buttons are 180 wide and sit at x -100 and 100, which leaves 200 - 180 = 20 between
    // them. Their y is -540 / 2 + 52 = -218.
    GameObject* refus = SceneBuilding::dialogButton(&root, "BoutonRefus", {180, 70}, {-100, -kHauteur / 2 + 52}, true,
                                                    &tRefus);
    boutonDe(refus)->color = BoutonColors::ROUGE;
    refus->SetActive(true);
    GameObject* achat = SceneBuilding::dialogButton(&root, "BoutonAchat", {180, 70}, {100, -kHauteur / 2 + 52}, true,
                                                    &tAchat);
    boutonDe(achat)->color = BoutonColors::VERT;
    achat->SetActive(true);

    auto* p = root.addComponent<PopUp_WelcomeAndFreeOffer>();
    // The instance methods reach the tree through these references alone; UpdateView skips one
    // that is null.
    p->groupe_welcome = welcome;
    p->groupe_free = free;
    p->txt_titre = titre;
    p->txt_gem_welcome = gemWelcome;
    p->txt_gem_free = gemFree;
    p->txt_reste = reste;
    p->txt_prix_barre = barre;
    p->txt_prix = promo;
    p->trait_barre = trait;
    p->txtAchat = tAchat;
    p->txtRefus = tRefus;
    p->btn_achat = achat;
    p->btn_refus = refus;
}

void PopUp_WelcomeAndFreeOffer::Register() {
    PopUpTemplates::Register<DataPopUp_WelcomeAndFreeOffer>(KindOfPopup::WelcomeAndFreeOffers, TEMPLATE,
                                                            [](GameObject& r) { Build(r); });
}

void PopUp_WelcomeAndFreeOffer::InitialisationAffichage(std::shared_ptr<DataPopUp> request) {
    targetScale = 1.3f;
    // The cast gives null for an absent request or one of another type. A default record then
    // takes its place both here and in what the base class receives, so the two work on the same
    // object.
    params_popup = std::dynamic_pointer_cast<DataPopUp_WelcomeAndFreeOffer>(request);
    if (!params_popup) {
        params_popup = std::make_shared<DataPopUp_WelcomeAndFreeOffer>();
        request = params_popup;
    }
    AbsPopUp2::InitialisationAffichage(std::move(request));
}

void PopUp_WelcomeAndFreeOffer::UpdateView() {
    // There is no request before the opening or after oublier, and the view is then left as it is.
    auto* p = params_popup.get();
    if (!p) return;
    // Any type other than WELCOME shows the free group.
    const bool welcome = p->type == DataPopUp_WelcomeAndFreeOffer::TypePopup::WELCOME;
    if (groupe_welcome) groupe_welcome->SetActive(welcome);
    if (groupe_free) groupe_free->SetActive(!welcome);
    if (txt_titre) txt_titre->setText(p->titre);
    // Both amount labels get the same text, since only the active group's one is seen.
    if (txt_gem_welcome) txt_gem_welcome->setText(p->texte);
    if (txt_gem_free) txt_gem_free->setText(p->texte);
    if (txtAchat) txtAchat->setText(p->txt_bouton_oui);
    if (txtRefus) txtRefus->setText(p->txt_bouton_non);
    if (txt_reste) txt_reste->setText(p->txt_reste);
    if (txt_prix_barre) txt_prix_barre->setText(p->prix_barre);
    // Without a normal price there is nothing to strike, so the line is hidden with it.
    if (trait_barre) trait_barre->SetActive(!p->prix_barre.empty());
    if (txt_prix) txt_prix->setText(p->prix_promo);
    if (auto* b = boutonDe(btn_achat.get())) {
        // Clearing first keeps one listener per button when the view is updated again; otherwise a
        // tap would call the handler once per update.
        b->RemoveClickListeners();
        b->AddClickListener(Callback::bind<&PopUp_WelcomeAndFreeOffer::Achete>(this));
    }
    if (auto* b = boutonDe(btn_refus.get())) {
        b->RemoveClickListeners();
        b->AddClickListener(Callback::bind<&PopUp_WelcomeAndFreeOffer::Refuse>(this));
    }
}

// A choice is one answer: the action runs once, then the pop-up closes as soon
// as its guard allows, so a second tap buys nothing more.
void PopUp_WelcomeAndFreeOffer::Achete() {
    if (!PopupReady() || !params_popup) return;
    reponse_ = params_popup->action_achat;
    // A request without an action still has to close the pop-up, so Repondre gets a callback that
    // does nothing.
    if (!reponse_) reponse_ = Callback::lambda([] {});
    Repondre(reponse_, true);
}

void PopUp_WelcomeAndFreeOffer::Refuse() {
    // Same path as Achete, with the request's close action as the answer.
    if (!PopupReady() || !params_popup) return;
    reponse_ = params_popup->action_close;
    if (!reponse_) reponse_ = Callback::lambda([] {});
    Repondre(reponse_, true);
}

// May run twice, from DisposePopup and then OnDestroy: the second pass finds everything already
// empty. The listeners are bound to this object, so they must not outlive it.
void PopUp_WelcomeAndFreeOffer::oublier() {
    params_popup.reset();
    reponse_ = {};
    if (auto* b = boutonDe(btn_achat.get())) b->RemoveClickListeners();
    if (auto* b = boutonDe(btn_refus.get())) b->RemoveClickListeners();
}

void PopUp_WelcomeAndFreeOffer::DisposePopup() {
    // The request and listeners go before the base class does its own disposal.
    oublier();
    AbsPopUp2::DisposePopup();
}

void PopUp_WelcomeAndFreeOffer::OnDestroy() { oublier(); }
