/*
 * Shows a title and a message with the VIE icon, and holds its request until the pop-up ends. Both
 * ways out, OnClose and DisposePopup, drop that request before handing over to the base, but only
 * OnClose can be put off by the guard.
 */
#include "home/PopUpBonneNouvelle.h"

#include "home/LevelPopUps.h"
#include "platform/PlaceholderArt.h"
#include "platform/ui/RichTextLabel.h"
#include "ui/BoutonIcones.h"
#include "ui/SceneBuilding.h"

using platform::GameObject;

void PopUpBonneNouvelle::InitialisationAffichage(std::shared_ptr<DataPopUp> request) {
    param_BonneNouvelle = std::dynamic_pointer_cast<DataPopUpBonneNouvelle>(request);
    // The cast gives null for a null request as well as for one of another type; the default then
    // serves both the member and the base.
    if (!param_BonneNouvelle) {
        param_BonneNouvelle = std::make_shared<DataPopUpBonneNouvelle>();
        request = param_BonneNouvelle;
    }
    PopUpNiveau::InitialisationAffichage(std::move(request));
}

void PopUpBonneNouvelle::UpdateView() {
    if (auto* p = param_BonneNouvelle.get()) {
        if (auto* t = titre.get()) t->setText(p->titre);
        if (auto* t = texte.get()) t->setText(p->texte);
    }
    PopUpNiveau::UpdateView();
}

void PopUpBonneNouvelle::OnClose() {
    // A refused close returns before the reset, so the request lasts until the close is carried
    // out.
    if (!GuardPassed()) {
        FermerQuandPermis();
        return;
    }
    param_BonneNouvelle.reset();
    PopUpNiveau::OnClose();
}

void PopUpBonneNouvelle::DisposePopup() {
    // Closed by force too: the lives flow sees its request let go.
    param_BonneNouvelle.reset();
    PopUpNiveau::DisposePopup();
}

void PopUpBonneNouvelle::Build(GameObject& root) {
    constexpr platform::ui::Vec2 kTaille{560, 420};
    auto* p = root.addComponent<PopUpBonneNouvelle>();
    LevelPopUps::Panneau(root, kTaille, *p);
    GameObject* coeur = SceneBuilding::rect(&root, "Coeur", {130, 130}, {0, 55});
    SceneBuilding::addImage(coeur, platform::ArtCatalog::iconSprite(BoutonIcones::VIE))->setRaycastTarget(false);
    p->texte = LevelPopUps::Bulle(&root, "Texte", {480, 110}, {0, -105});
    LevelPopUps::BoutonFermer(root, kTaille, *p);
}
