/*
 * Runs the prompt shown to a player short of lives, which ends in one of three ways: the free
 * button, the gem button or the countdown to the next life. Each way hands a callback to Repondre.
 * The request object carries the texts and the actions, and HaveToDeplierMenu remembers whether
 * closing must unfold the life menu. A countdown that ends before the prompt is on screen is
 * parked in vieEnAttente_ and taken up again by _appeared.
 */
#include "home/PopUpAchatVie.h"

#include <string>
#include <utility>

#include "home/LevelPopUps.h"
#include "app/ViewManager.h"
#include "match3/view/ShowGems.h"
#include "match3/model/ModelViesM3.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/view/MenuDefilantVertical.h"
#include "net/ModelTexte.h"
#include "platform/ui/RichTextLabel.h"
#include "ui/BoutonBase.h"
#include "ui/BoutonColors.h"
#include "ui/BoutonIcones.h"
#include "ui/SceneBuilding.h"
#include "ui/Timer.h"
#include "ui/UiKitServices.h"

using platform::Callback;
using platform::GameObject;

namespace {
std::string texteId(int id) { return ModelTexte::GetTexte(id).value_or(""); }

void unCoeur() { ControllerM3::InstanciationPlusXCoeurs(1); }

// The gem panel's tap: the shop, then the prompt again once the shop has closed.
void boutiqueDepuisGems() {
    ViewManager::AfficherBoutique(Callback::bindStatic<&ControllerM3::showNoMoreLifeApres>(), false);
}

void deplierSiReplie() {
    // Unfolds only a folded menu, so both the free answer and OnClose may call it.
    if (!MenuDefilantVertical::bDeplie) ControllerM3::DeplierMenuAchatVieNonConcluant();
}
}  // namespace

void PopUpAchatVie::InitialisationAffichage(std::shared_ptr<DataPopUp> request) {
    // A null request or one of another type gives a default one. It is also put back into request,
    // so the base class and this one work on the same object.
    param_AchatVie = std::dynamic_pointer_cast<DataPopUp_AchatVie>(request);
    if (!param_AchatVie) {
        param_AchatVie = std::make_shared<DataPopUp_AchatVie>();
        request = param_AchatVie;
    }
    // Both flags are cleared for each request, so an earlier showing of the same prompt cannot
    // unfold the menu or give a life in this one.
    HaveToDeplierMenu = false;
    vieEnAttente_ = false;
    // Set before the base class starts the display, so the handler is in place by the time
    // UpdateView gives the timer its end.
    if (auto* t = Time.get()) t->OnTimerComplete = Callback::bind<&PopUpAchatVie::AttendreComplete>(this);
    PopUpNiveau::InitialisationAffichage(std::move(request));
}

void PopUpAchatVie::UpdateView() {
    auto* p = param_AchatVie.get();
    if (!p) return;
    if (auto* t = Recharger.get()) t->setText(texteId(1435));
    if (auto* t = Acheter.get()) t->setText(texteId(1436));
    if (auto* t = Attendre.get()) t->setText(texteId(1437));
    if (auto* t = Choisissez.get()) t->setText(p->texte);
    if (auto* t = titre.get()) t->setText(p->titre);
    if (auto* t = Gratuit.get()) t->setText(p->free);
    if (auto* t = CoupGems.get()) t->setText(std::to_string(p->PrixGem));
    if (auto* t = Time.get()) {
        t->gameObject().SetActive(true);
        t->SetTimeEnd(ModelViesM3::prochain);
    }
    // The countdown calls back once per end time: a prompt opened again on a
    // next life already due ends all the same.
    if (ModelViesM3::prochain > 0 && UiKitServices::Get().GetTempsRestantTo(ModelViesM3::prochain) <= 0)
        AttendreComplete();
    // The button objects are optional, and so is their BoutonBase: a missing one simply gets no
    // listener.
    if (auto* b = MyButtonFB ? MyButtonFB->getComponent<BoutonBase>() : nullptr)
        b->AddClickListener(Callback::bind<&PopUpAchatVie::ActionBoutonFB>(this));
    if (auto* b = MyButtonGems ? MyButtonGems->getComponent<BoutonBase>() : nullptr)
        b->AddClickListener(Callback::bind<&PopUpAchatVie::ActionBoutonGems>(this));
    // With no life left, closing without choosing must bring the life menu back. The two button
    // answers withdraw this, as they deal with the menu themselves.
    if (ModelViesM3::_dispo == 0) HaveToDeplierMenu = true;
    ShowGems::ShowMyGems(Callback::bindStatic<&boutiqueDepuisGems>(), true);
    PopUpNiveau::UpdateView();
}

void PopUpAchatVie::ActionBoutonFB() {
    auto p = param_AchatVie;
    if (!p) return;
    PopUpAchatVie* self = this;
    // The lambda shares ownership of the request, so the action is still there when the answer
    // runs. The action is taken out before being called: a second run finds it empty and does
    // nothing.
    Callback demande = Callback::lambda(this, [p, self] {
        self->HaveToDeplierMenu = false;
        deplierSiReplie();
        if (Callback a = std::exchange(p->FreeAction, {})) a();
    });
    Repondre(demande, true);
}

void PopUpAchatVie::ActionBoutonGems() {
    auto p = param_AchatVie;
    if (!p) return;
    PopUpAchatVie* self = this;
    Callback achat = Callback::lambda(this, [p, self] {
        // The gem answer clears the flag without unfolding anything, unlike the free answer, so
        // the menu stays as it is while the purchase action runs.
        self->HaveToDeplierMenu = false;
        if (Callback a = std::exchange(p->PayByGem, {})) a();
    });
    Repondre(achat, true);
}

void PopUpAchatVie::AttendreComplete() {
    // A countdown already at zero when the prompt opens still ends it: the
    // answer waits until the prompt is on screen, the close until the guard allows.
    if (!isShow) {
        // Only a flag is kept, so several calls before the prompt appears still give one answer.
        vieEnAttente_ = true;
        return;
    }
    // HaveToDeplierMenu is not touched on this path: if the prompt opened with no life, OnClose
    // still unfolds the menu.
    Callback vie = Callback::bindStatic<&unCoeur>();
    Repondre(vie, true);
}

void PopUpAchatVie::_appeared() {
    PopUpNiveau::_appeared();
    if (vieEnAttente_) {
        // Cleared before the call, so the parked answer is used once.
        vieEnAttente_ = false;
        AttendreComplete();
    }
}

void PopUpAchatVie::OnClose() {
    if (!GuardPassed()) {
        // Nothing has been undone yet at this point: the gem panel and the menu flag must stay
        // intact, because the close is asked for again later.
        FermerQuandPermis();
        return;
    }
    ShowGems::HideMyGems();
    if (HaveToDeplierMenu) {
        // Lowered before unfolding, so another OnClose does not repeat it.
        HaveToDeplierMenu = false;
        deplierSiReplie();
    }
    PopUpNiveau::OnClose();
}

void PopUpAchatVie::Build(GameObject& root) {
    // The two choices stand side by side: elements 260 wide at x -140 and 140 leave a gap of 20,
    // so widening them means moving them too.
    constexpr platform::ui::Vec2 kTaille{620, 600};
    const auto creme = LevelPopUps::Brun();
    auto* p = root.addComponent<PopUpAchatVie>();
    LevelPopUps::Panneau(root, kTaille, *p);
    p->Choisissez = LevelPopUps::Bulle(&root, "Choisissez", {540, 90}, {0, 170});
    p->Recharger = LevelPopUps::Texte(&root, "Recharger", {260, 44}, {-140, 85}, 30, creme, false);
    p->Acheter = LevelPopUps::Texte(&root, "Acheter", {260, 44}, {140, 85}, 30, creme, false);
    // Bouton hands back the label it makes through these plain pointers, which are then stored in
    // the component's references for UpdateView to fill.
    platform::ui::RichTextLabel* gratuit = nullptr;
    platform::ui::RichTextLabel* prix = nullptr;
    p->MyButtonFB = LevelPopUps::Bouton(&root, "BoutonFB", {260, 90}, {-140, 15}, BoutonColors::BLEU,
                                        BoutonIcones::FACEBOOK, &gratuit);
    p->MyButtonGems = LevelPopUps::Bouton(&root, "BoutonGems", {260, 90}, {140, 15}, BoutonColors::VERT,
                                          BoutonIcones::GEM, &prix);
    p->Gratuit = gratuit;
    p->CoupGems = prix;
    p->Attendre = LevelPopUps::Texte(&root, "Attendre", {500, 44}, {0, -100}, 30, creme, false);
    GameObject* temps = SceneBuilding::rect(&root, "Time", {300, 70}, {0, -170});
    SceneBuilding::addImage(temps, "ui/white", SceneBuilding::rgb(247, 229, 200));
    auto* tl = LevelPopUps::Texte(temps, "Texte", {280, 60}, {}, 44, LevelPopUps::Brun(), false);
    auto* timer = temps->addComponent<ElementsCommuns::Timer>();
    // The timer needs its label here, since UpdateView only gives it the end time and never writes
    // the countdown text itself.
    timer->texte = tl;
    timer->textColor = ElementsCommuns::Timer::BLACK;
    p->Time = timer;
    LevelPopUps::BoutonFermer(root, kTaille, *p);
}
