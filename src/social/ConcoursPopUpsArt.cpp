/*
 * Builds the waiting mark and a winner's row out of nested objects placed by fixed offsets.
 * Positions are taken from the centre of the parent, so the row first works out its left edge and
 * sets the badge, avatar and name from there, and the jackpot from the right edge. The returned
 * Place only points at components inside the tree, for the caller to fill in later. Every image
 * and label is taken out of raycasting, so none of them catches a tap.
 */
#include "social/ConcoursPopUpsArt.h"

#include <string>

#include "platform/ArtSprites.h"
#include "platform/PlaceholderArt.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "social/SocialPopUpsArt.h"
#include "ui/BoutonIcones.h"
#include "ui/SceneBuilding.h"
#include "ui/Tirelire.h"

using platform::ArtCatalog;
using platform::GameObject;
using platform::ui::RectTransform;
using platform::ui::Vec2;
using SceneBuilding::addImage;
using SceneBuilding::addLabel;
using SceneBuilding::rect;
using SceneBuilding::rgb;

namespace ConcoursPopUpsArt {

GameObject* marqueAttente(GameObject& parent, Vec2 pos) {
    GameObject* o = rect(&parent, "Loading", {90, 30}, pos);
    for (int i = 0; i < 3; ++i) {
        // The three dots sit at x = -28, 0 and 28.
        GameObject* b = rect(o, "Balle" + std::to_string(i + 1), {18, 18}, {static_cast<float>(i - 1) * 28, 0});
        addImage(b, "ui/disc", rgb(245, 175, 60))->setRaycastTarget(false);
    }
    return o;
}

Place place(GameObject& parent, int rang, Vec2 taille, Vec2 pos) {
    static const platform::ui::Color couleurs[] = {rgb(245, 195, 40), rgb(200, 205, 215), rgb(215, 140, 75)};
    GameObject* o = rect(&parent, "Place" + std::to_string(rang), taille, pos);
    addImage(o, "ui/white", rgb(250, 228, 190))->setRaycastTarget(false);
    const float gauche = -taille.x / 2;

    GameObject* badge = rect(o, "Rang", {56, 56}, {gauche + 44, 0});
    // Ranks count from 1, so rank 1 takes the first colour; rank 4 would start the three colours
    // again.
    addImage(badge, "ui/disc", couleurs[(rang - 1) % 3])->setRaycastTarget(false);
    addLabel(SceneBuilding::stretched(badge, "Texte"), std::to_string(rang), 30, platform::ui::Color::white(), false)
        ->setRaycastTarget(false);

    Place p;
    // Children draw in order of creation: the silhouette lies under the avatar, and the loading
    // mark over both.
    GameObject* cadre = rect(o, "Avatar", {80, 80}, {gauche + 130, 0});
    addImage(cadre, "ui/white", rgb(205, 180, 150))->setRaycastTarget(false);
    addImage(rect(cadre, "Silhouette", {64, 64}, {}), ArtCatalog::iconSprite(11), rgb(150, 120, 95))
        ->setRaycastTarget(false);
    // No sprite until the avatar comes: the pictures it takes are its own to destroy.
    p.image = addImage(rect(cadre, "Image", {76, 76}, {}), "ui/white");
    p.image->setSprite(nullptr);
    p.image->setRaycastTarget(false);
    p.loading = marqueAttente(*cadre, {0, 0});

    // The name takes what the badge and avatar on the left (200) and the jackpot on the right
    // (210) leave. In a row 700 wide that is 290, centred at -15: it runs from -160 to 130, clear
    // of the avatar ending at -180 and the jackpot starting at 150.
    const float largeurNom = taille.x - 200 - 210;
    p.nom = SocialPopUpsArt::label(rect(o, "Nom", {largeurNom, 60}, {gauche + 190 + largeurNom / 2, 0}), 16, 28,
                                   SocialPopUpsArt::BRUN, false);
    // A winner's name keeps to its one line: shrunk, then cut with an ellipsis.
    p.nom->setEllipsis(true);
    p.nom->setAlignment(platform::TextAlign::Left);
    p.nom->setRaycastTarget(false);

    // Inside this panel, which spans -95 to 95, the icon covers -89 to -39 and the amount -30 to
    // 82, so the two never overlap.
    GameObject* t = rect(o, "Tirelire", {190, 64}, {taille.x / 2 - 105, 0});
    addImage(t, "panel/tooltip", rgb(90, 50, 25))->setRaycastTarget(false);
    addImage(rect(t, "Icone", {50, 50}, {-64, 0}), ArtCatalog::iconSprite(BoutonIcones::TIRELIRE))
        ->setRaycastTarget(false);
    p.tirelire = t->addComponent<Tirelire>();
    // The amount keeps clear of the panel's rim at any length: it shrinks, then cuts.
    p.tirelire->texte = SocialPopUpsArt::label(rect(t, "Montant", {112, 48}, {26, 0}), 14, 28, rgb(255, 235, 140), false);
    p.tirelire->texte->setEllipsis(true);
    p.tirelire->texte->setRaycastTarget(false);
    return p;
}

}  // namespace ConcoursPopUpsArt
