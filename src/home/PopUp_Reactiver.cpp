/*
 * Asks whether to switch the harvest back on, with the player's gems displayed meanwhile.
 * UpdateView fills the texts and buttons through Montrer and gives the gem display a callback to
 * the shop, after which the question may be asked again. Both answers hide the gems and then go
 * through Repondre, which carries the action to run. DisposePopup2 hides the gems too, for a
 * closing without an answer.
 */
#include "home/PopUp_Reactiver.h"

#include "app/ViewManager.h"
#include "home/LevelPopUps.h"
#include "match3/model/ModelChampisM3.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/view/ShowGems.h"
#include "platform/ui/RichTextLabel.h"
#include "ui/BoutonBase.h"
#include "ui/BoutonColors.h"
#include "ui/BoutonIcones.h"

using platform::Callback;
using platform::GameObject;

namespace {
// After the shop the question comes back while the harvest is still off.
void apresBoutique() {
    // Both conditions count: if the harvest was switched on in the meantime, or the match-3
    // controller is no longer active, the question is not asked again.
    if (!ModelChampisM3::actif && ControllerM3::_isActive) ControllerM3::AppelPopUpReactiveCollecte();
}
void boutiqueDepuisGems() { ViewManager::AfficherBoutique(Callback::bindStatic<&apresBoutique>(), false); }
}  // namespace

void PopUp_Reactiver::InitialisationAffichage(std::shared_ptr<DataPopUp> request) {
    param_Recolter = std::dynamic_pointer_cast<DataPopUpReactive>(request);
    if (!param_Recolter) {
        param_Recolter = std::make_shared<DataPopUpReactive>();
        request = param_Recolter;
    }
    PopUpNiveau::InitialisationAffichage(std::move(request));
}

void PopUp_Reactiver::Montrer(const std::string& t, const std::string& texte, const std::string& texte2,
                              const std::string& txtno, const std::string& txtoui) {
    // Texts and buttons are tested one by one, so a template that lacks some of them still gets
    // the others filled.
    if (auto* l = titre.get()) l->setText(t);
    if (auto* l = Attention.get()) l->setText(texte);
    if (auto* l = preferCollect.get()) l->setText(texte2);
    if (auto* b = BoutonNon ? BoutonNon->getComponent<BoutonBase>() : nullptr) {
        b->SetText(txtno);
        b->AddClickListener(Callback::bind<&PopUp_Reactiver::ActionNon>(this));
    }
    if (auto* b = BoutonOui ? BoutonOui->getComponent<BoutonBase>() : nullptr) {
        b->SetText(txtoui);
        b->AddClickListener(Callback::bind<&PopUp_Reactiver::ActionOui>(this));
    }
}

void PopUp_Reactiver::UpdateView() {
    // The close button stays as the template has it: no standard update.
    if (auto* p = param_Recolter.get()) {
        Montrer(p->titre, p->texte, p->texte2, p->txtno, p->txtoui);
        ShowGems::ShowMyGems(Callback::bindStatic<&boutiqueDepuisGems>(), true);
    }
}

void PopUp_Reactiver::DisposePopup2(bool fromForceClose, bool clear) {
    // After an answer this repeats a hide already done; without one it is what takes the gem
    // display off the screen.
    ShowGems::HideMyGems();
    PopUpNiveau::DisposePopup2(fromForceClose, clear);
}

void PopUp_Reactiver::ActionOui() {
    // This copy keeps the request and its ActionOui alive during Repondre, even if the member is
    // replaced meanwhile. A tap before the pop-up is ready leaves everything as it was, gems
    // included.
    auto p = param_Recolter;
    if (!p || !PopupReady()) return;
    ShowGems::HideMyGems();
    Repondre(p->ActionOui, true);
}

void PopUp_Reactiver::ActionNon() {
    if (!param_Recolter || !PopupReady()) return;
    ShowGems::HideMyGems();
    // The request's ActionNon is not run: no only declines.
    Callback rien;
    Repondre(rien, true);
}

void PopUp_Reactiver::Build(GameObject& root) {
    constexpr platform::ui::Vec2 kTaille{600, 480};
    auto* p = root.addComponent<PopUp_Reactiver>();
    LevelPopUps::Panneau(root, kTaille, *p);
    p->Attention = LevelPopUps::Bulle(&root, "Attention", {520, 110}, {0, 95});
    p->preferCollect = LevelPopUps::Texte(&root, "preferCollect", {520, 60}, {0, -20}, 32, LevelPopUps::Brun());
    // The buttons are 220 wide and centred at -130 and 130, so they span -240 to -20 and 20 to
    // 240, with a gap of 40 between them.
    p->BoutonNon = LevelPopUps::Bouton(&root, "BoutonNon", {220, 86}, {-130, -150}, BoutonColors::ROUGE,
                                       BoutonIcones::NONE, nullptr);
    p->BoutonOui = LevelPopUps::Bouton(&root, "BoutonOui", {220, 86}, {130, -150}, BoutonColors::VERT,
                                       BoutonIcones::GEM, nullptr);
}
