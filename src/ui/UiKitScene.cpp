/*
 * Builds a show-case screen of interface parts and answers their events. build() sets the text
 * lookup, creates the root canvas with the scene component on it, publishes the button skins, then
 * lays out the parts row by row through Builder, which also records labels and buttons in the
 * scene. Several parts are created inactive, filled in and then activated, so that they wake with
 * their settings in place. Their callbacks lead back to the scene's handlers, which write to two
 * text lines, and chained timeouts play a swipe once the screen exists.
 */
#include "ui/UiKitScene.h"

#include <chrono>

#include "foundation/SetTimeout.h"
#include "foundation/Texte.h"
#include "platform/ArtSprites.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/PlaceholderArt.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Shadow.h"
#include "ui/AlphaCanvas.h"
#include "ui/BoutonBase.h"
#include "ui/ButtonSimple.h"
#include "ui/Chenillard.h"
#include "ui/ColorChanging.h"
#include "ui/EffectShowHide.h"
#include "ui/EffetLoading.h"
#include "ui/FlecheScaling.h"
#include "ui/Infobulle.h"
#include "ui/MontreTimer.h"
#include "ui/MyCanvasScaler.h"
#include "ui/SceneBuilding.h"
#include "ui/SwapSprite.h"
#include "ui/SwipeDetector.h"
#include "ui/TexteClignote.h"
#include "ui/TexteLinks.h"
#include "ui/Timer.h"
#include "ui/Tirelire.h"
#include "ui/TitreChenillard.h"
#include "ui/Tourne.h"
#include "ui/UIMovieClip.h"

namespace {

using platform::ArtCatalog;
using platform::ArtSprites;
using platform::GameObject;
using platform::TextAlign;
using platform::ui::Color;
using platform::ui::Image;
using platform::ui::RectTransform;
using platform::ui::RichTextLabel;
using platform::ui::Vec2;

using SceneBuilding::rect;
using SceneBuilding::rgb;
using SceneBuilding::stretch;

Image* image(GameObject* parent, const std::string& name, const std::string& sprite, Vec2 size, Vec2 pos,
             Color color = Color::white()) {
    return SceneBuilding::addImage(rect(parent, name, size, pos), sprite, color);
}

// Texts of the unit words the countdown writes, for this stand-alone screen.
std::string unitWords(int id) {
    switch (id) {
        case Texte::COC_JOUR: return "j";
        case Texte::COC_HEURE: return "h";
        case Texte::COC_MINUTE: return "m";
        case Texte::COC_SECONDE: return "s";
        // Ids other than the four units give an empty text, so the lookup has an answer for
        // whatever it is asked.
        default: return "";
    }
}

// Creates the parts that several rows share. It holds the scene so that each label and button it
// makes is also added to the scene's lists; movie clips are returned but not recorded.
class Builder {
public:
    Builder(UiKitScene* scene, GameObject* root) : scene_(scene), root_(root) {}

    RichTextLabel* label(GameObject* parent, const std::string& name, const std::string& text, Vec2 size, Vec2 pos,
                         float fontSize, Color color, TextAlign align = TextAlign::Center,
                         const std::string& material = "") {
        auto* l = rect(parent, name, size, pos)->addComponent<RichTextLabel>();
        l->setText(text);
        l->setFontSize(fontSize);
        // Every label has its box: the text shrinks to stay inside it.
        l->setAutoSize(true);
        // The text may shrink to 60 % of the requested size and does not grow past it: a 44 point
        // title stays between 26.4 and 44.
        l->setFontSizeRange(fontSize * 0.6f, fontSize);
        l->setWordWrap(false);
        l->setColor(color);
        l->setAlignment(align);
        l->setMaterial(material);
        l->setVerticalAlignment(platform::TextVerticalAlign::Middle);
        // Labels let the pointer through to the object they lie on. A label that must be pressed
        // itself, such as the link in the last row, has to turn this back on.
        l->setRaycastTarget(false);
        scene_->labels.push_back(l);
        return l;
    }

    // A skinned button as its template builds it: shadow, skin, icon, label and
    // click zone under an object with the toolkit button; wakes once configured.
    BoutonBase* bouton(GameObject* parent, const std::string& name, Vec2 size, Vec2 pos, int color, int taille,
                       int icone, const std::string& text, int id, bool noText = false, bool right = false) {
        GameObject* o = rect(parent, name, size, pos, false);
        auto* shadow = image(o, "Shadow", "button/shadow", size, {});
        shadow->setColor({0, 0, 0, 0.5f});
        shadow->setRaycastTarget(false);
        // The shadow, skin and text are stretched over the button, so they follow its rectangle
        // instead of keeping the size they were created with.
        stretch(&shadow->gameObject());
        auto* skin = image(o, "Image", "ui/white", size, {});
        stretch(&skin->gameObject());
        auto* icon = rect(o, "Icon", {60, 60}, {})->addComponent<Image>();
        icon->setRaycastTarget(false);
        auto& irt = icon->rectTransform();
        // Both anchors sit at the middle of the left edge, so the icon keeps its own size and is
        // placed from that point instead of being stretched.
        irt.setAnchors({0, 0.5f}, {0, 0.5f});
        GameObject* textObj = rect(o, "Text", size, {});
        stretch(textObj);
        auto* l = textObj->addComponent<RichTextLabel>();
        l->setFontSize(size.y * 0.36f);
        l->setAutoSize(true);
        // The font follows the button's height: a button 64 high gets between 14.08 and 23.04.
        l->setFontSizeRange(size.y * 0.22f, size.y * 0.36f);
        l->setWordWrap(false);
        l->setAlignment(TextAlign::Center);
        l->setVerticalAlignment(platform::TextVerticalAlign::Middle);
        l->setMaterial("BubCyrilic_Butons");
        l->setRaycastTarget(false);
        scene_->labels.push_back(l);
        GameObject* zone = rect(o, "ClickZone", size, {});
        auto* button = o->addComponent<platform::ui::Button>();
        button->setTargetGraphic(skin);
        button->setTransition(platform::ui::Selectable::Transition::SpriteSwap);
        auto* b = o->addComponent<BoutonBase>();
        b->image = &skin->gameObject();
        b->icon = &icon->gameObject();
        b->text = textObj;
        b->click_zone = zone;
        b->shadowImg = shadow;
        b->shadow = &shadow->rectTransform();
        // The padding is a tenth of the button, capped at 16 across and 6 down. A 200 by 64 button
        // gets 16 and 6; a 100 by 52 one gets 10 and 5.2, so small buttons keep room for their
        // text.
        b->labelPadding = {std::min(16.0f, size.x * 0.1f), std::min(6.0f, size.y * 0.1f)};
        b->color = color;
        b->taille = taille;
        b->icone = icone;
        b->no_text = noText;
        b->iconeADroite = right;
        b->ID = id;
        b->SetText(text);
        // The buttons share one handler, which tells them apart by the number it receives.
        b->AddClickListener(platform::Delegate<int>::bind<&UiKitScene::OnBouton>(scene_));
        o->SetActive(true);
        scene_->boutons.push_back(b);
        return b;
    }

    UIMovieClip* clip(GameObject* parent, const std::string& name, Vec2 size, Vec2 pos, float frameTime) {
        GameObject* o = rect(parent, name, size, pos, false);
        o->addComponent<Image>()->setRaycastTarget(false);
        auto* c = o->addComponent<UIMovieClip>();
        // The two loops give 12 sprites, six colours in each of two forms. At a frame time of 0.25
        // a full loop therefore lasts 3 seconds.
        for (int colour = 1; colour <= 6; ++colour) c->Sprites.push_back(ArtSprites::get(ArtCatalog::pieceSprite(colour, 1)));
        for (int colour = 1; colour <= 6; ++colour) c->Sprites.push_back(ArtSprites::get(ArtCatalog::pieceSprite(colour, 4)));
        c->Loop = true;
        c->FrameTime = frameTime;
        // The image and the sprites must be there before this: UIMovieClip looks both up in Awake,
        // and with an empty list it logs an error and stays unusable.
        o->SetActive(true);
        return c;
    }

    GameObject* root() const { return root_; }

private:
    UiKitScene* scene_;
    GameObject* root_;
};

// Loads the button skins and icons into two components on one holder object. build() calls it
// before it makes the first button, and the holder stays inactive until its lists are full.
void publishSkins(GameObject* root) {
    GameObject* holder = rect(root, "Skins", {1, 1}, {}, false);
    auto* colors = holder->addComponent<BoutonColors>();
    // Sprites are pushed in colour order, so a colour's number is also its index in each of the
    // four lists. Skipping a colour would shift the ones after it.
    for (int c = 0; c < BoutonColors::kColorCount; ++c) {
        colors->textures_up.push_back(ArtSprites::get(ArtCatalog::buttonSprite(c, 0, "up")));
        colors->textures_over.push_back(ArtSprites::get(ArtCatalog::buttonSprite(c, 0, "over")));
        colors->textures_down.push_back(ArtSprites::get(ArtCatalog::buttonSprite(c, 0, "down")));
        colors->textures_disabled.push_back(ArtSprites::get(ArtCatalog::buttonSprite(c, 0, "disabled")));
    }
    // Thicker borders for the bigger sizes.
    colors->buttons_sizes = {1.0f, 0.8f, 0.6f};
    auto* icons = holder->addComponent<BoutonIcones>();
    // As with the colours, the position in the list is the icon's number.
    for (int i = 0; i < BoutonIcones::kIconCount; ++i) icons->textures_icones.push_back(ArtSprites::get(ArtCatalog::iconSprite(i)));
    holder->SetActive(true);
}

// Indexed by colour number in the first row, so it needs at least BoutonColors::kColorCount names,
// in the same order as the colours.
const char* kColourNames[] = {"Bleu", "Jaune", "Orange", "Rouge", "Vert", "Rose", "Fermer"};

}  // namespace

UiKitScene* UiKitScene::build(platform::Engine& engine) {
    // Set before anything is built, so the countdown finds its unit words from its first text on.
    Texte::SetTextLookup(&unitWords);
    GameObject* root = engine.createObject("UiKitCanvas");
    root->addComponent<platform::ui::Canvas>();
    root->addComponent<platform::ui::CanvasScaler>();
    root->addComponent<Layout::MyCanvasScaler>();
    // The scene lives on the root canvas, and the callbacks bound below point at it. Builder needs
    // it too, so it comes before the first part.
    auto* scene = root->addComponent<UiKitScene>();
    Builder b(scene, root);
    publishSkins(root);

    auto* bg = image(root, "Background", "ui/white", {0, 0}, {}, rgb(38, 30, 78));
    // The background is created with no size and gets its extent from being stretched over the
    // canvas.
    stretch(&bg->gameObject());
    bg->setRaycastTarget(false);

    auto* header = image(root, "Header", "panel/header", {720, 84}, {0, 460});
    b.label(&header->gameObject(), "Title", "Kit d'interface", {680, 70}, {0, 2}, 44, Color::white(),
            TextAlign::Center, "BubCyrilic_OutlineShadow");

    // Row 1: the seven colours.
    for (int c = 0; c < BoutonColors::kColorCount; ++c)
        b.bouton(root, std::string("Couleur") + kColourNames[c], {100, 52}, {-318 + c * 106.0f, 372}, c,
                 BoutonColors::SMALL, BoutonIcones::NONE, kColourNames[c], c);

    // Row 2: sizes, icons on either side, an icon alone, blinking.
    b.bouton(root, "Grand", {200, 76}, {-262, 284}, BoutonColors::VERT, BoutonColors::BIG, BoutonIcones::PLAY,
             "Jouer", 10);
    // The last two arguments keep the text and ask for the icon on the right. The numbers from 10
    // up keep this row apart from the colour buttons, which use their colour number, 0 to 6.
    b.bouton(root, "Moyen", {200, 64}, {-44, 284}, BoutonColors::BLEU, BoutonColors::MEDIUM, BoutonIcones::GEM,
             "Gemmes", 11, false, true);
    // An empty text with noText set leaves the icon alone on the button.
    b.bouton(root, "Icone", {64, 64}, {110, 284}, BoutonColors::ORANGE, BoutonColors::MEDIUM, BoutonIcones::HOME, "",
             12, true);
    BoutonBase* blink = b.bouton(root, "Clignote", {200, 64}, {262, 284}, BoutonColors::JAUNE, BoutonColors::MEDIUM,
                                 BoutonIcones::CADEAU, "Cadeau !", 13);
    blink->SetClignoteSpeed(0.4f);
    blink->SetClignote(true);

    // Row 3: light buttons.
    auto* tile = image(root, "TuileSimple", "panel/popup", {260, 64}, {-230, 196}, rgb(255, 240, 210));
    auto* tileShadow = tile->gameObject().addComponent<platform::ui::Shadow>();
    tileShadow->setEffectDistance({3, -3});
    auto* simple = tile->gameObject().addComponent<ButtonSimple>();
    // This callback carries no number, unlike the one of the skinned buttons, so the light button
    // has a handler of its own.
    simple->AddClickListener(platform::Callback::bind<&UiKitScene::OnLightButton>(scene));
    b.label(&tile->gameObject(), "Texte", "Bouton simple", {240, 56}, {}, 26, rgb(90, 40, 20));
    // Kept in the scene because the button handlers and the end of the countdown write here.
    scene->status = b.label(root, "Statut", "Touche un bouton", {440, 50}, {140, 196}, 26, rgb(255, 235, 150),
                            TextAlign::Left);

    // Row 4: countdown with its clock hand, piggy bank, tooltip.
    auto* timerBack = image(root, "TimerFond", "panel/tooltip", {230, 70}, {-250, 104});
    auto* hand = image(&timerBack->gameObject(), "Montre", ArtCatalog::iconSprite(BoutonIcones::TIMER), {44, 44},
                       {-80, 0});
    hand->gameObject().addComponent<MontreTimer>();
    GameObject* timerObj = rect(&timerBack->gameObject(), "Timer", {150, 60}, {24, 0}, false);
    // The timer is added while its object is inactive; the label and the completion callback are
    // attached before it is activated below.
    scene->timer = timerObj->addComponent<ElementsCommuns::Timer>();
    scene->timer->textColor = ElementsCommuns::Timer::RED;
    auto* timerLabel = timerObj->addComponent<RichTextLabel>();
    timerLabel->setFontSize(30);
    timerLabel->setAlignment(TextAlign::Center);
    timerLabel->setVerticalAlignment(platform::TextVerticalAlign::Middle);
    timerLabel->setRaycastTarget(false);
    // This label is made by hand and not through Builder, so it has to be added to the scene's
    // list here. The piggy bank's label below needs the same.
    scene->labels.push_back(timerLabel);
    scene->timer->texte = timerLabel;
    scene->timer->OnTimerComplete = platform::Callback::bind<&UiKitScene::OnTimerDone>(scene);
    timerObj->SetActive(true);
    const long long now = platform::Clock::nowSeconds();
    // SetTimeEnd is given a moment and not a duration: the current second plus 3 * 60 + 25 = 205,
    // so the countdown starts at 3 minutes 25.
    scene->timer->SetTimeEnd(now + 3 * 60 + 25);

    auto* piggyBack = image(root, "TirelireFond", "panel/tooltip", {230, 70}, {0, 104});
    image(&piggyBack->gameObject(), "Cochon", ArtCatalog::iconSprite(BoutonIcones::TIRELIRE), {44, 44}, {-88, 0});
    GameObject* piggyObj = rect(&piggyBack->gameObject(), "Montant", {180, 60}, {22, 0});
    auto* piggy = piggyObj->addComponent<Tirelire>();
    auto* piggyLabel = piggyObj->addComponent<RichTextLabel>();
    piggyLabel->setFontSize(26);
    piggyLabel->setAlignment(TextAlign::Center);
    piggyLabel->setVerticalAlignment(platform::TextVerticalAlign::Middle);
    piggyLabel->setRaycastTarget(false);
    scene->labels.push_back(piggyLabel);
    piggy->texte = piggyLabel;
    // The amount is set last, once the label that shows it is attached.
    piggy->SetTirelire(1250);

    GameObject* bubbleObj = rect(root, "Infobulle", {230, 80}, {255, 104}, false);
    auto* bubbleImg = bubbleObj->addComponent<Image>();
    bubbleImg->setSprite(ArtSprites::get("panel/tooltip"));
    bubbleImg->setType(Image::Type::Sliced);
    auto* bubble = bubbleObj->addComponent<Infobulle>();
    // The zone has the bubble's own size, 230 by 80, and so covers it whole.
    GameObject* zone = rect(bubbleObj, "Zone", {230, 80}, {});
    zone->addComponent<Image>();
    bubble->zone = zone;
    bubble->texte = b.label(bubbleObj, "Texte", "", {210, 70}, {}, 26, rgb(255, 240, 200));
    bubble->persistance = -1;  // stays up on this screen
    bubbleObj->SetActive(true);
    // The text is given before the bubble is asked to show itself, and both calls wait until the
    // object is active.
    bubble->SetText("Une info-bulle");
    bubble->AfficherInfo();

    // Row 5: a movie clip, a chaser title, a breathing arrow.
    auto* clipBack = image(root, "ClipFond", "cell/plain", {100, 100}, {-300, -10});
    b.clip(&clipBack->gameObject(), "Clip", {84, 84}, {}, 0.25f);
    auto* titleBack = image(root, "TitreFond", "panel/header", {360, 110}, {0, -10});
    GameObject* titleObj = rect(&titleBack->gameObject(), "Titre", {340, 110}, {}, false);
    // The object stays inactive until its lights are listed: the component's Start calls
    // StartLights(), which goes through the list once, so a light added later would not be set
    // going.
    auto* chaser = titleObj->addComponent<TitreChenillard>();
    chaser->texte = b.label(titleObj, "Texte", "", {320, 50}, {0, -16}, 32, Color::white(), TextAlign::Center,
                            "BubCyrilic_OutlineShadow");
    for (int i = 0; i < 8; ++i) {
        // The lights stand 40 apart, from -140 to 140, centred on the title.
        UIMovieClip* light = b.clip(titleObj, "Lumiere" + std::to_string(i), {26, 26}, {-140 + i * 40.0f, 30}, 0.12f);
        // Clips play by default. This one is held still until StartLights() sets it playing with
        // its own clock offset.
        light->IsPlaying = false;
        chaser->lights.emplace_back(light);
    }
    // Shows at once, as the label is already attached. The second title is just stored and appears
    // at the first swap.
    chaser->SetTitre("Machine a sous");
    chaser->SetTitre2("Tente ta chance");
    titleObj->SetActive(true);
    auto* arrow = image(root, "Fleche", ArtCatalog::iconSprite(BoutonIcones::FLECHE_BAS), {70, 70}, {240, -10});
    arrow->gameObject().addComponent<FlecheScaling>();
    auto* spinner = image(root, "Rosace", ArtCatalog::iconSprite(BoutonIcones::COUPE), {70, 70}, {320, -10});
    // The negative speed turns it the opposite way from the default; a full turn takes 360 / 55,
    // about 6.5 seconds.
    spinner->gameObject().addComponent<Tourne>()->vitesse = -55;

    // Row 6: the show-hide effect and the looping effects.
    GameObject* popObj = rect(root, "Apparition", {180, 80}, {-200, -130}, false);
    auto* popImg = popObj->addComponent<Image>();
    popImg->setSprite(ArtSprites::get("panel/popup"));
    popImg->setType(Image::Type::Sliced);
    auto* effect = popObj->addComponent<EffectShowHide>();
    effect->isEffectShow = true;
    effect->animScale = effect->animAlpha = effect->animY = true;
    effect->DecalageYStart = -40;
    effect->Delay = 0.3f;
    effect->Duration = 0.4f;
    b.label(popObj, "Texte", "Apparition", {170, 60}, {}, 26, rgb(90, 40, 20));
    popObj->SetActive(true);
    // Called once the object is active and the animation's settings are filled in.
    effect->StartDelayed();

    GameObject* pulse = rect(root, "Pulsation", {70, 70}, {-50, -130});
    // The gem is a child of this object, so the group's alpha covers it as well.
    pulse->addComponent<platform::ui::CanvasGroup>();
    pulse->addComponent<AlphaCanvas>();
    image(pulse, "Gemme", ArtCatalog::iconSprite(BoutonIcones::GEM), {70, 70}, {});

    GameObject* lightsRow = rect(root, "Chenillard", {240, 30}, {110, -108}, false);
    // The lamps are added before the row is activated, so the effect wakes with its full list.
    // They run from -105 to 105 in steps of 30.
    auto* chen = lightsRow->addComponent<Chenillard>();
    for (int i = 0; i < 8; ++i)
        chen->lumieres.emplace_back(image(lightsRow, "Lampe" + std::to_string(i), "ui/disc", {24, 24},
                                          {-105 + i * 30.0f, 0}, rgb(255, 220, 80)));
    lightsRow->SetActive(true);

    GameObject* stripeMask = rect(root, "Chargement", {240, 24}, {110, -150});
    // The mask hides what lies outside its 240 wide area, so the longer band can slide under it
    // without showing its ends beyond the gauge.
    stripeMask->addComponent<platform::ui::RectMask2D>();
    auto* stripeBack = image(stripeMask, "Fond", "gauge/back", {240, 24}, {});
    stripeBack->setRaycastTarget(false);
    // The 17 stripes are 8 wide and 17 apart, centred from -136 to 136. They fill the 280 of the
    // band exactly, from -140 to 140, which leaves 20 of spare stripes on either side of the mask.
    GameObject* stripe = rect(stripeMask, "Bande", {280, 24}, {0, 0});
    for (int i = 0; i < 17; ++i)
        image(stripe, "Raie" + std::to_string(i), "ui/white", {8, 24}, {-136 + i * 17.0f, 0}, rgb(120, 200, 255));
    GameObject* loadingObj = rect(stripeMask, "Effet", {1, 1}, {}, false);
    auto* loading = loadingObj->addComponent<EffetLoading>();
    // The effect sits on its own object and is pointed at the band; the mask and the gauge's back
    // are not its target.
    loading->tr = &RectTransform::of(*stripe);
    loading->speed = 20;
    loadingObj->SetActive(true);

    auto* colourText = b.label(root, "Couleurs", "Couleurs", {130, 40}, {305, -108}, 24, Color::white());
    colourText->gameObject().addComponent<ColorChanging>()->Color2 = rgb(255, 120, 180);
    auto* blinkText = b.label(root, "Clignotant", "Clignote", {130, 40}, {305, -152}, 24, Color::white());
    blinkText->gameObject().addComponent<TexteClignote>();

    GameObject* swapObj = rect(root, "Echange", {64, 64}, {-340, -130}, false);
    swapObj->addComponent<Image>();
    swapObj->addComponent<platform::ui::Button>();
    auto* swap = swapObj->addComponent<SwapSprite>();
    // Both sprites are set before the object is activated, so the swap wakes with a complete pair.
    swap->Sprite1 = ArtSprites::get(ArtCatalog::iconSprite(BoutonIcones::MUSIC_ON));
    swap->Sprite2 = ArtSprites::get(ArtCatalog::iconSprite(BoutonIcones::MUSIC_OFF));
    swapObj->SetActive(true);

    // Row 7: the swipe area and a link.
    auto* swipeBack = image(root, "ZoneGlisser", "panel/popup", {700, 150}, {0, -296}, rgb(220, 235, 255));
    // The swipe is detected on the panel itself. The two labels on it do not take the pointer, so
    // a gesture that begins on the text still reaches the panel.
    auto* swipe = swipeBack->gameObject().addComponent<Gesture::SwipeDetector>();
    swipe->AddSwipeLeftListener(platform::Callback::bind<&UiKitScene::OnSwipeLeft>(scene));
    swipe->AddSwipeRightListener(platform::Callback::bind<&UiKitScene::OnSwipeRight>(scene));
    b.label(&swipeBack->gameObject(), "Consigne", "<b>Glisse ici</b> vers la gauche ou la droite", {660, 50},
            {0, 30}, 28, rgb(40, 50, 110));
    scene->swipeStatus =
        b.label(&swipeBack->gameObject(), "Geste", "Aucun geste", {660, 44}, {0, -28}, 26, rgb(200, 40, 90));

    auto* linkText = b.label(root, "Lien",
                             "Besoin d'aide ? <link=https://zanfora.example/aide><color=#FFD750><u>Ouvre l'aide</u>"
                             "</color></link>",
                             {700, 50}, {0, -410}, 28, Color::white());
    // label() switched this off; the link has to receive the press itself.
    linkText->setRaycastTarget(true);
    linkText->gameObject().addComponent<TexteLinks>();

    // Starts the scripted swipe. The press comes after 0.4, and the move and the release follow
    // 0.1 apart, so the gesture ends at about 0.6.
    SetTimeout::Add(platform::Callback::bind<&UiKitScene::ScriptedSwipeDown>(scene), 0.4f);
    return scene;
}

void UiKitScene::setStatus(const std::string& s) {
    // The buttons of the first rows exist before the status line does, so the pointer is checked.
    if (status) status->setText(s);
}

void UiKitScene::OnBouton(int id) { setStatus("Bouton " + std::to_string(id) + " touche"); }
void UiKitScene::OnLightButton() { setStatus("Bouton simple touche"); }
void UiKitScene::OnSwipeLeft() {
    // Gestures have their own line, so they do not overwrite the last button message.
    if (swipeStatus) swipeStatus->setText("Dernier geste : vers la gauche");
}
void UiKitScene::OnSwipeRight() {
    if (swipeStatus) swipeStatus->setText("Dernier geste : vers la droite");
}
void UiKitScene::OnTimerDone() { setStatus("Compte a rebours fini"); }

namespace {
// Gives a screen point dx to the side of the swipe area's centre: with the centre at x = 640, -150
// gives 490 and 150 gives 790. The area is looked up on each call by its path, which must match
// the names used in build(). If it is not found, the point is counted from the origin.
Vec2 swipePoint(float dx) {
    GameObject* zone = platform::Engine::current().find("UiKitCanvas/ZoneGlisser");
    Vec2 c = zone ? platform::ui::Input::screenPointOf(*zone) : Vec2{};
    return {c.x + dx, c.y};
}
}  // namespace

void UiKitScene::ScriptedSwipeDown() {
    // The pointer is moved to the spot first, so the press happens where the pointer already is.
    platform::ui::Input::pointerMove(swipePoint(-150));
    platform::ui::Input::pointerDown(swipePoint(-150));
    // Each step books the next one, which keeps press, move and release in order and apart in
    // time.
    SetTimeout::Add(platform::Callback::bind<&UiKitScene::ScriptedSwipeMove>(this), 0.1f);
}
void UiKitScene::ScriptedSwipeMove() {
    // From -150 to 150 the pointer travels 300 to the right.
    platform::ui::Input::pointerMove(swipePoint(150));
    SetTimeout::Add(platform::Callback::bind<&UiKitScene::ScriptedSwipeUp>(this), 0.1f);
}
// Released where the move ended, so the distance of the swipe stays 300.
void UiKitScene::ScriptedSwipeUp() { platform::ui::Input::pointerUp(swipePoint(150)); }
