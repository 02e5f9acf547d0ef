/*
 * Asks a yes/no question using the fields and answer handling inherited from PopUp_Reactiver, but
 * with a request of its own. Both answers go through Repondre; a no also raises a flag that
 * PopUpCoupsEpuises reads when it next draws its bonus pieces.
 */
#include "home/PopUpCollecteInactive.h"

#include <utility>

#include "home/LevelPopUps.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/view/ShowGems.h"
#include "platform/ui/RichTextLabel.h"
#include "ui/BoutonColors.h"
#include "ui/BoutonIcones.h"

using platform::Callback;
using platform::GameObject;

void PopUpCollecteInactive::InitialisationAffichage(std::shared_ptr<DataPopUp> request) {
    param_CollecteInactive = std::dynamic_pointer_cast<DataPopUpCollecteInactive>(request);
    if (!param_CollecteInactive) {
        param_CollecteInactive = std::make_shared<DataPopUpCollecteInactive>();
        request = param_CollecteInactive;
    }
    // The reactivation's own record stays empty: these buttons answer from this one.
    param_Recolter.reset();
    ShowGems::HideMyGems();
    // Names PopUpNiveau directly, so an override in PopUp_Reactiver is passed over and the record
    // cleared above is not filled by it.
    PopUpNiveau::InitialisationAffichage(std::move(request));
}

void PopUpCollecteInactive::UpdateView() {
    if (auto* p = param_CollecteInactive.get()) Montrer(p->titre, p->texte, p->texte2, p->txtno, p->txtoui);
}

void PopUpCollecteInactive::ActionOui() {
    // The local copy keeps the request alive through Repondre even if the member is reset
    // meanwhile.
    auto p = param_CollecteInactive;
    if (!p || !PopupReady()) return;
    Repondre(p->ActionOui, true);
}

void PopUpCollecteInactive::ActionNon() {
    auto p = param_CollecteInactive;
    if (!p || !PopupReady() || Repondu()) return;
    Callback non = Callback::lambda(this, [p] {
        // The offer's bonus pieces are chosen again for the next level.
        ControllerM3::ReinitPiecesSpeciales = true;
        // Moved out before it runs, so a second call would find it empty.
        if (Callback a = std::exchange(p->ActionNon, {})) a();
    });
    Repondre(non, true);
}

void PopUpCollecteInactive::Build(GameObject& root) {
    constexpr platform::ui::Vec2 kTaille{600, 480};
    auto* p = root.addComponent<PopUpCollecteInactive>();
    LevelPopUps::Panneau(root, kTaille, *p);
    p->Attention = LevelPopUps::Bulle(&root, "Attention", {520, 110}, {0, 95});
    p->preferCollect = LevelPopUps::Texte(&root, "preferCollect", {520, 60}, {0, -20}, 32, LevelPopUps::Brun());
    // Build adds these two answers and, unlike PopUpCoupsEpuises, no BoutonFermer; UpdateView
    // passes their captions to Montrer.
    p->BoutonNon = LevelPopUps::Bouton(&root, "BoutonNon", {220, 86}, {-130, -150}, BoutonColors::ROUGE,
                                       BoutonIcones::NONE, nullptr);
    p->BoutonOui = LevelPopUps::Bouton(&root, "BoutonOui", {220, 86}, {130, -150}, BoutonColors::VERT,
                                       BoutonIcones::NONE, nullptr);
}
