/*
 * Draws the ranking pages' backgrounds and medals in code and assembles their widgets: headers,
 * scrolling lists, buttons, countdowns and the rows. The pixels come from boite; fond and medaille
 * turn them into sprites and keep each one for reuse. A row function creates the row's object
 * under the given parent, lays out its children, adds the row component and hands it the widgets
 * it will fill. Rows leave here with no entry; their data is set afterwards through the row
 * component.
 */
#include "social/RankingPagesArt.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/ArtSprites.h"
#include "platform/FontLibrary.h"
#include "platform/PlaceholderArt.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Texture.h"
#include "social/RankingAmisListeItem.h"
#include "social/RankingHistoriqueListeItem.h"
#include "social/RankingInfosListeItem.h"
#include "social/RankingMondialListeItem.h"
#include "social/SocialPopUpsArt.h"
#include "ui/BoutonBase.h"
#include "ui/BoutonColors.h"
#include "ui/BoutonIcones.h"
#include "ui/FixScrollRect.h"
#include "ui/SceneBuilding.h"
#include "ui/Timer.h"
#include "ui/Tirelire.h"

using platform::ArtCatalog;
using platform::GameObject;
using platform::ui::Color;
using platform::ui::RectTransform;
using platform::ui::Vec2;
using SceneBuilding::addImage;
using SceneBuilding::anchorAt;
using SceneBuilding::rect;
using SceneBuilding::rgb;
using SocialPopUpsArt::BRUN;

namespace RankingPagesArt {

namespace {

// Adding a half rounds to the nearest byte instead of cutting down: 0.5 becomes 127.5 + 0.5 = 128.
// The clamp keeps values outside 0 to 1 from wrapping round.
std::uint8_t octet(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Pixels of a rounded box: a darker edge around the fill; coverage from the
// distance to the corner circles, so edges stay smooth.
std::vector<std::uint8_t> boite(int n, float rayon, float bord, Color fill, Color edge) {
    // Four bytes per pixel in the order red, green, blue, alpha, row after row.
    std::vector<std::uint8_t> px(static_cast<std::size_t>(n * n * 4));
    const float s = static_cast<float>(n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Measured at the pixel's centre, so that opposite sides of the box come out alike.
            const float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
            // The nearest point of the inner rectangle whose corners are the centres of the corner
            // circles. The radius must not exceed half of n, or the clamp's bounds would cross; at
            // exactly half, the rectangle shrinks to a point and the box becomes a disc.
            const float cx = std::clamp(fx, rayon, s - rayon), cy = std::clamp(fy, rayon, s - rayon);
            // With n 48, radius 16 and border 3, pixel (24, 0) is 15.5 from its nearest point, so
            // d is 0.5: opaque and edge-coloured. Pixel (24, 3) has d 3.5 and takes the fill,
            // which makes the edge three pixels thick. Corner pixel (0, 0) is about 21.9 away, so
            // d is negative and it is transparent.
            const float d = rayon - std::hypot(fx - cx, fy - cy);  // inside distance from the edge
            const float a = std::clamp(d + 0.5f, 0.0f, 1.0f);
            const Color c = d > bord ? fill : edge;
            auto* p = &px[static_cast<std::size_t>((y * n + x) * 4)];
            p[0] = octet(c.r);
            p[1] = octet(c.g);
            p[2] = octet(c.b);
            p[3] = octet(a * c.a);
        }
    return px;
}

Color assombrir(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

platform::ui::RichTextLabel* label(GameObject* o, float min, float max, Color c, platform::TextAlign a) {
    auto* l = SocialPopUpsArt::label(o, min, max, c, false);
    // A row's text stays on its one line: shrunk down to the minimum, then cut
    // with an ellipsis, never wrapped out of its row.
    l->setEllipsis(true);
    l->setAlignment(a);
    l->setRaycastTarget(false);
    return l;
}

// The avatar behind its coloured frame; answers the frame and the avatar.
std::pair<platform::ui::Image*, platform::ui::Image*> avatar(GameObject* parent, Vec2 pos, GameObject** chargement) {
    // The silhouette, the loading glow and the picture are all children of the frame, so they move
    // with it. The picture is 58 wide in a frame of 66, which leaves 4 of colour showing on each
    // side.
    GameObject* cadre = rect(parent, "ContourImageJoueur", {66, 66}, pos);
    auto* contour = addImage(cadre, "ui/white", rgb(205, 180, 150));
    contour->setRaycastTarget(false);
    addImage(rect(cadre, "Silhouette", {54, 54}, {}), ArtCatalog::iconSprite(BoutonIcones::PROFIL), rgb(150, 120, 95))
        ->setRaycastTarget(false);
    GameObject* l = rect(cadre, "Loading", {30, 30}, {});
    addImage(l, "fx/glow", rgb(255, 255, 255, 0.8f))->setRaycastTarget(false);
    *chargement = l;
    auto* im = addImage(rect(cadre, "ImageJoueur", {58, 58}, {}), "ui/white");
    im->setRaycastTarget(false);
    // The picture starts at alpha 0, so its plain white sprite does not cover the silhouette
    // before there is a picture to show.
    auto c = im->color();
    c.a = 0;
    im->setColor(c);
    return {contour, im};
}

// Anchored to the parent's top centre and left at position zero; whoever makes the row places it
// afterwards. At 70 high, rows spaced 88 apart leave a gap of 18.
GameObject* ligne(GameObject& parent, const std::string& nom, float largeur) {
    GameObject* o = rect(&parent, nom, {largeur, 70}, {});
    anchorAt(o, {0.5f, 1}, {0.5f, 0.5f});
    return o;
}

// Each row calls this before adding its other children, so that the background lies behind them.
platform::ui::Image* fondLigne(GameObject* o) {
    auto* f = addImage(SceneBuilding::stretched(o, "ImageFond"), "ui/white");
    f->setSprite(fond(rgb(255, 250, 240)));
    f->setType(platform::ui::Image::Type::Sliced);
    f->setRaycastTarget(false);
    return f;
}

// The cups with their icon, right of the row.
platform::ui::RichTextLabel* coupes(GameObject* groupe) {
    // In the group's own coordinates the icon starts at 40 - 20 = 20 and the number's box ends at
    // -40 + 55 = 15, so a right-aligned number stops just short of the icon.
    addImage(rect(groupe, "IconeCoupe", {40, 40}, {40, 0}), ArtCatalog::iconSprite(BoutonIcones::COUPE))
        ->setRaycastTarget(false);
    return label(rect(groupe, "TxtCoupes", {110, 50}, {-40, 0}), 16, 28, BRUN, platform::TextAlign::Right);
}

constexpr float kLargeurLigne = 540;

}  // namespace

std::shared_ptr<platform::ui::Sprite> fond(Color couleur) {
    static std::map<std::uint32_t, std::shared_ptr<platform::ui::Sprite>> faits;
    // Packs the three colour bytes into one number: 255, 250, 240 gives 0xFFFAF0. Alpha takes no
    // part, so a colour that differs only there gets the sprite already made.
    const std::uint32_t cle = (octet(couleur.r) << 16) | (octet(couleur.g) << 8) | octet(couleur.b);
    if (auto it = faits.find(cle); it != faits.end()) return it->second;
    constexpr int n = 48;
    auto px = boite(n, 16, 3, couleur, assombrir(couleur, 0.72f));
    auto tex = platform::ui::Texture::fromPixels(n, n, px, "ranking_fond_" + std::to_string(cle));
    // The slicing borders of 18 are wider than the corner radius of 16, so the round corners keep
    // their shape and only the 12 pixels in the middle stretch. This works only if the image using
    // the sprite is set to Sliced, as the callers here do.
    auto s = platform::ui::Sprite::create(tex, {0, 0, n, n}, {0.5f, 0.5f}, 100, {18, 18, 18, 18});
    faits[cle] = s;
    return s;
}

std::shared_ptr<platform::ui::Sprite> medaille(int place) {
    static std::map<int, std::shared_ptr<platform::ui::Sprite>> faites;
    if (auto it = faites.find(place); it != faites.end()) return it->second;
    // Every place other than 1 and 2 gets the third colour, though each place keeps a sprite of
    // its own in the cache.
    const Color c = place == 1 ? rgb(250, 200, 40) : place == 2 ? rgb(200, 205, 215) : rgb(205, 127, 60);
    constexpr int n = 48;
    // A radius of 24 is half the side, so the box becomes a disc with a rim 5 pixels wide.
    auto px = boite(n, 24, 5, c, assombrir(c, 0.7f));
    auto s = platform::ui::Sprite::fromTexture(
        platform::ui::Texture::fromPixels(n, n, px, "ranking_medaille_" + std::to_string(place)));
    faites[place] = s;
    return s;
}

GameObject* header(GameObject& parent, float hauteur) {
    GameObject* h = rect(&parent, "Header", {0, hauteur}, {0, 0});
    auto& rt = RectTransform::of(*h);
    // Stretched over the parent's width and hung from its top edge. The offsets then decide the
    // size: 10 free on each side, and a height running from -hauteur up to 0.
    rt.setAnchorMin({0, 1});
    rt.setAnchorMax({1, 1});
    rt.setPivot({0.5f, 1});
    rt.setOffsetMin({10, -hauteur});
    rt.setOffsetMax({-10, 0});
    auto* f = addImage(h, "ui/white");
    f->setSprite(fond(rgb(238, 214, 180)));
    f->setType(platform::ui::Image::Type::Sliced);
    f->setRaycastTarget(false);
    return h;
}

GameObject* liste(GameObject& parent, float haut) {
    GameObject* vue = rect(&parent, "Scroll", {0, 0}, {0, 0});
    auto& rt = RectTransform::of(*vue);
    rt.setAnchorMin({0, 0});
    rt.setAnchorMax({1, 1});
    rt.setOffsetMin({10, 0});
    // The space kept free above the list, where the page puts its header; the rest of the parent
    // is filled.
    rt.setOffsetMax({-10, -haut});
    addImage(vue, "ui/white", rgb(247, 229, 200));
    // Clips the rows to the view, since the content can be far taller than it.
    vue->addComponent<platform::ui::RectMask2D>();
    // The content is 560 wide, 10 more than a row on each side. The height of 100 is only a start:
    // the page sets it from its number of entries, as RankingMondial::UpdateList does.
    GameObject* contenu = rect(vue, "Contenu", {kLargeurLigne + 20, 100}, {});
    // With the pivot at the top, a change of height extends the content downwards and leaves its
    // first row where it was, and its y reads as the distance scrolled.
    anchorAt(contenu, {0.5f, 1}, {0.5f, 1});
    auto* s = vue->addComponent<Gesture::FixScrollRect>();
    // The view serves as its own viewport, and RankingMondial reads that height to decide which
    // rows to switch on.
    s->setViewport(&rt);
    s->setContent(&RectTransform::of(*contenu));
    s->setHorizontal(false);
    s->setVertical(true);
    return contenu;
}

BoutonBase* bouton(GameObject* parent, const std::string& nom, Vec2 taille, Vec2 pos, int couleur, bool reveille) {
    GameObject* o = SceneBuilding::dialogButton(parent, nom, taille, pos, true);
    auto* b = o->getComponent<BoutonBase>();
    // Set before the button is woken. A caller with more to set passes reveille false and
    // activates the object itself, as the history button in RankingMondial::Build does.
    b->color = couleur;
    if (reveille) o->SetActive(true);
    return b;
}

ElementsCommuns::Timer* compteARebours(GameObject& parent, Vec2 pos) {
    GameObject* o = rect(&parent, "Timer", {170, 50}, pos);
    auto* f = addImage(o, "ui/white");
    f->setSprite(fond(rgb(247, 229, 200)));
    f->setType(platform::ui::Image::Type::Sliced);
    f->setRaycastTarget(false);
    addImage(rect(o, "Montre", {34, 34}, {-62, 0}), ArtCatalog::iconSprite(BoutonIcones::TIMER))->setRaycastTarget(false);
    auto* t = o->addComponent<ElementsCommuns::Timer>();
    t->textColor = ElementsCommuns::Timer::BLACK;
    t->texte = label(rect(o, "Texte", {120, 44}, {18, 0}), 14, 26, BRUN, platform::TextAlign::Center);
    // Handed back switched off, so that a countdown nobody has armed does not show.
    o->SetActive(false);
    return t;
}

RankingAmisListeItem* ligneAmi(GameObject& parent) {
    GameObject* o = ligne(parent, "RankingAmisListeItem", kLargeurLigne);
    auto* fondImg = fondLigne(o);
    // This group and GroupeNull below have the same size and place, one for a friend's details and
    // one for the invitation text. The row component gets both so that it can switch between them.
    GameObject* ami = rect(o, "GroupeAmi", {kLargeurLigne, 70}, {});
    // Six-digit ranks fit; names end short of the cups column.
    auto* place = label(rect(ami, "TxtClassement", {64, 50}, {-236, 0}), 12, 28, BRUN, platform::TextAlign::Center);
    auto* icone = addImage(rect(ami, "IconFirst", {50, 50}, {-236, 0}), "ui/white");
    icone->setSprite(medaille(1));
    icone->setRaycastTarget(false);
    // The icon was made after the rank text, so it is moved to the front of the children to be
    // drawn behind the number.
    icone->gameObject().setSiblingIndex(0);
    GameObject* chargement = nullptr;
    auto [contour, im] = avatar(ami, {-164, 0}, &chargement);
    auto* nom = label(rect(ami, "TxtNomJoueur", {186, 40}, {-28, 12}), 14, 24, BRUN, platform::TextAlign::Left);
    // On its box's floor: near the row's middle, just above the inactive line,
    // and a shrunk name keeps clear of the row's top.
    nom->setVerticalAlignment(platform::TextVerticalAlign::Bottom);
    auto* inactif = label(rect(ami, "TxtInactif", {210, 30}, {-16, -20}), 12, 20, rgb(120, 120, 120),
                          platform::TextAlign::Left);
    GameObject* coupe = rect(o, "GroupeCoupe", {170, 60}, {170, 0});
    auto* txtCoupes = coupes(coupe);
    GameObject* nul = rect(o, "GroupeNull", {kLargeurLigne, 70}, {});
    auto* inviter = label(rect(nul, "TxtInviterDesAmis", {300, 64}, {-100, 0}), 12, 22, BRUN, platform::TextAlign::Left);
    // The label helper keeps texts to one line; this longer one may wrap inside its box, which is
    // 64 high.
    inviter->setWordWrap(true);
    // Lies over the same end of the row as the cups: the button spans 58 to 258 and the cups group
    // 85 to 255.
    GameObject* groupeBouton = rect(o, "GroupeBouton", {200, 64}, {158, 0});
    auto* b = bouton(groupeBouton, "Bouton", {200, 60}, {}, BoutonColors::VERT);
    auto* r = o->addComponent<RankingAmisListeItem>();
    r->imageFondOr = fond(rgb(255, 225, 120));
    r->imageFondNormal = fond(rgb(255, 250, 240));
    r->imageFondGris = fond(rgb(215, 215, 215));
    r->imageFondBleu = fond(rgb(170, 205, 250));
    r->groupeAmi = ami;
    r->groupeNull = nul;
    r->groupeBouton = groupeBouton;
    r->groupeCoupe = coupe;
    r->loading = chargement;
    r->imageFond = fondImg;
    r->iconFirst = icone;
    r->txtClassement = place;
    r->contourImageJoueur = contour;
    r->imageJoueur = im;
    r->txtNomJoueur = nom;
    r->txtInviterDesAmis = inviter;
    r->bouton = b;
    r->txtCoupes = txtCoupes;
    r->txtInactif = inactif;
    return r;
}

RankingMondialListeItem* ligneMondial(GameObject& parent) {
    GameObject* o = ligne(parent, "RankingMondialListeItem", kLargeurLigne);
    auto* fondImg = fondLigne(o);
    // Made before the rank text, so it already lies behind the number and needs no reordering,
    // unlike in ligneAmi.
    auto* icone = addImage(rect(o, "IconFirst", {50, 50}, {-236, 0}), "ui/white");
    icone->setSprite(medaille(1));
    icone->setRaycastTarget(false);
    // Six-digit ranks fit; names end short of the cups column.
    auto* place = label(rect(o, "TxtClassement", {64, 50}, {-236, 0}), 12, 28, BRUN, platform::TextAlign::Center);
    GameObject* chargement = nullptr;
    auto [contour, im] = avatar(o, {-164, 0}, &chargement);
    // The name's box runs from -25 - 91 = -116 to 66, between the avatar's frame, which ends at
    // -131, and the cups group, which starts at 85. Widening it either way soon meets one of them.
    auto* nom = label(rect(o, "TxtNomJoueur", {182, 46}, {-25, 0}), 14, 26, BRUN, platform::TextAlign::Left);
    // Takes exactly the place of the rich label and starts switched off; ModeNormal chooses
    // between the two for each name.
    auto* natif = label(rect(o, "TxtNomJoueurAlt", {182, 46}, {-25, 0}), 14, 26, BRUN, platform::TextAlign::Left);
    natif->setFont(platform::FontLibrary::kNativeFamily);
    natif->setMaterial("");
    natif->gameObject().SetActive(false);
    GameObject* coupe = rect(o, "GroupeCoupe", {170, 60}, {170, 0});
    auto* txtCoupes = coupes(coupe);
    auto* r = o->addComponent<RankingMondialListeItem>();
    // Since fond and medaille return cached sprites, a long list of rows shares one set of
    // backgrounds and medals. SetColorFond picks among these backgrounds by the entry's colour.
    r->imageFondOr = fond(rgb(255, 225, 120));
    r->imageFondSilver = fond(rgb(225, 228, 235));
    r->imageFondBronze = fond(rgb(235, 190, 150));
    r->imageFondNormal = fond(rgb(255, 250, 240));
    r->imageFondGris = fond(rgb(215, 215, 215));
    r->imageFondBleu = fond(rgb(170, 205, 250));
    r->ImageIcon1st = medaille(1);
    r->ImageIcon2nd = medaille(2);
    r->ImageIcon3rd = medaille(3);
    r->loading = chargement;
    r->imageFond = fondImg;
    r->iconFirst = icone;
    r->txtClassement = place;
    r->contourImageJoueur = contour;
    r->imageJoueur = im;
    r->txtNomJoueur = nom;
    r->txtNomJoueurAlt = natif;
    r->txtCoupes = txtCoupes;
    return r;
}

RankingHistoriqueListeItem* ligneHistorique(GameObject& parent) {
    GameObject* o = ligne(parent, "RankingHistoriqueListeItem", kLargeurLigne);
    auto* fondImg = fondLigne(o);
    GameObject* chargement = nullptr;
    // There is no rank column here, so the avatar moves to the left: its frame starts at -226 - 33
    // = -259, 11 inside the row's edge.
    auto [contour, im] = avatar(o, {-226, 0}, &chargement);
    auto* nom = label(rect(o, "TxtNomJoueur", {210, 40}, {-76, 13}), 14, 24, BRUN, platform::TextAlign::Left);
    // Has the same width and x as the name above it, so that the two left-aligned texts begin on
    // one line.
    auto* date = label(rect(o, "TxtDate", {210, 30}, {-76, -20}), 12, 20, rgb(120, 90, 60), platform::TextAlign::Left);
    GameObject* t = rect(o, "Tirelire", {190, 56}, {160, 0});
    addImage(rect(t, "Icone", {48, 48}, {-70, 0}), ArtCatalog::iconSprite(BoutonIcones::TIRELIRE))->setRaycastTarget(false);
    auto* tirelire = t->addComponent<Tirelire>();
    tirelire->texte = label(rect(t, "Texte", {130, 50}, {24, 0}), 14, 28, Color::white(), platform::TextAlign::Left);
    tirelire->forceSansVirgule = true;
    auto* r = o->addComponent<RankingHistoriqueListeItem>();
    r->imageFondNormal = fond(rgb(255, 250, 240));
    r->imageFondBleu = fond(rgb(170, 205, 250));
    r->loading = chargement;
    r->imageFond = fondImg;
    r->contourImageJoueur = contour;
    r->imageJoueur = im;
    r->txtNomJoueur = nom;
    r->txtDate = date;
    r->tirelire = tirelire;
    return r;
}

RankingInfosListeItem* ligneInfos(GameObject& parent) {
    GameObject* o = ligne(parent, "RankingInfosListeItem", kLargeurLigne);
    // The returned image is not kept, because RankingInfosListeItem has no field for a background
    // and does not recolour its row.
    fondLigne(o);
    auto* r = o->addComponent<RankingInfosListeItem>();
    r->txtNumLevel = label(rect(o, "TxtNumLevel", {140, 50}, {-178, 0}), 14, 26, BRUN, platform::TextAlign::Left);
    r->txtNomLevel = label(rect(o, "TxtNomLevel", {220, 50}, {-10, 0}), 14, 24, rgb(120, 90, 60), platform::TextAlign::Left);
    GameObject* coupe = rect(o, "GroupeCoupe", {170, 60}, {170, 0});
    // The same cups column as in the other rows, here filled with what the level is worth.
    r->txtGainCoupe = coupes(coupe);
    return r;
}

}  // namespace RankingPagesArt
