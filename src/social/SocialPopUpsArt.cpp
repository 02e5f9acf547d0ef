/*
 * Builds the pieces of the social pop-ups in code: each function creates objects under the parent
 * it is given, dresses them with images and labels, and answers the object or component that the
 * caller fills in later. The friend rows are put together from the smaller builders: ligne for the
 * ground, avatar for the picture, nom for the name. Decorative images are taken out of touch
 * handling, so a drag or a tap passes through them to the list or button behind. No state is kept
 * between calls.
 */
#include "social/SocialPopUpsArt.h"

#include <cmath>

#include "platform/ArtSprites.h"
#include "platform/PlaceholderArt.h"
#include "platform/ui/BoxCollider2D.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "social/AideSocialItem.h"
#include "social/DemandesJetonsItem.h"
#include "social/JetonsRecusItem.h"
#include "ui/BoutonBase.h"
#include "ui/BoutonColors.h"
#include "ui/BoutonIcones.h"
#include "ui/FixScrollRect.h"
#include "ui/Timer.h"

using platform::ArtCatalog;
using platform::ArtSprites;
using platform::GameObject;
using platform::ui::Color;
using platform::ui::RectTransform;
using platform::ui::Vec2;
using SceneBuilding::addImage;
using SceneBuilding::inset;
using SceneBuilding::rect;
using SceneBuilding::rgb;
using SceneBuilding::stretched;

namespace SocialPopUpsArt {

// Stacks frame, silhouette and picture, in that order, so the picture covers the silhouette. For a
// side of 68 the silhouette is 54 (53.72 rounded) and the picture 64, which leaves a border of 2
// all round.
platform::ui::Image* avatar(GameObject* parent, float cote, Vec2 pos) {
    GameObject* cadre = rect(parent, "Cadre", {cote, cote}, pos);
    addImage(cadre, "ui/white", rgb(205, 180, 150))->setRaycastTarget(false);
    const float silhouette = std::round(cote * 0.79f);
    addImage(rect(cadre, "Silhouette", {silhouette, silhouette}, {}), ArtCatalog::iconSprite(11), rgb(150, 120, 95))
        ->setRaycastTarget(false);
    auto* im = addImage(rect(cadre, "Avatar", {cote - 4, cote - 4}, {}), "ui/white");
    im->setRaycastTarget(false);
    // Alpha 0 lets the silhouette show through the blank white image; whoever sets the picture
    // must raise the alpha again.
    auto c = im->color();
    c.a = 0;
    im->setColor(c);
    return im;
}

platform::ui::RichTextLabel* nom(GameObject* parent, Vec2 taille, Vec2 pos) {
    auto* l = label(rect(parent, "Nom", taille, pos), 16, 28, BRUN, false);
    // A friend's name keeps to its row's one line: shrunk, then cut with an ellipsis.
    l->setEllipsis(true);
    l->setAlignment(platform::TextAlign::Left);
    l->setRaycastTarget(false);
    return l;
}

GameObject* ligne(GameObject& parent, const std::string& nom, Vec2 taille) {
    GameObject* o = rect(&parent, nom, taille, {});
    // Fixed to the parent's top edge but placed by its own middle: a row 80 high needs a y of -40
    // to sit just under that edge.
    SceneBuilding::anchorAt(o, {0.5f, 1}, {0.5f, 0.5f});
    addImage(o, "ui/white", rgb(255, 250, 240))->setRaycastTarget(false);
    return o;
}

// The label is created empty at its largest size, and fitSizes then lets it shrink as far as min
// once text is set.
platform::ui::RichTextLabel* label(GameObject* o, float min, float max, Color couleur, bool wrap) {
    return SceneBuilding::fitSizes(SceneBuilding::addLabel(o, "", max, couleur, wrap, ""), min, max, wrap);
}

Cadre cadre(GameObject& root, Vec2 taille, float titreMin, float titreMax) {
    RectTransform::of(root).setSizeDelta(taille);
    root.addComponent<platform::ui::CanvasGroup>();
    // Added first so that the title band and the close button are drawn over it.
    addImage(stretched(&root, "Fond"), "panel/popup");
    Cadre c;
    // On a 600 by 800 panel the band is 460 wide and runs from y 335 to 425, so it rises 25 above
    // the panel's top edge.
    c.groupe = rect(&root, "GroupeTitre", {taille.x - 140, 90}, {0, taille.y / 2 - 20});
    addImage(c.groupe, "panel/header");
    GameObject* titreObj = stretched(c.groupe, "Titre");
    inset(titreObj, 30, 10);
    c.titre = SceneBuilding::fitSizes(SceneBuilding::addLabel(titreObj, "", titreMax, Color::white(), false), titreMin,
                                      titreMax, false);
    // Centred 20 in from the corner, so it sticks out by 16 on both sides. Its left edge stays 14
    // clear of the title band at any panel width.
    c.close = SceneBuilding::dialogButton(&root, "BoutonClose", {72, 72}, {taille.x / 2 - 20, taille.y / 2 - 20}, false);
    auto* bc = c.close->getComponent<BoutonBase>();
    bc->SetColor(BoutonColors::CLOSE, BoutonColors::SMALL);
    bc->SetText("X");
    return c;
}

GameObject* liste(GameObject& root, Vec2 taille, Vec2 pos, const std::string& nom) {
    GameObject* vue = rect(&root, nom, taille, pos);
    // Keeps its touch handling, unlike the rows' images, so that a drag on the list has something
    // to hit.
    addImage(vue, "ui/white", rgb(247, 229, 200));
    vue->addComponent<platform::ui::RectMask2D>();
    // Hung from the top edge by its own top, so extra height goes downwards. It starts as high as
    // the view; the height must grow with the rows before there is anything to scroll.
    GameObject* contenu = rect(vue, "Contenu", taille, {});
    SceneBuilding::anchorAt(contenu, {0.5f, 1}, {0.5f, 1});
    auto* s = vue->addComponent<Gesture::FixScrollRect>();
    s->setViewport(&RectTransform::of(*vue));
    s->setContent(&RectTransform::of(*contenu));
    s->setHorizontal(false);
    s->setVertical(true);
    return contenu;
}

ElementsCommuns::Timer* compteARebours(GameObject& parent, Vec2 pos) {
    GameObject* o = rect(&parent, "Timer_2", {260, 64}, pos);
    addImage(o, "ui/white", rgb(247, 229, 200))->setRaycastTarget(false);
    // The watch ends at x -80 and the text starts at -71, so a bigger watch would run into the
    // digits.
    auto* montre = addImage(rect(o, "Montre", {40, 40}, {-100, 0}), ArtCatalog::iconSprite(BoutonIcones::TIMER));
    montre->setRaycastTarget(false);
    auto* t = o->addComponent<ElementsCommuns::Timer>();
    t->textColor = ElementsCommuns::Timer::BLACK;
    t->texte = label(rect(o, "Texte", {190, 56}, {24, 0}), 20, 36, BRUN, false);
    // Built hidden; the caller activates it when there is a time to count down to.
    o->SetActive(false);
    return t;
}

DemandesJetonsItem* ligneDemande(GameObject& parent) {
    GameObject* o = ligne(parent, "DemandesJetonsItem", {520, 80});
    // The row spans -260 to 260: avatar -246 to -178, name -160 to 72, button 80 to 240. Widening
    // one piece means moving its neighbours.
    auto* im = avatar(o, 68, {-212, 0});
    // The name ends short of the button.
    auto* l = nom(o, {232, 56}, {-44, 0});
    GameObject* b = SceneBuilding::dialogButton(o, "Bouton", {160, 64}, {160, 0}, false);
    auto* bb = b->getComponent<BoutonBase>();
    bb->SetColor(BoutonColors::VERT, BoutonColors::SMALL);
    auto* r = o->addComponent<DemandesJetonsItem>();
    r->texte = l;
    r->image = im;
    r->bouton = bb;
    return r;
}

JetonsRecusItem* ligneRecu(GameObject& parent) {
    GameObject* o = ligne(parent, "JetonsRecusItem", {500, 90});
    // Here the avatar takes -234 to -166, the name -125 to 165 and the token 182 to 238, within a
    // row from -250 to 250.
    auto* im = avatar(o, 68, {-200, 0});
    auto* l = nom(o, {290, 56}, {20, 0});
    auto* jeton = addImage(rect(o, "Jeton", {56, 56}, {210, 0}), ArtCatalog::iconSprite(BoutonIcones::JETON));
    jeton->setRaycastTarget(false);
    auto* r = o->addComponent<JetonsRecusItem>();
    r->texte = l;
    r->image = im;
    return r;
}

AideSocialItem* ligneAide(GameObject& root, int i, Vec2 taille) {
    constexpr float kPas = 78;
    // Top edge of row 0, 110 below the panel's top. On a panel 800 high that is 290, so row 0 is
    // centred at 255 and row 1 at 177; rows of 70 at a step of 78 leave gaps of 8.
    const float haut = taille.y / 2 - 110;
    GameObject* o = rect(&root, "AideSocialItem_" + std::to_string(i), {taille.x - 60, 70},
                         {0, haut - static_cast<float>(i) * kPas - 35});
    addImage(o, "ui/white", i % 2 == 0 ? rgb(247, 229, 200) : rgb(238, 214, 180))->setRaycastTarget(false);
    auto* r = o->addComponent<AideSocialItem>();
    // Addresses of the item's own references, so the loop below can fill all three.
    platform::Ref<platform::ui::Image>* slots[] = {&r->slot1, &r->slot2, &r->slot3};
    for (int k = 0; k < 3; ++k) {
        // Centres fall at -230, -162 and -94; the last slot ends at -64, before the text's left
        // edge at -40.
        GameObject* s = rect(o, "Slot" + std::to_string(k + 1), {60, 60}, {-230 + static_cast<float>(k) * 68, 0});
        auto* im = addImage(s, "ui/white");
        im->setRaycastTarget(false);
        *slots[k] = im;
    }
    r->texte = label(rect(o, "Texte", {300, 60}, {110, 0}), 18, 34, BRUN, false);
    r->ico_gem = ArtSprites::get(ArtCatalog::iconSprite(BoutonIcones::GEM));
    r->ico_champi = ArtSprites::get(ArtCatalog::iconSprite(BoutonIcones::CHAMPIGNON));
    r->ico_jeton = ArtSprites::get(ArtCatalog::iconSprite(BoutonIcones::JETON));
    r->ico_tirelire = ArtSprites::get(ArtCatalog::iconSprite(BoutonIcones::TIRELIRE));
    // Both pigs share one sprite, so only a tint can tell them apart, as
    // RouleauxSpin::HabillerIcone does on the reels.
    r->ico_tirelire_gold = r->ico_tirelire;
    return r;
}

}  // namespace SocialPopUpsArt
