/*
 * Offers a video that earns gems or a visit to the shop, each with a learn-more link that opens an
 * explanation. Build lays out the template and stores its parts in the component, and UpdateView
 * fills the texts and wires buttons and links. A button goes through choisir, which makes the
 * request's action the close step; a link goes through savoirPlus, which opens another pop-up on
 * top. Both paths share linkClicked: once one has gone through, further taps are ignored until
 * InitialisationAffichage or DisposePopup clears it.
 */
#include "home/PopUp_Video.h"

#include <utility>

#include "app/PopUpTemplates.h"
#include "app/ViewManager.h"
#include "foundation/Texte.h"
#include "match3/model/ModelPartieMatch3.h"
#include "net/ModelTexte.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "ui/BoutonBase.h"
#include "ui/BoutonColors.h"
#include "ui/SceneBuilding.h"
#include "ui/TexteLinks.h"

using platform::Callback;
using platform::GameObject;
using platform::ui::Color;
using platform::ui::RectTransform;
using platform::ui::RichTextLabel;
using platform::ui::Vec2;
using SceneBuilding::rect;
using SceneBuilding::rgb;
using SceneBuilding::stretched;

namespace {

// A missing text becomes an empty string, so callers can join or show the result without a check.
std::string texteDe(int id) { return ModelTexte::GetTexte(id).value_or(""); }

BoutonBase* boutonDe(GameObject* o) { return o ? o->getComponent<BoutonBase>() : nullptr; }

// The label is created empty at its largest size, and fitSizes gets the range it may use, for
// example 10 to 18 for an offer's first text, so that longer wording can shrink to fit its box.
RichTextLabel* libelle(GameObject* parent, const std::string& nom, Vec2 taille, Vec2 pos, float min, float max,
                     Color couleur, bool wrap, const std::string& materiau = "") {
    return SceneBuilding::fitSizes(SceneBuilding::addLabel(rect(parent, nom, taille, pos), "", max, couleur, wrap, materiau),
                                   min, max, wrap);
}

// One offer of the pop-up: its box, texts, learn-more link and button.
struct Offre {
    RichTextLabel* t1 = nullptr;
    RichTextLabel* t2 = nullptr;
    RichTextLabel* lien = nullptr;
    RichTextLabel* bouton = nullptr;
    GameObject* lienObj = nullptr;
    GameObject* boutonObj = nullptr;
};

// With deuxLignes the texts sit at heights 50 and 5; otherwise one taller text sits at 28, about
// midway, and t2 stays null. The link and the button keep the same place either way, so the two
// offers line up.
Offre offre(GameObject* root, const std::string& nom, float x, const std::string& icone, int couleur, bool deuxLignes) {
    Offre o;
    GameObject* boite = rect(root, nom, {205, 300}, {x, -40});
    SceneBuilding::addImage(boite, "ui/white", rgb(247, 229, 200));
    SceneBuilding::addLabel(rect(boite, "Icone", {80, 64}, {0, 110}), icone, 52, Color::white(), false, "");
    const Color brun = rgb(70, 40, 20);
    if (deuxLignes) {
        o.t1 = libelle(boite, "Texte1", {190, 50}, {0, 50}, 10, 18, brun, true);
        o.t2 = libelle(boite, "Texte2", {190, 40}, {0, 5}, 10, 20, rgb(40, 130, 40), true);
    } else {
        o.t1 = libelle(boite, "Texte1", {190, 90}, {0, 28}, 10, 18, brun, true);
    }
    GameObject* cadre = rect(boite, "SavoirPlus", {180, 30}, {0, -42});
    o.lien = libelle(cadre, "Texte", {180, 30}, {0, 0}, 10, 17, rgb(30, 90, 200), false);
    o.lien->setRaycastTarget(true);
    // The link reader sits on the label the finger hits: it reads that label's links.
    o.lienObj = &o.lien->gameObject();
    o.lienObj->addComponent<TexteLinks>();
    o.boutonObj = SceneBuilding::dialogButton(boite, "Bouton", {170, 64}, {0, -105}, true, &o.bouton);
    // Used without a null check: this relies on dialogButton putting a BoutonBase on the object it
    // returns.
    boutonDe(o.boutonObj)->color = couleur;
    o.boutonObj->SetActive(true);
    return o;
}

}  // namespace

void PopUp_Video::Build(GameObject& root) {
    constexpr float kLargeur = 470, kHauteur = 480;
    RectTransform::of(root).setSizeDelta({kLargeur, kHauteur});
    root.addComponent<platform::ui::CanvasGroup>();
    SceneBuilding::addImage(stretched(&root, "Fond"), "panel/popup");
    // Centred at 480 / 2 - 16 = 224. Being 76 high, the header reaches 262 and stands 22 above the
    // panel's top edge at 240.
    GameObject* entete = rect(&root, "GroupeTitre", {390, 76}, {0, kHauteur / 2 - 16});
    SceneBuilding::addImage(entete, "panel/header");
    GameObject* titreObj = stretched(entete, "Titre");
    SceneBuilding::inset(titreObj, 30, 10);
    auto* tTitre = SceneBuilding::fitSizes(SceneBuilding::addLabel(titreObj, "", 32, Color::white(), false), 16, 32, false);
    auto* tTexte = libelle(&root, "Texte", {430, 44}, {0, 152}, 11, 20, rgb(70, 40, 20), true);

    // Boxes 205 wide centred at -110 and 110 leave 15 between them and 22.5 to each side of the
    // 470 wide panel.
    const Offre video = offre(&root, "OffreVideo", -110, "<sprite=0>", BoutonColors::VERT, true);
    const Offre boutique = offre(&root, "OffreBoutique", 110, "<sprite=5>", BoutonColors::BLEU, false);

    auto* p = root.addComponent<PopUp_Video>();
    p->titre = tTitre;
    p->texte = tTexte;
    p->texte_video_1 = video.t1;
    p->texte_video_2 = video.t2;
    p->texte_video_savoirplus = video.lien;
    p->link_video_savoirplus = video.lienObj;
    p->btn_video = video.boutonObj;
    p->txtVideo = video.bouton;
    // The shop offer was built with one text, so its t2 is null and has no field here.
    p->texte_boutique = boutique.t1;
    p->texte_boutique_savoirplus = boutique.lien;
    p->link_boutique_savoirplus = boutique.lienObj;
    p->btn_boutique = boutique.boutonObj;
    p->txtBoutique = boutique.bouton;
}

void PopUp_Video::Register() {
    PopUpTemplates::Register<DataPopUp_Video>(KindOfPopup::Video, TEMPLATE, [](GameObject& r) { Build(r); });
}

std::string PopUp_Video::AvecGems(int id) {
    // The two lists pair up by position. With GemParVideo at 2, "Win {gem} gems" is shown as "Win
    // 2 gems".
    return Texte::Replace(texteDe(id), {"{gem}"}, {std::to_string(ModelPartieMatch3::GemParVideo)});
}

void PopUp_Video::InitialisationAffichage(std::shared_ptr<DataPopUp> request) {
    // savoirPlus leaves this set when it opens an explanation; without the reset the pop-up would
    // come back ignoring its buttons and links.
    linkClicked = false;
    targetScale = 1.3f;
    params_popup = std::dynamic_pointer_cast<DataPopUp_Video>(request);
    // A default request stands in for a null one or one of another type, so params_popup is set
    // and is the object the base works on.
    if (!params_popup) {
        params_popup = std::make_shared<DataPopUp_Video>();
        request = params_popup;
    }
    AbsPopUp2::InitialisationAffichage(std::move(request));
}

void PopUp_Video::UpdateView() {
    if (titre) titre->setText(texteDe(ModelTexte::VIDEO_TITRE));
    if (texte) texte->setText(texteDe(ModelTexte::VIDEO_TEXTE));
    if (texte_video_1) texte_video_1->setText(AvecGems(ModelTexte::VIDEO_TEXTE_1));
    if (texte_video_2) texte_video_2->setText(AvecGems(ModelTexte::VIDEO_TEXTE_2));
    if (txtVideo) txtVideo->setText(texteDe(ModelTexte::VIDEO_BOUTON_VIDEO));
    if (texte_boutique) texte_boutique->setText(texteDe(ModelTexte::VIDEO_TEXTE_BOUTIQUE));
    if (txtBoutique) txtBoutique->setText(texteDe(ModelTexte::VIDEO_BOUTON_BOUTIQUE));
    const std::string plus = texteDe(ModelTexte::VIDEO_SAVOIR_PLUS);
    // Each label gets its own listener below, so ShowMoreVideo and ShowMoreBoutique can ignore the
    // link's id and text.
    if (texte_video_savoirplus) texte_video_savoirplus->setText("<link=video><u>" + plus + "</u></link>");
    if (texte_boutique_savoirplus) texte_boutique_savoirplus->setText("<link=boutique><u>" + plus + "</u></link>");
    // Old listeners go before new ones are added: after two updates in a row a tap still runs its
    // action once.
    oublier();
    if (auto* b = boutonDe(btn_video.get())) b->AddClickListener(Callback::bind<&PopUp_Video::LancerVideo>(this));
    if (auto* b = boutonDe(btn_boutique.get()))
        b->AddClickListener(Callback::bind<&PopUp_Video::OuvrirBoutique>(this));
    if (auto* l = link_video_savoirplus ? link_video_savoirplus->getComponent<TexteLinks>() : nullptr)
        l->AddOnLinkClicked(TexteLinks::OnLinkClicked::bind<&PopUp_Video::ShowMoreVideo>(this));
    if (auto* l = link_boutique_savoirplus ? link_boutique_savoirplus->getComponent<TexteLinks>() : nullptr)
        l->AddOnLinkClicked(TexteLinks::OnLinkClicked::bind<&PopUp_Video::ShowMoreBoutique>(this));
}

// The chosen action becomes the close step: it runs once the pop-up has gone.
void PopUp_Video::choisir(const Callback& action) {
    if (!PopupReady() || linkClicked || !params_popup) return;
    auto p = params_popup;
    // The lambda holds the request itself, not this pop-up's pointer to it, so it can still write
    // onClose if params_popup has been reset. reponse_ shares that ownership until DisposePopup
    // empties it.
    reponse_ = Callback::lambda([p, action] { p->onClose = action; });
    // The flag is set and the pop-up hidden only when the answer is accepted; a refused one leaves
    // both offers open to another tap.
    if (Repondre(reponse_, false)) {
        linkClicked = true;
        Hide();
    }
}

void PopUp_Video::LancerVideo() {
    if (params_popup) choisir(params_popup->action_video);
}

void PopUp_Video::OuvrirBoutique() {
    if (params_popup) choisir(params_popup->action_boutique);
}

void PopUp_Video::savoirPlus(int texteId) {
    // Reading an explanation is not an answer: Repondre is not called and onClose is left alone,
    // so the player can still choose an offer afterwards. The state is therefore tested here
    // directly.
    if (linkClicked || !isShow || bDisapearing || bDisapeared) return;
    // Set before the explanation is asked for, so a quick tap on the other link cannot open a
    // second one.
    linkClicked = true;
    // Forced on top, this pop-up put back first in the queue: it shows again
    // once the explanation is closed.
    ViewManager::AffichePopupSTD_NO_BTN(std::nullopt, texteDe(texteId), true, {}, true,
                                        SFXManager::SonsSFX::PopupSTD);
}

void PopUp_Video::ShowMoreVideo(const std::string&, const std::string&) {
    savoirPlus(ModelTexte::VIDEO_EXPLICATION_VIDEO);
}

void PopUp_Video::ShowMoreBoutique(const std::string&, const std::string&) {
    savoirPlus(ModelTexte::VIDEO_EXPLICATION_BOUTIQUE);
}

// Every lookup accepts an absent object or component, so this can run before the first wiring and
// again after a dispose.
void PopUp_Video::oublier() {
    if (auto* b = boutonDe(btn_video.get())) b->RemoveClickListeners();
    if (auto* b = boutonDe(btn_boutique.get())) b->RemoveClickListeners();
    if (auto* l = link_video_savoirplus ? link_video_savoirplus->getComponent<TexteLinks>() : nullptr)
        l->RemoveAllOnLinkClicked();
    if (auto* l = link_boutique_savoirplus ? link_boutique_savoirplus->getComponent<TexteLinks>() : nullptr)
        l->RemoveAllOnLinkClicked();
}

void PopUp_Video::DisposePopup() {
    linkClicked = false;
    params_popup.reset();
    // Drops the lambda's hold on the request, which resetting params_popup alone would not
    // release.
    reponse_ = {};
    oublier();
    AbsPopUp2::DisposePopup();
}

// Covers an object destroyed without DisposePopup: the buttons and links must not keep callbacks
// bound to a component that no longer exists.
void PopUp_Video::OnDestroy() {
    params_popup.reset();
    oublier();
}
