/*
 * Draws the pieces shared by the level's pop-ups and registers eight pop-up kinds with
 * PopUpTemplates. Register ties a kind and its data type to a template name and a Build function.
 * Panneau and BoutonFermer work on the pop-up's root and store what they create in the
 * PopUpStandard, while Bulle, Texte and Bouton hang a piece under a parent and hand it back. The
 * helpers keep no state of their own.
 */
#include "home/LevelPopUps.h"

#include "app/PopUpStandard.h"
#include "app/PopUpTemplates.h"
#include "home/PopUpAchatVie.h"
#include "home/PopUpAide3.h"
#include "home/PopUpBonneNouvelle.h"
#include "home/PopUpCollecteInactive.h"
#include "home/PopUpCoupsEpuises.h"
#include "home/PopUp_AchatReussi.h"
#include "home/PopUp_Reactiver.h"
#include "home/PopUp_Tirelire.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "ui/BoutonBase.h"
#include "ui/SceneBuilding.h"

using platform::GameObject;
using platform::ui::Color;
using platform::ui::RectTransform;
using platform::ui::RichTextLabel;
using platform::ui::Vec2;
using SceneBuilding::rect;
using SceneBuilding::rgb;
using SceneBuilding::stretched;

namespace LevelPopUps {

// Panneau and BoutonFermer both place things from taille, so they need the same value. A 700 by
// 500 panel gets a title band 580 wide at y 230.
void Panneau(GameObject& root, Vec2 taille, PopUps::PopUpStandard& p) {
    RectTransform::of(root).setSizeDelta(taille);
    // A root that already has a CanvasGroup keeps it.
    root.getOrAddComponent<platform::ui::CanvasGroup>();
    SceneBuilding::addImage(stretched(&root, "Fond"), "panel/popup");
    GameObject* groupe = rect(&root, "GroupeTitre", {taille.x - 120, 90}, {0, taille.y / 2 - 20});
    SceneBuilding::addImage(groupe, "panel/header");
    GameObject* titreObj = stretched(groupe, "Titre");
    SceneBuilding::inset(titreObj, 30, 10);
    // The title starts empty and is fitted between sizes 20 and 40, so a long one can shrink.
    p.titre = SceneBuilding::fitSizes(SceneBuilding::addLabel(titreObj, "", 40, Color::white(), false), 20, 40, false);
    p.groupeTitre = groupe;
}

// For a 700 by 500 panel the button sits at 320, 230, level with the title band.
void BoutonFermer(GameObject& root, Vec2 taille, PopUps::PopUpStandard& p) {
    GameObject* fermer = rect(&root, "BoutonClose", {76, 76}, {taille.x / 2 - 30, taille.y / 2 - 20});
    auto* skin = SceneBuilding::addImage(stretched(fermer, "Image"), "ui/white", rgb(220, 60, 50));
    // The X ignores raycasts, so a tap on it goes to the skin, which the button uses as its target
    // graphic.
    SceneBuilding::addLabel(stretched(fermer, "Text"), "X", 40, Color::white(), false, "BubCyrilic_Butons")
        ->setRaycastTarget(false);
    fermer->addComponent<platform::ui::Button>()->setTargetGraphic(skin);
    p.boutonClose = fermer;
}

// The returned label is empty for the caller to fill; its text is inset by 20 and 8 and fitted
// between sizes 14 and 28.
RichTextLabel* Bulle(GameObject* parent, const std::string& name, Vec2 taille, Vec2 pos) {
    GameObject* bulle = rect(parent, name, taille, pos);
    SceneBuilding::addImage(bulle, "ui/white", rgb(247, 229, 200));
    GameObject* t = stretched(bulle, "Texte");
    SceneBuilding::inset(t, 20, 8);
    auto* l = SceneBuilding::fitSizes(SceneBuilding::addLabel(t, "", 28, rgb(70, 40, 20), true, ""), 14, 28, true);
    l->setRaycastTarget(false);
    return l;
}

Color Brun() { return rgb(90, 50, 25); }

RichTextLabel* Texte(GameObject* parent, const std::string& name, Vec2 taille, Vec2 pos, float size, Color couleur,
                     bool wrap, const std::string& material) {
    auto* l = SceneBuilding::addLabel(rect(parent, name, taille, pos), "", size, couleur, wrap, material);
    l->setRaycastTarget(false);
    return l;
}

GameObject* Bouton(GameObject* parent, const std::string& name, Vec2 taille, Vec2 pos, int couleur, int icone,
                   RichTextLabel** label) {
    GameObject* o = SceneBuilding::dialogButton(parent, name, taille, pos, false, label);
    // Colour and icon apply only when the object from dialogButton carries a BoutonBase. A
    // negative icone skips SetIcone, while 0 is a real icon index.
    if (auto* b = o->getComponent<BoutonBase>()) {
        b->color = couleur;
        if (icone >= 0) b->SetIcone(icone);
    }
    return o;
}

// Build is passed as a pointer, not called here.
void Register() {
    PopUpTemplates::Register<DataPopUp_CoupsEpuises>(KindOfPopup::Plus_De_Coups, PopUpCoupsEpuises::TEMPLATE,
                                                     &PopUpCoupsEpuises::Build);
    PopUpTemplates::Register<DataPopUp_AchatVie>(KindOfPopup::PopUpAchatVie, PopUpAchatVie::TEMPLATE,
                                                 &PopUpAchatVie::Build);
    PopUpTemplates::Register<DataPopUpReactive>(KindOfPopup::Activer_Objectif_From_Play, PopUp_Reactiver::TEMPLATE,
                                                &PopUp_Reactiver::Build);
    PopUpTemplates::Register<DataPopUpCollecteInactive>(KindOfPopup::CollecteInactive, PopUpCollecteInactive::TEMPLATE,
                                                        &PopUpCollecteInactive::Build);
    PopUpTemplates::Register<DataPopUp_Tirelire>(KindOfPopup::TirelireGagnee, PopUp_Tirelire::TEMPLATE,
                                                 &PopUp_Tirelire::Build);
    PopUpTemplates::Register<DataPopUpBonneNouvelle>(KindOfPopup::Vies_Recues, PopUpBonneNouvelle::TEMPLATE,
                                                     &PopUpBonneNouvelle::Build);
    PopUpTemplates::Register<DataPopUp_Aide3>(KindOfPopup::Aide3, PopUpAide3::TEMPLATE, &PopUpAide3::Build);
    PopUpTemplates::Register<DataPopUp_AchatReussi>(KindOfPopup::AchatReussit, PopUp_AchatReussi::TEMPLATE,
                                                    &PopUp_AchatReussi::Build);
}

}  // namespace LevelPopUps
