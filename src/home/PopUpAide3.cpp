/*
 * Runs a help pop-up whose row of objects grows and shrinks in a loop while its texts and picture
 * stay still. Montre and Cache keep the loop going by scheduling each other through SetTimeout,
 * and StopTimeout is the switch that ends it. InitialisationAffichage clears that switch and
 * starts the loop; OnClose sets it once the guard lets the close through.
 */
#include "home/PopUpAide3.h"

#include <string>

#include "foundation/SetTimeout.h"
#include "home/LevelPopUps.h"
#include "platform/ArtSprites.h"
#include "platform/PlaceholderArt.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "ui/BoutonIcones.h"
#include "ui/SceneBuilding.h"

using platform::Callback;
using platform::GameObject;
using platform::tween::Ease;
namespace tw = platform::tween;

void PopUpAide3::InitialisationAffichage(std::shared_ptr<DataPopUp> request) {
    // Cleared before Montre is called, which returns at once while the switch is still set from an
    // earlier close.
    StopTimeout = false;
    param_Aide3 = std::dynamic_pointer_cast<DataPopUp_Aide3>(request);
    if (!param_Aide3) {
        param_Aide3 = std::make_shared<DataPopUp_Aide3>();
        request = param_Aide3;
    }
    PopUpNiveau::InitialisationAffichage(std::move(request));
    Montre();
}

void PopUpAide3::UpdateView() {
    if (auto* p = param_Aide3.get()) {
        if (auto* t = titre.get()) t->setText(p->titre);
        if (auto* t = texte.get()) t->setText(p->texte);
        if (auto* t = texte2.get()) t->setText(p->texte2);
        // An empty sprite name keeps the icon that Build put there.
        if (auto* i = AideLevel.get(); i && !p->LevelAideSprite.empty())
            i->setSprite(platform::ArtSprites::get(p->LevelAideSprite));
    }
    PopUpNiveau::UpdateView();
}

void PopUpAide3::Montre() {
    if (StopTimeout) return;
    for (auto& o : MesObjects)
        if (GameObject* g = o.get()) tw::scale(platform::ui::RectTransform::of(*g), 1, 0.25f).setEase(Ease::OutBack);
    // The delay counts from the start of the 0.25 s growth, so with 2.5 s the objects stay at full
    // size for about 2.25 s.
    SetTimeout::Add(Callback::bind<&PopUpAide3::Cache>(this), TempsAffCategorie);
}

void PopUpAide3::Cache() {
    for (auto& o : MesObjects)
        if (GameObject* g = o.get()) tw::scale(platform::ui::RectTransform::of(*g), 0, 0.25f).setEase(Ease::InBack);
    NumEnCour = static_cast<MesAide>((static_cast<int>(NumEnCour) + 1) % 3);
    // 0.3 s outlasts the 0.25 s shrink, so the next growth starts with the objects fully gone.
    if (!StopTimeout) SetTimeout::Add(Callback::bind<&PopUpAide3::Montre>(this), 0.3f);
}

void PopUpAide3::OnClose() {
    if (!GuardPassed()) {
        FermerQuandPermis();
        return;
    }
    StopTimeout = true;
    param_Aide3.reset();
    PopUpNiveau::OnClose();
}

void PopUpAide3::Build(GameObject& root) {
    constexpr platform::ui::Vec2 kTaille{600, 560};
    auto* p = root.addComponent<PopUpAide3>();
    LevelPopUps::Panneau(root, kTaille, *p);
    p->texte = LevelPopUps::Bulle(&root, "Texte", {520, 90}, {0, 170});
    GameObject* image = SceneBuilding::rect(&root, "AideLevel", {220, 160}, {0, 20});
    p->AideLevel = SceneBuilding::addImage(image, platform::ArtCatalog::iconSprite(BoutonIcones::AIDE));
    for (int k = 0; k < 3; ++k) {
        GameObject* o = SceneBuilding::rect(&root, "Objet" + std::to_string(k), {70, 70}, {-120.0f + 120.0f * k, -120});
        SceneBuilding::addImage(o, platform::ArtCatalog::pieceSprite(k + 2, 1))->setRaycastTarget(false);
        // Starts at scale 0 so that the first Montre has something to grow from.
        platform::ui::RectTransform::of(*o).setLocalScale({0, 0, 0});
        p->MesObjects.emplace_back(o);
    }
    p->texte2 = LevelPopUps::Texte(&root, "Texte2", {520, 60}, {0, -205}, 28, LevelPopUps::Brun());
    LevelPopUps::BoutonFermer(root, kTaille, *p);
}
