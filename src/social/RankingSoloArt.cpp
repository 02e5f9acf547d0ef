/*
 * Builds the solo page out of scene objects and hands their components to a RankingSolo. The gauge
 * and the milestone rows are placed from the same kPaliers fractions, which are also copied into
 * the page, so the fill that RankingSolo computes meets the discs. The title, cup counts and
 * badges stay empty and the gauge at zero until UpdateContent fills them.
 */
#include "social/RankingSoloArt.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/PlaceholderArt.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "social/RankingSolo.h"
#include "social/SoloColecteOK.h"
#include "ui/BoutonBase.h"
#include "ui/BoutonColors.h"
#include "ui/BoutonIcones.h"
#include "ui/SceneBuilding.h"

using platform::GameObject;
using platform::ui::Color;
using platform::ui::Image;
using SceneBuilding::addImage;
using SceneBuilding::rect;
using SceneBuilding::rgb;

namespace RankingSoloArt {
namespace {

const Color kBrun = rgb(90, 50, 25);
// The gauge: where it starts and how tall it is, and the fill at each
// milestone with one more for the top.
constexpr float kBasJauge = -300, kHauteurJauge = 550, kXJauge = -230;
// Milestone 0 sits at y = -300 + 550 x 0.12 = -234. The step of 0.2 between milestones makes 110
// units, enough for rows 100 tall.
constexpr float kPaliers[PALIERS + 1] = {0.12f, 0.32f, 0.52f, 0.72f, 0.92f, 1.0f};

}  // namespace

RankingSolo* Build(GameObject& slot) {
    auto* page = slot.addComponent<RankingSolo>();

    GameObject* titreObj = rect(&slot, "Titre", {580, 60}, {0, 320});
    page->titre = SceneBuilding::fitSizes(SceneBuilding::addLabel(titreObj, "", 34, kBrun, false, ""), 18, 34, false);

    GameObject* jauge = rect(&slot, "Jauge", {40, kHauteurJauge}, {kXJauge, kBasJauge + kHauteurJauge / 2});
    // The back has to come before the fill to be drawn beneath it.
    addImage(jauge, "gauge/back")->setRaycastTarget(false);
    GameObject* rempli = SceneBuilding::stretched(jauge, "Remplissage");
    SceneBuilding::inset(rempli, 4, 4);
    Image* fill = addImage(rempli, "gauge/fill");
    // The Filled type, growing from the bottom, lets MajJauge raise the column through the fill
    // amount alone.
    fill->setType(Image::Type::Filled);
    fill->setFillMethod(Image::FillMethod::Vertical);
    fill->setFillOrigin(Image::OriginBottom);
    fill->setFillAmount(0);
    fill->setRaycastTarget(false);
    page->jauge = fill;
    page->paliers_jauge.assign(std::begin(kPaliers), std::end(kPaliers));

    // Each turn adds one entry to each of the page's three widget lists, so index k names the same
    // milestone in all of them.
    for (int k = 0; k < PALIERS; ++k) {
        const float y = kBasJauge + kHauteurJauge * kPaliers[k];
        const std::string n = std::to_string(k);
        GameObject* ligne = rect(&slot, "Palier" + n, {600, 100}, {0, y});
        // Rows are created after the gauge, so the discs draw over it.
        addImage(rect(ligne, "Repere", {56, 56}, {kXJauge, 0}), "ui/disc", rgb(255, 210, 80))->setRaycastTarget(false);
        addImage(rect(ligne, "IconeCoupe", {46, 46}, {-160, 0}), platform::ArtCatalog::iconSprite(BoutonIcones::COUPE))
            ->setRaycastTarget(false);
        GameObject* texteObj = rect(ligne, "Coupes", {140, 56}, {-55, 0});
        auto* texte = SceneBuilding::fitSizes(SceneBuilding::addLabel(texteObj, "", 32, kBrun, false, ""), 16, 32, false);
        texte->setAlignment(platform::TextAlign::Left);
        texte->setRaycastTarget(false);
        page->textes_paliers.emplace_back(texte);

        BoutonBase* b = SceneBuilding::colouredButton(ligne, "Bouton", {200, 84}, {160, 0}, BoutonColors::VERT);
        b->SetClignoteColors({BoutonColors::VERT, BoutonColors::JAUNE});
        page->boutons_paliers.emplace_back(b);

        // The badge takes the button's exact size and place, as UpdatePaliers shows one or the
        // other.
        GameObject* badgeObj = rect(ligne, "Collecte", {200, 84}, {160, 0});
        addImage(badgeObj, "panel/popup", rgb(150, 215, 120))->setRaycastTarget(false);
        GameObject* badgeTexte = SceneBuilding::stretched(badgeObj, "Texte");
        SceneBuilding::inset(badgeTexte, 16, 8);
        auto* l =
            SceneBuilding::fitSizes(SceneBuilding::addLabel(badgeTexte, "", 34, Color::white(), false), 16, 34, false);
        l->setRaycastTarget(false);
        auto* badge = badgeObj->addComponent<SoloColecteOK>();
        badge->texte = l;
        // Hidden until UpdatePaliers finds the milestone collected.
        badgeObj->SetActive(false);
        page->collecte_ok_paliers.emplace_back(badge);
    }
    return page;
}

}  // namespace RankingSoloArt
