/*
 * Builds the whole home screen in code: backgrounds, central column, news carousel, social button,
 * menu and focus overlay. Build keeps the root inactive while helpers create the parts and the
 * controlling components receive their references, then switches it on in one go. Some links are
 * made through returned pointers and others by looking children up by name, so object names are
 * part of the wiring. Many positions given here are provisional, because HomePaysageLayoutGroup
 * sets the column's heights once it runs.
 */
#include "home/HomeScene.h"

#include <string>

#include "app/AnimeGainBonus.h"
#include "app/ScreenScenes.h"
#include "app/ViewManager.h"
#include "home/BoutonFBHome.h"
#include "home/CarouselNotifs.h"
#include "home/DailyBonus.h"
#include "home/HomePaysageLayoutGroup.h"
#include "home/HomeView.h"
#include "home/MenuHome.h"
#include "home/ScreenGoingSide.h"
#include "net/ModelTexte.h"
#include "platform/PlaceholderArt.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "ui/BoutonBase.h"
#include "ui/BoutonColors.h"
#include "ui/BoutonIcones.h"
#include "ui/ButtonSimple.h"
#include "ui/MyCanvasScaler.h"
#include "ui/SceneBuilding.h"
#include "ui/TailleCommune.h"
#include "ui/TexteLinks.h"

namespace {

using platform::ArtCatalog;
using platform::GameObject;
using platform::ui::Canvas;
using platform::ui::CanvasGroup;
using platform::ui::Color;
using platform::ui::Image;
using platform::ui::RectTransform;
using platform::ui::RichTextLabel;
using platform::ui::Vec2;
using SceneBuilding::addImage;
using SceneBuilding::addLabel;
using SceneBuilding::anchorAt;
using SceneBuilding::rect;
using SceneBuilding::rgb;
using SceneBuilding::stretched;

// A canvas of its own inside the screen's, so its sorting order can lift it
// above the focus overlay.
Canvas* sousCanvas(GameObject* o, int ordre) {
    auto* c = o->addComponent<Canvas>();
    // Without the override a nested canvas sorts with its parent, and the order set next would
    // have no effect.
    c->setOverrideSorting(true);
    c->setSortingOrder(ordre);
    return c;
}

// A skinned button of the interface kit, woken once its parts are set.
BoutonBase* boutonBase(GameObject* parent, const std::string& nom, Vec2 taille, Vec2 pos, int couleur, int icone,
                       float police) {
    GameObject* o = rect(parent, nom, taille, pos);
    // Adding a component to an active object could wake it at once, before BoutonBase has its
    // image, icon, text and click zone.
    o->SetActive(false);
    auto* ombre = addImage(stretched(o, "Shadow"), "button/shadow", {0, 0, 0, 0.5f});
    ombre->setRaycastTarget(false);
    auto* peau = addImage(stretched(o, "Image"), ArtCatalog::buttonSprite(couleur, 0, "up"));
    GameObject* icon = rect(o, "Icon", {taille.y * 0.62f, taille.y * 0.62f}, {});
    // Ties the icon to the middle of the left edge, so its position is counted from there whatever
    // the button's width.
    RectTransform::of(*icon).setAnchors({0, 0.5f}, {0, 0.5f});
    // A negative icone gives a plain white image and skips SetIcone below; boutonSocial, which
    // asks for this, hides the icon itself.
    auto* img = addImage(icon, icone >= 0 ? ArtCatalog::iconSprite(icone) : "ui/white");
    img->setRaycastTarget(false);
    GameObject* texte = stretched(o, "Text");
    addLabel(texte, "", police, Color::white(), false, "BubCyrilic_Butons");
    GameObject* zone = rect(o, "ClickZone", taille, {});
    o->addComponent<platform::ui::Button>()->setTargetGraphic(peau);
    auto* b = o->addComponent<BoutonBase>();
    b->image = &peau->gameObject();
    b->icon = icon;
    b->text = texte;
    b->click_zone = zone;
    b->shadowImg = ombre;
    b->shadow = &ombre->rectTransform();
    b->labelPadding = {16, 8};
    // A font size of 0 is the way to ask for a button without words, as the menu and social
    // buttons do.
    b->no_text = police <= 0;
    o->SetActive(true);
    b->SetColor(couleur);
    if (icone >= 0) b->SetIcone(icone);
    return b;
}

// The menu that the sliding panel uncovers on the left of the screen.
MenuHome* menuDefilant(GameObject* paysage, GameObject* overlay) {
    GameObject* menu = rect(paysage, "MenuDefilant", {260, 0}, {});
    auto& rt = RectTransform::of(*menu);
    // Anchored along the whole left edge with its pivot on the right, the strip is as tall as the
    // screen and lies just outside it, from x = -260 to 0. The offsets below replace the size
    // given to rect.
    rt.setAnchors({0, 0}, {0, 1});
    rt.setPivot({1, 0.5f});
    rt.setOffsetMin({-260, 0});
    rt.setOffsetMax({0, 0});
    addImage(stretched(menu, "Fond"), "ui/white", rgb(44, 26, 84, 0.96f));
    GameObject* colonne = stretched(menu, "Boutons");
    // Insets of 15 on each side leave 230 units, exactly a button's width. The 120 kept free at
    // the top hold the close button, which reaches down to 100.
    RectTransform::of(*colonne).setOffsetMin({15, 40});
    RectTransform::of(*colonne).setOffsetMax({-15, -120});
    auto* vlg = colonne->addComponent<platform::ui::VerticalLayoutGroup>();
    vlg->setChildAlignment(platform::ui::TextAnchor::MiddleCenter);
    // The group places the buttons but leaves their 230 x 76 size alone.
    vlg->setChildControlWidth(false);
    vlg->setChildControlHeight(false);
    auto* m = menu->addComponent<MenuHome>();
    // The column's labels share one size, so a long word does not sit in small type among large ones.
    auto* taille = colonne->addComponent<TailleCommune>();
    // Besides making the button, this adds its label to the shared-size group; a menu entry made
    // without it would keep a type size of its own.
    auto bouton = [colonne, taille](const char* nom, int couleur, int icone) -> GameObject* {
        BoutonBase* b = boutonBase(colonne, nom, {230, 76}, {}, couleur, icone, 26);
        // The words get the room the skin's rounded ends leave.
        b->labelPadding = {8, 8};
        b->SetIcone(icone);
        taille->Ajouter(b->text->getComponent<platform::ui::RichTextLabel>());
        return &b->gameObject();
    };
    m->GO_boutonBoutique = bouton("Boutique", BoutonColors::JAUNE, BoutonIcones::GEM);
    m->GO_boutonProfil = bouton("Profil", BoutonColors::BLEU, BoutonIcones::PROFIL);
    m->GO_boutonReglages = bouton("Reglages", BoutonColors::BLEU, BoutonIcones::REGLAGE);
    m->GO_boutonMessages = bouton("Messages", BoutonColors::ORANGE, BoutonIcones::MESSAGE);
    m->GO_boutonCadeaux = bouton("Cadeaux", BoutonColors::ROSE, BoutonIcones::CADEAU);
    m->GO_boutonVIP = bouton("VIP", BoutonColors::JAUNE, BoutonIcones::COUPE);
    m->GO_boutonDeco = bouton("Deco", BoutonColors::ROUGE, BoutonIcones::DECO);
    GameObject* fermer = rect(menu, "Fermer", {80, 80}, {-50, -60});
    anchorAt(fermer, {1, 1}, {0.5f, 0.5f});
    auto* croix = addImage(fermer, ArtCatalog::buttonSprite(BoutonColors::CLOSE, 0, "up"));
    fermer->addComponent<platform::ui::Button>()->setTargetGraphic(croix);
    m->GO_boutonClose = fermer;
    m->GO_overlay = overlay;
    m->layoutGroup = vlg;
    // Called last, when the buttons, overlay and layout group are all in place.
    m->Init();
    return m;
}

// The column: logo, title lines and text, Play, the chest.
GameObject* colonne(GameObject* paysage) {
    // Build later finds the children by the names logo, textes, boutons_new, boutonPlay and
    // daily_bonus. Renaming one here without changing the lookup leaves its reference empty, and
    // the layout then skips that part.
    GameObject* groupe = stretched(paysage, "Groupe");
    GameObject* logo = rect(groupe, "logo", {400, 183}, {});
    // Logo and texts hang from the top, which is why the layout gives them negative heights; the
    // buttons and the chest are anchored at the bottom and get theirs counted upwards.
    anchorAt(logo, {0.5f, 1}, {0.5f, 1});
    GameObject* ruban = rect(logo, "Ruban", {400, 136}, {0, -24});
    anchorAt(ruban, {0.5f, 1}, {0.5f, 1});
    addImage(ruban, "panel/header");
    addLabel(stretched(ruban, "Nom"), "Zanfora", 64, Color::white(), false);

    GameObject* textes = rect(groupe, "textes", {660, 150}, {});
    anchorAt(textes, {0.5f, 1}, {0.5f, 1});
    // The lines start at 0, 42 and 96 units from the top, and the last ends at 150, the full
    // height of the block. A taller line has to take its room from the others.
    auto ligne = [textes](const char* nom, float y, float h) {
        GameObject* o = rect(textes, nom, {660, h}, {0, y});
        anchorAt(o, {0.5f, 1}, {0.5f, 1});
        return o;
    };
    addLabel(ligne("texte1", 0, 44), "", 38, Color::white(), false);
    addLabel(ligne("texte2", -42, 52), "", 50, rgb(255, 225, 90), false);
    auto* corps = addLabel(ligne("texte3", -96, 54), "", 24, rgb(235, 240, 255));
    corps->setMaterial("BubCyrilic");
    // TexteLinks needs the label to receive taps before it can react to a link.
    corps->setRaycastTarget(true);
    corps->gameObject().addComponent<TexteLinks>();

    GameObject* boutons = rect(groupe, "boutons_new", {600, 280}, {});
    anchorAt(boutons, {0.5f, 0}, {0.5f, 0.5f});
    GameObject* play = rect(boutons, "boutonPlay", {320, 130}, {});
    addImage(stretched(play, "Ombre"), "button/shadow", {0, 0, 0, 0.5f})->setRaycastTarget(false);
    addImage(stretched(play, "Image"), ArtCatalog::buttonSprite(BoutonColors::VERT, 0, "up"))->setRaycastTarget(false);
    GameObject* jouer = stretched(play, "Text");
    RectTransform::of(*jouer).setOffsetMin({24, 14});
    RectTransform::of(*jouer).setOffsetMax({-24, -14});
    // A missing text gives an empty label rather than an error.
    addLabel(jouer, ModelTexte::GetTexte(ModelTexte::ACCUEIL_BTN_PLAY).value_or(""), 58, Color::white(), false,
          "BubCyrilic_Butons");
    // Fully transparent: it gives the button a surface for taps, since the shadow and the skin
    // refuse them.
    addImage(play, "ui/white", {1, 1, 1, 0});
    play->addComponent<ButtonSimple>();

    GameObject* coffre = rect(groupe, "daily_bonus", {150, 150}, {});
    anchorAt(coffre, {1, 0}, {0.5f, 0.5f});
    sousCanvas(coffre, 3);
    // Garnir works on the child named "Coffre", so the picture has to be created before that call.
    addImage(rect(coffre, "Coffre", {150, 150}, {}), ArtCatalog::iconSprite(BoutonIcones::CADEAU));
    GameObject* nomCoffre = rect(coffre, "Texte", {240, 60}, {0, -95});
    auto* bonus = coffre->addComponent<DailyBonus>();
    bonus->texte = addLabel(nomCoffre, "", 34, Color::white(), false);
    DailyBonus::Garnir(*coffre);
    GameObject* fleche = rect(coffre, "Fleche", {90, 90}, {0, 130});
    addImage(fleche, ArtCatalog::iconSprite(BoutonIcones::FLECHE_BAS));
    fleche->SetActive(false);
    // The chest starts hidden, and so does its arrow, which needs an activation of its own.
    coffre->SetActive(false);
    return groupe;
}

// The social-hub button, a wide one in the top bar: its face (Facebook or
// the slot machine) on the left, the token counter and the "not connected"
// captions inside it on the right.
GameObject* boutonSocial(GameObject* paysage) {
    constexpr float L = 290, H = 104;
    // The centre is half the width plus 14 from the right edge, which leaves a margin of 14 units.
    // At 72 below the top it lines up with the menu button on the other side.
    GameObject* fb = rect(paysage, "Button FB", {L, H}, {-L / 2 - 14, -72});
    anchorAt(fb, {1, 1}, {0.5f, 0.5f});
    auto* face = fb->addComponent<BoutonFBHome>();
    // Made with no icon and no words; the pictures and captions added below form its face.
    auto* b = boutonBase(fb, "Bouton", {L, H}, {}, BoutonColors::BLEU, -1, 0);
    if (b->icon) b->icon->SetActive(false);
    face->MyBouton = b;
    // The slot machine and the Facebook logo occupy the same spot, 52 units in from the left edge,
    // as the two possible faces.
    GameObject* spin = rect(&b->gameObject(), "Spin", {78, 78}, {-L / 2 + 52, 0});
    addImage(spin, ArtCatalog::iconSprite(BoutonIcones::SPIN))->setRaycastTarget(false);
    GameObject* logoFb = rect(&b->gameObject(), "FB", {78, 78}, {-L / 2 + 52, 0});
    addImage(logoFb, ArtCatalog::iconSprite(BoutonIcones::FACEBOOK))->setRaycastTarget(false);
    face->SpinTx = spin;
    face->FBTx = logoFb;
    // The widget places the lower caption from the button's right edge.
    auto aDroite = [](GameObject* o) {
        anchorAt(o, {1, 0.5f}, {0.5f, 0.5f});
    };
    // The counter's small insert, behind it.
    GameObject* encart = rect(fb, "_smallEncart", {170, 52}, {-100, 0});
    aDroite(encart);
    addImage(encart, "panel/tooltip")->setRaycastTarget(false);
    face->_smallEncart = encart;
    GameObject* groupe = rect(fb, "GroupeJetons", {180, 44}, {-100, 0});
    aDroite(groupe);
    face->GroupeJetons = groupe;
    GameObject* jetons = rect(groupe, "Jetons", {150, 44}, {});
    // Drawn over the button: it must not take the button's taps.
    addImage(rect(jetons, "Jeton", {40, 40}, {-48, 0}), ArtCatalog::iconSprite(BoutonIcones::JETON))->setRaycastTarget(false);
    face->NbJetons = addLabel(rect(jetons, "Nb", {96, 40}, {20, 0}), "", 32, Color::white(), false);
    face->JetonGroupe = jetons;
    GameObject* centre = rect(fb, "_FondCentred", {196, 80}, {-110, 0});
    aDroite(centre);
    addImage(centre, "panel/tooltip")->setRaycastTarget(false);
    face->_FondCentred = centre;
    // Inside the background's rounded border, so three lines shrink to fit it.
    GameObject* sousCentre = rect(fb, "_ConnectedCenter", {172, 66}, {-110, 0});
    aDroite(sousCentre);
    addLabel(sousCentre, "", 24, Color::white());
    face->_IsConnectedCenter = sousCentre;
    GameObject* dessous = rect(fb, "_ConnectedUnder", {188, 36}, {-117.4f, -25.4f});
    aDroite(dessous);
    addLabel(dessous, "", 20, Color::white(), false);
    face->_isConnectedUnder = dessous;
    return fb;
}

}  // namespace

void HomeScene::Build() {
    GameObject* root = GameObject::Create(std::string(ScenesName(Scenes::Home)));
    // Nothing should wake while the tree is half built: HomeView and the layout group need their
    // references first. The root is switched on as the last step.
    root->SetActive(false);
    root->addComponent<Canvas>();
    root->addComponent<platform::ui::CanvasScaler>()->setMatchWidthOrHeight(1);
    // A phone taller than 3 x 4 fits the width, so the column gets its extra
    // height for the layout by height to spread; a wider screen fits the height.
    auto* ajustement = root->addComponent<Layout::MyCanvasScaler>();
    ajustement->matchWidthPillar = 1;
    ajustement->matchWidthLetter = 0;
    ajustement->matchWidthSTD = 0;
    GameObject* portrait = stretched(root, "ui_portrait");
    // Only the landscape tree is filled; the portrait one stays empty and hidden, but HomeView
    // still receives it.
    portrait->SetActive(false);
    GameObject* paysage = stretched(root, "ui_paysage");

    addImage(stretched(paysage, "Fond_L"), "bg/screen", rgb(48, 84, 160));
    addImage(stretched(paysage, "Fond_P"), "bg/screen", rgb(40, 88, 150));
    GameObject* groupe = colonne(paysage);
    // Shifted 90 to the left to make room for the chest. On a width of 768 it ends 130 right of
    // the centre, and the chest begins at 173.
    GameObject* carrousel = rect(paysage, "carousel_notifs", {440, 170}, {-90, 0});
    anchorAt(carrousel, {0.5f, 0}, {0.5f, 0});
    CarouselNotifs::Construire(*carrousel);

    // The help link, under the Play button.
    GameObject* aide = rect(paysage, "LienAide", {520, 50}, {0, 232});
    // Centred 232 above the bottom, the link spans 207 to 257 and clears the 170-unit carousel
    // while that rests on the bottom edge.
    anchorAt(aide, {0.5f, 0}, {0.5f, 0.5f});
    auto* lien = addLabel(aide, HomeView::TexteLienAide(), 30, rgb(255, 235, 140), false);
    lien->setRaycastTarget(true);
    aide->addComponent<TexteLinks>();

    GameObject* fb = boutonSocial(paysage);

    GameObject* menuBouton = rect(paysage, "Button Menu", {110, 110}, {76, -72});
    anchorAt(menuBouton, {0, 1}, {0.5f, 0.5f});
    // The nested canvas is on the outer object, so the button and the arrow below it are lifted
    // together.
    sousCanvas(menuBouton, HomeView::ORDRE_MENU);
    boutonBase(menuBouton, "Bouton_Base", {104, 104}, {}, BoutonColors::ORANGE, BoutonIcones::MENU, 0);
    GameObject* flecheMsg = rect(menuBouton, "Fleche", {90, 90}, {0, -115});
    addImage(flecheMsg, ArtCatalog::iconSprite(BoutonIcones::FLECHE_HAUT));
    flecheMsg->SetActive(false);

    // The focus overlay: shown by the hints, it dims the screen and says why.
    GameObject* focus = stretched(paysage, "FondFocus");
    sousCanvas(focus, HomeView::ORDRE_FOCUS);
    auto* gf = focus->addComponent<CanvasGroup>();
    // Invisible and open to taps at first. Both settings matter: a transparent group that still
    // blocked raycasts would stop every tap on the screen beneath it.
    gf->setAlpha(0);
    gf->setBlocksRaycasts(false);
    // It catches taps only while its group blocks them (the mail lock).
    addImage(stretched(focus, "Voile"), "ui/white", {0.05f, 0.02f, 0.12f, 0.72f});
    GameObject* cadre = rect(focus, "Texte", {560, 150}, {0, 120});
    addImage(cadre, "panel/tooltip")->setRaycastTarget(false);
    GameObject* msg = stretched(cadre, "Msg");
    RectTransform::of(*msg).setOffsetMin({24, 14});
    RectTransform::of(*msg).setOffsetMax({-24, -14});
    // Left empty, since the message depends on the hint being shown.
    addLabel(msg, "", 32, Color::white());

    // Taps on the uncovered home close the menu.
    GameObject* voileMenu = stretched(paysage, "OverlayMenu");
    // The image darkens the home and is also the surface that the button needs to catch taps.
    auto* vm = addImage(voileMenu, "ui/white", {0, 0, 0, 0.25f});
    voileMenu->addComponent<platform::ui::Button>()->setTargetGraphic(vm);
    voileMenu->SetActive(false);
    // Created after the veil, so the menu is drawn above it and its buttons stay within reach. The
    // same veil goes to the menu here and to the sliding panel below.
    menuDefilant(paysage, voileMenu);

    auto* panneau = paysage->addComponent<ScreenGoingSide>();
    // Relies on the name given in menuDefilant, whose returned component is not kept.
    panneau->Menu = paysage->findChild("MenuDefilant");
    panneau->BouttonMenu = menuBouton;
    panneau->Panel = voileMenu;

    // The component sits on the very object it measures: the column fills the screen area, so its
    // height and width drive the layout.
    auto* mise = groupe->addComponent<HomePaysageLayoutGroup>();
    mise->GO_parent = groupe;
    mise->GO_logo = groupe->findChild("logo");
    mise->GO_textes = groupe->findChild("textes");
    mise->GO_boutons_new = groupe->findChild("boutons_new");
    mise->GO_bouton_new_play = groupe->findChild("boutons_new/boutonPlay");
    mise->GO_daily_bonus = groupe->findChild("daily_bonus");
    // The carousel lies outside the column and is passed directly; on a notched screen the layout
    // raises it to 25.
    mise->notifications = carrousel;
    (void)fb;

    // The screen's gain animation, over everything while it plays.
    AnimeGainBonus::Instancier(root);

    // Added once the tree is complete, so that when activation wakes it the children it may look
    // for already exist.
    auto* vue = root->addComponent<HomeView>();
    vue->ui_paysage = paysage;
    vue->ui_portrait = portrait;
    root->SetActive(true);
}

// Registers Build under the same Scenes value that names the root object.
void HomeScene::Register() { ScreenScenes::Register(Scenes::Home, [] { Build(); }); }
