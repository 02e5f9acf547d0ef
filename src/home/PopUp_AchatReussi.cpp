/*
 * Shows the fixed purchase-success message: the text is set once when the template is built, and
 * an opening only hands its request on to the base.
 */
#include "home/PopUp_AchatReussi.h"

#include "home/LevelPopUps.h"
#include "home/PopUpAchatReussit.h"
#include "platform/ui/RichTextLabel.h"
#include "ui/SceneBuilding.h"

using platform::GameObject;

void PopUp_AchatReussi::InitialisationAffichage(std::shared_ptr<DataPopUp> request) {
    param_AchatReussi = std::dynamic_pointer_cast<DataPopUp_AchatReussi>(request);
    // A null request, or one of another type, is replaced by a default one, and the base gets that
    // same object, so both keep working on one request.
    if (!param_AchatReussi) {
        param_AchatReussi = std::make_shared<DataPopUp_AchatReussi>();
        request = param_AchatReussi;
    }
    PopUpNiveau::InitialisationAffichage(std::move(request));
}

void PopUp_AchatReussi::Build(GameObject& root) {
    constexpr platform::ui::Vec2 kTaille{520, 320};
    auto* p = root.addComponent<PopUp_AchatReussi>();
    LevelPopUps::Panneau(root, kTaille, *p);
    // The message line comes from the plain purchase-success message.
    GameObject* ligne = SceneBuilding::rect(&root, "AchatReussit", {440, 90}, {0, -20});
    auto* message = LevelPopUps::Texte(ligne, "Texte", {440, 90}, {}, 40, LevelPopUps::Brun(), false);
    message->setText(PopUpAchatReussit::TEXTE);
    p->texte = message;
    LevelPopUps::BoutonFermer(root, kTaille, *p);
}
