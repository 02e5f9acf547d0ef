/*
 * Builds the shell's objects in code: the boot scene, the pop-up canvas, the dialog trees and the
 * screens. Register ties names to builders, which run later when the engine or the pop-up system
 * needs the object. For a screen, BuildScreen asks ScreenScenes first and falls back to the scene
 * stored by SetOwnScene. BuildLoadingScene instead builds at once, keeping its tree inactive until
 * the components' fields are wired. Siblings are created from back to front, and the canvases'
 * sorting orders decide which layer covers which.
 */
#include "app/ShellTemplates.h"

#include <algorithm>
#include <map>
#include <memory>

#include "app/Boutons_Actions.h"
#include "app/GameController.h"
#include "app/DataPopUp_Dialog.h"
#include "app/IframeZN.h"
#include "app/PopUpAide.h"
#include "app/PopUpDialogue.h"
#include "app/PopUpTemplates.h"
#include "app/PopUpsManager.h"
#include "app/ScreenLoader.h"
#include "app/ScreenScenes.h"
#include "app/ViewManager.h"
#include "foundation/Logger.h"
#include "net/ModelTexte.h"
#include "platform/ArtSprites.h"
#include "platform/Engine.h"
#include "platform/PlaceholderArt.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "ui/BoutonBase.h"
#include "ui/BoutonColors.h"
#include "ui/BoutonIcones.h"
#include "ui/ResolutionUtils.h"
#include "ui/SceneBuilding.h"
#include "ui/TailleCommune.h"
#include "ui/TexteLinks.h"

namespace {

using platform::ArtCatalog;
using platform::ArtSprites;
using platform::GameObject;
using platform::ui::Canvas;
using platform::ui::CanvasGroup;
using platform::ui::CanvasScaler;
using platform::ui::Color;
using platform::ui::HorizontalLayoutGroup;
using platform::ui::TextAnchor;
using platform::ui::VerticalLayoutGroup;
using platform::ui::Image;
using platform::ui::RectTransform;
using platform::ui::Transform;
using platform::ui::RichTextLabel;
using platform::ui::Vec2;

using SceneBuilding::addImage;
using SceneBuilding::addLabel;
using SceneBuilding::fitSizes;
using SceneBuilding::inset;
using SceneBuilding::rect;
using SceneBuilding::rgb;
using SceneBuilding::stretched;

// Gives an object its own canvas and drawing order. The orders used here run from 0 for a screen
// and 20 for pop-ups to 900 for the loader and 950 to 970 for its overlays. A match of 1 scales by
// the height.
Canvas* canvas(GameObject* o, int order) {
    auto* c = o->addComponent<Canvas>();
    c->setSortingOrder(order);
    o->addComponent<CanvasScaler>()->setMatchWidthOrHeight(1);
    return c;
}

// The dialog's slots carry asleep buttons.
GameObject* bouton(GameObject* parent, const std::string& name, Vec2 size, Vec2 pos,
                   RichTextLabel** labelOut = nullptr) {
    return SceneBuilding::dialogButton(parent, name, size, pos, true, labelOut);
}

void skins(GameObject* parent) {
    GameObject* holder = rect(parent, "Skins", {1, 1}, {});
    // Inactive while the tables are filled, so the skin components are switched on with their
    // lists complete.
    holder->SetActive(false);
    auto* colors = holder->addComponent<BoutonColors>();
    // The four lists are filled in step, so the colour number is the index into each of them.
    // Skipping a colour would shift the ones after it.
    for (int c = 0; c < BoutonColors::kColorCount; ++c) {
        colors->textures_up.push_back(ArtSprites::get(ArtCatalog::buttonSprite(c, 0, "up")));
        colors->textures_over.push_back(ArtSprites::get(ArtCatalog::buttonSprite(c, 0, "over")));
        colors->textures_down.push_back(ArtSprites::get(ArtCatalog::buttonSprite(c, 0, "down")));
        colors->textures_disabled.push_back(ArtSprites::get(ArtCatalog::buttonSprite(c, 0, "disabled")));
    }
    colors->buttons_sizes = {1.0f, 0.8f, 0.6f};
    auto* icons = holder->addComponent<BoutonIcones>();
    for (int i = 0; i < BoutonIcones::kIconCount; ++i)
        icons->textures_icones.push_back(ArtSprites::get(ArtCatalog::iconSprite(i)));
    holder->SetActive(true);
}

// The dialog: a panel with a title ribbon, the text bubble (in a column whose
// layout gives it the height the dialog asks for), the second text, a close
// button in the corner and one centred row of slots (left to right, or the
// other way round on the inverted template); hidden slots take no room.
void dialogue(GameObject& root, bool inverse) {
    constexpr float kLargeur = 620, kHauteur = 490;
    // The root gets its fixed size first; the title, the close button and the row below are placed
    // from the same two constants.
    auto& rt = RectTransform::of(root);
    rt.setSizeDelta({kLargeur, kHauteur});
    root.addComponent<CanvasGroup>();
    // Created first, so the panel's background is drawn behind the parts added after it.
    addImage(stretched(&root, "Fond"), "panel/popup");
    GameObject* groupe = rect(&root, "GroupeTitre", {500, 90}, {0, kHauteur / 2 - 20});
    addImage(groupe, "panel/header");
    GameObject* titreObj = stretched(groupe, "Titre");
    inset(titreObj, 30, 10);
    // Starts empty, as do the two text labels; the dialog component receives pointers to them and
    // puts the real texts in. The size may shrink from 40 down to 20 to fit a long title.
    auto* titre = fitSizes(addLabel(titreObj, "", 40, Color::white()), 20, 40, false);

    // The column under the title: the bubble's preferred height sets its size.
    GameObject* corps = rect(&root, "Corps", {540, 360}, {0, 0});
    auto& crt = RectTransform::of(*corps);
    // Anchor and pivot are both at the top, so the column hangs 78 below the panel's upper edge
    // and a change of height moves its lower end only.
    crt.setAnchors({0.5f, 1}, {0.5f, 1});
    crt.setPivot({0.5f, 1});
    crt.setAnchoredPosition({0, -78});
    auto* colonne = corps->addComponent<VerticalLayoutGroup>();
    colonne->setChildAlignment(TextAnchor::UpperCenter);
    colonne->setChildControlWidth(true);
    // The layout must control the height for the bubble's preferred height to count; with forced
    // expansion off below, the bubble does not stretch over the whole column.
    colonne->setChildControlHeight(true);
    colonne->setChildForceExpandWidth(true);
    colonne->setChildForceExpandHeight(false);
    GameObject* bulle = rect(corps, "Bulle", {540, 250}, {});
    addImage(bulle, "ui/white", rgb(247, 229, 200));
    auto* layout = bulle->addComponent<platform::ui::LayoutElement>();
    // A starting value: the element is handed to the dialog as layoutBulle, through which the
    // height is changed later.
    layout->setPreferredHeight(250);
    GameObject* texteObj = stretched(bulle, "Texte");
    inset(texteObj, 20, 12);
    auto* texte = fitSizes(addLabel(texteObj, "", 30, rgb(70, 40, 20), true, ""), 16, 30, true);

    // Anchored to the panel's bottom: the dialog moves it above or below the row.
    GameObject* texte2Obj = rect(&root, "Texte2", {540, 60}, {0, 160});
    auto& t2 = RectTransform::of(*texte2Obj);
    t2.setAnchors({0.5f, 0}, {0.5f, 0});
    auto* texte2 = fitSizes(addLabel(texte2Obj, "", 24, rgb(90, 60, 30), true, ""), 14, 24, true);

    GameObject* close = bouton(&root, "BoutonClose", {72, 72}, {kLargeur / 2 - 20, kHauteur / 2 - 20});
    auto* closeBtn = close->getComponent<BoutonBase>();
    closeBtn->color = BoutonColors::CLOSE;
    closeBtn->taille = BoutonColors::SMALL;
    closeBtn->icone = BoutonIcones::NONE;
    // The cross is drawn as the letter X, not as an icon, so the button's text has to stay enabled
    // and its padding is set to zero.
    closeBtn->no_text = false;
    closeBtn->labelPadding = {0, 0};
    closeBtn->SetText("X");

    // The row is 84 high, so its centre sits at 40 + 42 and its lower edge 40 above the panel's
    // bottom. The width of 580 holds three buttons of 180 with two gaps of 16, which make 572.
    GameObject* rangee = rect(&root, "Boutons", {kLargeur - 40, 84}, {0, 40 + 42});
    auto& rrt = RectTransform::of(*rangee);
    rrt.setAnchors({0.5f, 0}, {0.5f, 0});
    auto* ligne = rangee->addComponent<HorizontalLayoutGroup>();
    ligne->setChildAlignment(TextAnchor::MiddleCenter);
    ligne->setSpacing(16);
    // The layout places the slots but leaves their size alone, so each button keeps the size it is
    // given.
    ligne->setChildControlWidth(false);
    ligne->setChildControlHeight(false);
    ligne->setChildForceExpandWidth(false);
    ligne->setChildForceExpandHeight(false);
    // Only the order on screen is reversed: boutons[0] stays the first button in the data on both
    // templates.
    ligne->setReverseArrangement(inverse);

    // The component is added after its parts exist and gets plain pointers to them; they belong to
    // the same tree as the component.
    auto* p = root.addComponent<PopUps::PopUpDialogue>();
    p->titre = titre;
    p->texte = texte;
    p->texte2 = texte2;
    p->groupeTitre = groupe;
    p->boutonClose = close;
    p->layoutBulle = layout;
    // The row's labels share one size.
    auto* taille = rangee->addComponent<TailleCommune>();
    for (int i = 0; i < 3; ++i) {
        // Filled by the button builder through its last argument, then handed to the shared
        // sizing.
        RichTextLabel* l = nullptr;
        p->boutons.push_back(bouton(rangee, "Bouton" + std::to_string(i), {180, 84}, {}, &l));
        taille->Ajouter(l);
    }
}

// The web page frame: a black ground, the upright title bar along the top and
// the sideways one along the right edge, each with its title and a close
// button bound to the scene action that closes the page.
void cadrePageWeb(GameObject* o) {
    auto* chrome = o->addComponent<IframeZN>();
    auto* actions = o->addComponent<Boutons::Boutons_Actions>();
    // Bound to the component on this same object, so the close buttons and their target belong to
    // one tree.
    const auto fermer = platform::Callback::bind<&Boutons::Boutons_Actions::CloseIframe>(actions);
    auto boutonFermer = [&](GameObject* barre) {
        GameObject* b = bouton(barre, "BoutonClose", {60, 60}, {0, 0});
        auto* base = b->getComponent<BoutonBase>();
        base->color = BoutonColors::CLOSE;
        base->taille = BoutonColors::SMALL;
        base->icone = BoutonIcones::NONE;
        base->no_text = false;
        base->SetText("X");
        base->AddClickListener(fermer);
        // The shared builder leaves its buttons asleep, and nothing in this function wakes them
        // later, so each is switched on here.
        b->SetActive(true);
        return b;
    };

    GameObject* haut = rect(o, "BarreHaut", {0, 70}, {0, 0});
    auto& hrt = RectTransform::of(*haut);
    // With the anchors on both upper corners, a width of 0 means the parent's full width; the bar
    // keeps its height of 70.
    hrt.setAnchors({0, 1}, {1, 1});
    hrt.setPivot({0.5f, 1});
    addImage(haut, "panel/header");
    chrome->texteHaut = addLabel(rect(haut, "Titre", {520, 60}, {0, 0}), "", 34, Color::white());
    GameObject* closeHaut = boutonFermer(haut);
    auto& chrt = RectTransform::of(*closeHaut);
    // Anchored to the bar's right end, so the button stays 40 from the edge at any screen width.
    chrt.setAnchors({1, 0.5f}, {1, 0.5f});
    chrt.setAnchoredPosition({-40, 0});
    chrome->groupeHaut = haut;
    chrome->boutonCloseHaut = closeHaut->getComponent<BoutonBase>();

    GameObject* cote = rect(o, "BarreCote", {70, 0}, {0, 0});
    auto& srt = RectTransform::of(*cote);
    // The same scheme turned round: a height of 0 between the two right corners means the full
    // height, with a fixed width of 70.
    srt.setAnchors({1, 0}, {1, 1});
    srt.setPivot({1, 0.5f});
    addImage(cote, "panel/header");
    GameObject* titreCote = rect(cote, "Titre", {900, 60}, {0, 0});
    // Turned by -90 degrees, the 900 by 60 label takes 60 across and 900 down, which fits the
    // bar's width of 70.
    Transform::of(*titreCote).setLocalEulerAngles({0, 0, -90});
    chrome->texteRotated = addLabel(titreCote, "", 34, Color::white());
    GameObject* closeBas = boutonFermer(cote);
    auto& cbrt = RectTransform::of(*closeBas);
    cbrt.setAnchors({0.5f, 0}, {0.5f, 0});
    cbrt.setAnchoredPosition({0, 40});
    chrome->groupeRotated = cote;
    chrome->boutonCloseBas = closeBas->getComponent<BoutonBase>();
    // The frame starts with the upright bar showing; both bars are built, so changing over only
    // takes switching them.
    cote->SetActive(false);
}

void canvasPopUps(GameObject& root) {
    canvas(&root, 20);
    // One group on the pop-up canvas lets its whole content be faded or blocked together.
    root.addComponent<CanvasGroup>();
}

// A placeholder screen: the generated background under the game's title
// ribbon. It shows no card, so a dialog over it stands alone, and no internal
// name: the player sees the game, not its scene ids.
template <class T>
void placeholder(Scenes id, Color teinte) {
    // The root bears the name that ScenesName gives the id, the same name under which Register
    // files the scene.
    GameObject* root = GameObject::Create(std::string(ScenesName(id)));
    canvas(root, 0);
    addImage(stretched(root, "Fond"), "bg/screen", teinte);
    GameObject* titre = rect(root, "Titre", {600, 140}, {0, -40});
    auto& trt = RectTransform::of(*titre);
    // The top anchor and pivot make the -40 a gap below the upper edge, whatever the screen's
    // height.
    trt.setAnchors({0.5f, 1}, {0.5f, 1});
    trt.setPivot({0.5f, 1});
    addImage(titre, "panel/header");
    addLabel(stretched(titre, "Nom"), "Zanfora", 64, Color::white());
    // The duration is copied now, so a later change of placeholderExit reaches only screens built
    // after it.
    root->addComponent<T>()->exitSeconds = ShellTemplates::placeholderExit;
}

// The scene each feature gives its screen at start-up; kept across the
// tests' resets of ScreenScenes, which only drop the later replacements.
std::map<int, void (*)()>& ownScenes() {
    // Constructed on first use, so a feature may add its scene before anything else here has run.
    static std::map<int, void (*)()> t;
    return t;
}

// Builds the scene stored for the id; false when none was given, which BuildScreen passes on to
// its caller.
bool placeholder(Scenes id) {
    const auto it = ownScenes().find(static_cast<int>(id));
    if (it == ownScenes().end()) return false;
    it->second();
    return true;
}

}  // namespace

void ShellTemplates::Register(platform::Engine& engine) {
    // These names are looked up later by the engine: the pop-up manager, for one, is given
    // CANVAS_POPUPS in BuildLoadingScene.
    auto& t = engine.templates();
    t.registerTemplate(CANVAS_POPUPS, canvasPopUps);
    t.registerTemplate(DIALOGUE, [](GameObject& r) { dialogue(r, false); });
    t.registerTemplate(DIALOGUE_INVERT, [](GameObject& r) { dialogue(r, true); });
    RegisterPopUps();
    // Each screen's scene is looked up when it loads, so a feature that
    // registers its screen later still replaces the placeholder.
    for (Scenes id : ScreenScenes::Screens())
        engine.scenes().registerScene(std::string(ScenesName(id)), [id] { BuildScreen(id); });
}

bool ShellTemplates::BuildScreen(Scenes id) {
    // A builder in ScreenScenes wins over the one from SetOwnScene. Dropping it brings the
    // feature's own scene back at the next load.
    if (auto build = ScreenScenes::Get(id)) {
        build();
        return true;
    }
    return placeholder(id);
}

void ShellTemplates::BuildDialogue(GameObject& root, bool inverse) { dialogue(root, inverse); }

void ShellTemplates::RegisterPopUps() {
    // Ties each dialog kind to a template name and the builder of its tree. Both kinds use the
    // same data type and differ only in the order of the row.
    PopUpTemplates::Register<DataPopUp_Dialog>(KindOfPopup::Dialogue, DIALOGUE, [](GameObject& r) { dialogue(r, false); });
    PopUpTemplates::Register<DataPopUp_Dialog>(KindOfPopup::Dialogue_Invert, DIALOGUE_INVERT,
                                               [](GameObject& r) { dialogue(r, true); });
    // The level's help pop-ups.
    PopUps::PopUpAide::Register();
}

bool ShellTemplates::SetOwnScene(Scenes id, void (*build)()) {
    // Refused before the table is touched, so a wrong call leaves an earlier builder in place.
    if (!build || !ScreenScenes::IsScreen(id)) {
        Logger::LogError("[ShellTemplates] refused own scene", static_cast<int>(id));
        return false;
    }
    // A second call for the same id replaces the builder.
    ownScenes()[static_cast<int>(id)] = build;
    return true;
}

GameObject* ShellTemplates::BuildLoadingScene(platform::Engine& engine) {
    GameObject* root = engine.createObject("GameController");
    // Kept inactive until the end: components added below must not start before the fields they
    // rely on are set.
    root->SetActive(false);
    skins(root);
    auto* manager = root->addComponent<PopUpsManager>();
    manager->CanvasPopUps = CANVAS_POPUPS;
    root->addComponent<GameController>();
    // Watches the screen metrics once a frame and raises their change events.
    root->addComponent<Utilities::ResolutionUtils>();

    // The loading screen and its layers, drawn over everything.
    GameObject* l = GameObject::Create("ScreenLoader", root);
    // The loader's own object is held back too, as its many fields are filled one by one after the
    // component is added.
    l->SetActive(false);
    auto* loader = l->addComponent<ScreenLoader>();
    // Makes a full-screen layer: a canvas with the given order over one stretched, tinted image.
    // Content added to it later is drawn above that tint.
    auto layer = [&](const std::string& name, int order, Color c) {
        GameObject* o = GameObject::Create(name, l);
        auto* cv = canvas(o, order);
        addImage(stretched(o, "Fond"), "ui/white", c);
        return cv;
    };
    GameObject* lo = GameObject::Create("Loader", l);
    // Order 900 puts the loader above the screens (0) and pop-ups (20), but below its own overlays
    // (950 and up).
    loader->_loader = canvas(lo, 900);
    // Matches the width: a taller screen gives a taller loader, which moves the title.
    lo->getComponent<CanvasScaler>()->setMatchWidthOrHeight(0);
    lo->addComponent<CanvasGroup>();
    loader->FondLoading = ArtSprites::get("bg/loading");
    // Opaque, as the home background it stands for: the screen behind never shows through.
    loader->FondHome = ArtSprites::get("bg/loading");
    // Stays outside the content group created next, so fading LoaderAlpha leaves this background
    // as it is.
    loader->FondLoaderImage = addImage(stretched(lo, "Fond"), "bg/loading");
    GameObject* groupe = stretched(lo, "Contenu");
    loader->_loaderGroup = groupe;
    loader->LoaderAlpha = groupe->addComponent<CanvasGroup>();
    GameObject* titre = rect(groupe, "Titre", {600, 160}, {0, -25});
    auto& trt = RectTransform::of(*titre);
    trt.setAnchors({0.5f, 1}, {0.5f, 1});
    trt.setPivot({0.5f, 1});
    // The title's own group lets it fade apart from the rest of the content.
    titre->addComponent<CanvasGroup>();
    addImage(titre, "panel/header");
    addLabel(stretched(titre, "Nom"), "Zanfora", 72, Color::white());
    loader->TitreZn = &trt;
    // The gauge is three images at one position, drawn in order: back, fill, frame. The 500 by 32
    // fill leaves a margin of 10 at the sides and 6 above and below inside the 520 by 44 frame.
    addImage(rect(groupe, "Barre", {520, 44}, {0, -300}), "gauge/back");
    auto* fill = addImage(rect(groupe, "Remplissage", {500, 32}, {0, -300}), "gauge/fill");
    // A filled image uncovers part of the picture, so progress does not squash the bar's art.
    fill->setType(Image::Type::Filled);
    fill->setFillMethod(Image::FillMethod::Horizontal);
    loader->_progressBar = fill;
    addImage(rect(groupe, "Cadre", {520, 44}, {0, -300}), "gauge/frame");
    loader->_loadingText = addLabel(rect(groupe, "Pourcentage", {200, 50}, {0, -360}), "7%", 36, Color::white());
    loader->TexteJoue = addLabel(rect(groupe, "TexteJoue", {640, 160}, {0, -130}), "", 40, Color::white());
    loader->LoadingWord = addLabel(rect(groupe, "Loading", {400, 60}, {0, -240}), "", 40, Color::white());
    GameObject* musique = rect(groupe, "MusiquesAgreables", {600, 180}, {0, 60});
    addImage(musique, "panel/tooltip");
    loader->MusiquesAgreables = musique;
    loader->MusiquesAgreables_titre = addLabel(rect(musique, "Titre", {560, 50}, {0, 50}), "", 32, rgb(255, 220, 120));
    loader->MusiquesAgreables_texte1 =
        addLabel(rect(musique, "Texte1", {560, 40}, {0, 0}), "", 24, Color::white(), true, "");
    loader->MusiquesAgreables_texte2 =
        addLabel(rect(musique, "Texte2", {560, 40}, {0, -40}), "", 24, Color::white(), true, "");
    // Created after the content, so it lies over it. It starts fully transparent and takes no
    // pointer events, so it changes nothing until it is tinted.
    auto* dessus = addImage(stretched(lo, "FondParDessus"), "ui/white", rgb(0, 0, 0, 0));
    dessus->setRaycastTarget(false);
    loader->FondParDessus = dessus;
    // Barely visible at 0.01; the darker veil with the waiting points is a child that is switched
    // on separately.
    loader->_overlay = layer("Overlay", 950, rgb(0, 0, 0, 0.01f));
    GameObject* attente = stretched(&loader->_overlay->gameObject(), "Attente");
    addImage(attente, "ui/white", rgb(0, 0, 0, 0.6f))->setRaycastTarget(false);
    for (std::size_t i = 0; i < loader->_attentePoints.size(); ++i) {
        // The cast comes before the subtraction because an unsigned 0 - 1 would wrap. The first
        // three points land at -80, 0 and 80.
        auto* point = addImage(rect(attente, "Point" + std::to_string(i), {56, 56}, {(static_cast<float>(i) - 1) * 80, 0}),
                               "fx/glow");
        point->setRaycastTarget(false);
        loader->_attentePoints[i] = point;
    }
    loader->_attente = attente;
    // The points are built once and kept hidden, so showing the wait needs no new objects.
    attente->SetActive(false);
    loader->_overlayLoading = layer("OverlayLoading", 960, rgb(0, 0, 0, 0.6f));
    // At 970 it is the topmost layer built here, above an open web page (965).
    loader->_overlayConnection = layer("OverlayConnection", 970, rgb(20, 20, 30, 0.8f));
    addLabel(rect(&loader->_overlayConnection->gameObject(), "Texte", {600, 100}, {}), "...", 60, Color::white());
    // Above the loading overlay, which goes up while a page is open.
    loader->_iFrame = layer("IFrame", 965, rgb(0, 0, 0, 1));
    loader->_iFrameRect = &RectTransform::of(loader->_iFrame->gameObject());
    // Added after the layer's black ground, so the title bars are drawn over it.
    cadrePageWeb(&loader->_iFrame->gameObject());
    // The loader is switched on while the root is still inactive; the next line then starts the
    // whole finished tree together.
    l->SetActive(true);
    root->SetActive(true);
    return root;
}
