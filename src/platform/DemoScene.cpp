/*
 * Builds a show-case screen under one root canvas object and keeps it moving. The build step
 * creates every widget through the small helpers at the top and stores the ones needed later in
 * the component on the root. Start then hands some of those widgets to the tween engine, which
 * loops them without end. Clicks come back by two paths, the button's listener and the link
 * handler on the paragraph, and both end by rewriting the status line from the click count and the
 * last link id.
 */
#include "platform/DemoScene.h"

#include "platform/ArtSprites.h"
#include "platform/AudioBackend.h"
#include "platform/DeviceInfo.h"
#include "platform/Engine.h"
#include "platform/PlaceholderArt.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Shadow.h"
#include "platform/tween/Tweens.h"

namespace platform {
namespace {

using ui::Vec2;

// Only size and position are set, so a new object keeps the transform's default anchors; a caller
// that wants others sets them afterwards, as the background does.
GameObject* rect(GameObject* parent, const std::string& name, Vec2 size, Vec2 pos) {
    GameObject* o = GameObject::Create(name, parent);
    auto& rt = ui::RectTransform::of(*o);
    rt.setSizeDelta(size);
    rt.setAnchoredPosition(pos);
    return o;
}

// Draws a named sprite in a new rectangle, tinted by the colour. Passing a null sprite lookup on
// is allowed for here: the type is only changed when a sprite is present.
ui::Image* image(GameObject* parent, const std::string& name, const std::string& sprite, Vec2 size, Vec2 pos,
                 ui::Color color = ui::Color::white()) {
    auto* img = rect(parent, name, size, pos)->addComponent<ui::Image>();
    img->setSprite(ArtSprites::get(sprite));
    img->setColor(color);
    // A sprite that carries a border is made for slicing, so panels can be stretched without
    // distorting their corners; borderless sprites keep the default type.
    if (img->sprite() && !img->sprite()->border().empty()) img->setType(ui::Image::Type::Sliced);
    return img;
}

// Every text on this screen is made here, centred vertically and closed to pointer hits, so a
// label over a button does not take the button's clicks. A label that must be clickable has to
// turn its raycast target on again.
ui::RichTextLabel* label(GameObject* parent, const std::string& name, const std::string& text, Vec2 size, Vec2 pos,
                         float fontSize, ui::Color color, TextAlign align = TextAlign::Center,
                         const std::string& material = "") {
    auto* l = rect(parent, name, size, pos)->addComponent<ui::RichTextLabel>();
    l->setText(text);
    l->setFontSize(fontSize);
    l->setColor(color);
    l->setAlignment(align);
    l->setMaterial(material);
    l->setVerticalAlignment(TextVerticalAlign::Middle);
    l->setRaycastTarget(false);
    return l;
}

// Maps 0..255 channels to 0..1 with full opacity: 255 gives 1 and 51 gives 0.2. Values are not
// clamped.
ui::Color rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1}; }

}  // namespace

// The DemoScene component sits on the root itself, so everything made below is among its
// descendants. The engine owns the objects; the returned pointer and the fields only refer to
// them.
DemoScene* DemoScene::build(Engine& engine) {
    GameObject* root = engine.createObject("DemoCanvas");
    root->addComponent<ui::Canvas>();
    root->addComponent<ui::CanvasScaler>()->setMatchWidthOrHeight(0.5f);
    auto* demo = root->addComponent<DemoScene>();

    // Background: stretched over the whole canvas.
    demo->background = image(root, "Background", "ui/white", {0, 0}, {},
                             rgb(kBackground[0], kBackground[1], kBackground[2]));
    auto& bg = ui::RectTransform::of(demo->background->gameObject());
    bg.setAnchors({0, 0}, {1, 1});
    // With the anchors on opposite corners, the size is a difference from the parent's size, so
    // zero means exactly as large as the canvas.
    bg.setSizeDelta({0, 0});
    demo->background->setRaycastTarget(false);

    // Header with the title.
    auto* header = image(root, "Header", "panel/header", {700, 120}, {0, 420});
    // A child of the header, so its position is relative to the header: 4 units above its centre.
    demo->title = label(&header->gameObject(), "Title", "Zanfora", {660, 100}, {0, 4}, 64, ui::Color::white(),
                        TextAlign::Center, "BubCyrilic_OutlineShadow");

    // Two rows of pieces on jelly, inside a mask that cuts the last piece in half.
    auto* board = rect(root, "Board", {720, 236}, {0, 230});
    board->addComponent<ui::RectMask2D>();
    for (int c = 1; c <= 6; ++c) {
        // Six columns 120 apart, centred on the board: the first is at -300 and the sixth at 300.
        // A 96-wide piece there ends at 348, inside the board's half width of 360.
        float x = -300 + (c - 1) * 120.0f;
        image(board, "Jelly" + std::to_string(c), c % 2 ? "jelly/pink" : "jelly/green", {104, 104}, {x, 58});
        image(board, "Piece" + std::to_string(c), ArtCatalog::pieceSprite(c, 1), {96, 96}, {x, 58});
        // The second argument cycles through 2, 3, 4 as c goes up, so columns 1 to 6 get 2, 3, 4,
        // 2, 3, 4, while the upper row keeps 1 throughout.
        image(board, "Special" + std::to_string(c), ArtCatalog::pieceSprite(c, 2 + (c - 1) % 3),
              {96, 96}, {x, -58});
    }
    // Centred on the board's right edge at 360, it spans 312 to 408, and the mask hides the half
    // beyond 360.
    image(board, "CutPiece", ArtCatalog::pieceSprite(2, 4), {96, 96}, {360, -58});

    // A radial fill over a dark disc, and a spinning cup beside it.
    image(root, "RadialBack", "ui/disc", {170, 170}, {-230, -10}, rgb(20, 14, 40));
    // At 160 against the back disc's 170, it leaves a dark rim 5 units wide all round.
    demo->radialFill = image(root, "Radial", "ui/disc", {160, 160}, {-230, -10}, rgb(250, 200, 40));
    demo->radialFill->setType(ui::Image::Type::Filled);
    demo->radialFill->setFillMethod(ui::Image::FillMethod::Radial360);
    demo->radialFill->setFillOrigin(2);  // from the top
    // This amount is what shows until Start resets the fill and animates it.
    demo->radialFill->setFillAmount(0.7f);
    demo->spinner = image(root, "Spinner", ArtCatalog::iconSprite(1), {110, 110}, {-230, -10});

    // A gauge with a horizontal fill.
    image(root, "GaugeBack", "gauge/back", {380, 44}, {140, 20});
    // Smaller than its back by 8 in both directions, which leaves a margin of 4 on each side.
    demo->gaugeFill = image(root, "GaugeFill", "gauge/fill", {372, 36}, {140, 20});
    demo->gaugeFill->setType(ui::Image::Type::Filled);
    demo->gaugeFill->setFillMethod(ui::Image::FillMethod::Horizontal);
    demo->gaugeFill->setFillAmount(0.65f);
    // The back is 380 wide around x 140, so its left end is at -50, where the gem is centred.
    image(root, "GaugeGem", ArtCatalog::inlineSprite(2), {56, 56}, {-50, 20});
    // A fixed text that matches the fill set above; the animation begun in Start does not update
    // it.
    label(root, "GaugeText", "<b>65%</b>", {200, 50}, {140, 20}, 28, ui::Color::white(), TextAlign::Center,
          "BubCyrilic_CompteursContourRose_Rouge");
    label(root, "GaugeCaption", "Niveau 12 <sprite=0>", {380, 50}, {140, -40}, 30, rgb(255, 230, 150));

    // A panel with a paragraph of rich text and a link.
    auto* panel = image(root, "Panel", "panel/popup", {700, 250}, {0, -230});
    demo->paragraph = label(&panel->gameObject(), "Paragraph",
                            "Bienvenue dans <b>Zanfora</b> ! Aligne trois cadeaux de la même couleur pour les ouvrir. "
                            "<color=#E0387A>Gagne des gemmes</color> <sprite=2> et des champignons <sprite=0> "
                            "en finissant les niveaux. Besoin d'aide ? Touche "
                            "<link=aide><color=#1E64C8><u>ce lien</u></color></link>.",
                            {640, 210}, {0, 0}, 30, rgb(80, 40, 20), TextAlign::Left);
    // Undoes what label() set, since the paragraph has to receive pointer clicks for its link to
    // work.
    demo->paragraph->setRaycastTarget(true);
    // Has to be on the paragraph's own object: the handler looks for the label among the
    // components beside it.
    demo->paragraph->gameObject().addComponent<DemoLinkClicks>(demo);

    // A button that counts its clicks, with a shadow.
    auto* skin = image(root, "PlayButton", ArtCatalog::buttonSprite(4, 0, "up"), {300, 96}, {0, -410});
    auto* shadow = skin->gameObject().addComponent<ui::Shadow>();
    shadow->setEffectColor({0, 0, 0, 0.45f});
    shadow->setEffectDistance({4, -6});
    demo->button = skin->gameObject().addComponent<ui::Button>();
    demo->button->setTargetGraphic(skin);
    demo->button->setTransition(ui::Selectable::Transition::SpriteSwap);
    // The entries are positional: over, down, an empty third slot, then disabled.
    demo->button->setSpriteState({ArtSprites::get(ArtCatalog::buttonSprite(4, 0, "over")),
                                  ArtSprites::get(ArtCatalog::buttonSprite(4, 0, "down")), nullptr,
                                  ArtSprites::get(ArtCatalog::buttonSprite(4, 0, "disabled"))});
    demo->button->onClick().addListener(Callback::bind<&DemoScene::OnPlay>(demo));
    demo->buttonLabel = label(&skin->gameObject(), "Label", "Jouer", {280, 80}, {0, 2}, 44, ui::Color::white(),
                              TextAlign::Center, "BubCyrilic_Butons");
    demo->status = label(root, "Status", "", {700, 44}, {0, -482}, 26, rgb(255, 255, 255));
    // Must follow the creation of the status label, as showStatus() does nothing without it; it
    // gives the first text, "Clics : 0".
    demo->showStatus();
    demo->clickSound_ = audio().loadClip(makeToneWav(880, 0.08), "click");
    return demo;
}

// Searches the whole tree below the root, so it also finds labels that no field points to, such as
// the gauge's caption.
std::vector<ui::RichTextLabel*> DemoScene::labels() const {
    return gameObject().getComponentsInChildren<ui::RichTextLabel>();
}

void DemoScene::OnPlay() {
    ++clicks_;
    audio().playSound(clickSound_);
    showStatus();
}

// An index with no link behind it is ignored. The id is recorded for the status line whether or
// not it is an address: "aide" is only shown, while an id beginning with "http" also goes to
// Device::openUrl(), which makes the stricter check.
void DemoScene::linkClicked(int index) {
    const RichTextLink* l = paragraph ? paragraph->link(static_cast<std::size_t>(index)) : nullptr;
    if (!l) return;
    lastLink_ = l->id;
    if (l->id.rfind("http", 0) == 0) Device::openUrl(l->id);
    showStatus();
}

// Rebuilds the whole line from the stored state, so both click paths can call it in any order.
void DemoScene::showStatus() {
    if (!status) return;
    std::string s = "Clics : " + std::to_string(clicks_);
    if (!lastLink_.empty()) s += "   lien : <b>" + lastLink_ + "</b>";
    status->setText(s);
}

void DemoScene::Start() {
    // The animations run on the tween engine, each for ever, and die with their objects.
    using tween::Ease;
    using tween::LoopType;
    // A full turn in 4 seconds at constant speed; as -360 looks the same as 0, the loop has no
    // visible seam.
    if (spinner)
        tween::rotateZ(ui::RectTransform::of(spinner->gameObject()), -360, 4, tween::RotateMode::FastBeyond360)
            .setEase(Ease::Linear)
            .setLoops(-1);
    if (radialFill) {
        // The tween is given only an end value and a duration, so the low starting point is set on
        // the image first.
        radialFill->setFillAmount(0.15f);
        tween::fillAmount(*radialFill, 1, 2).setEase(Ease::InOutSine).setLoops(-1, LoopType::Yoyo);
    }
    if (gaugeFill) {
        gaugeFill->setFillAmount(0.1f);
        tween::fillAmount(*gaugeFill, 1, 5).setEase(Ease::Linear).setLoops(-1);
    }
    // Grows the button by 6 percent and back, 0.8 seconds each way.
    if (button)
        tween::scale(ui::RectTransform::of(button->gameObject()), 1.06f, 0.8f).setEase(Ease::InOutQuad).setLoops(-1, LoopType::Yoyo);
}

// Finds the link under the pointer's current position, not one taken from the event. The demo is
// held through a Ref and checked, as it may no longer be there when the click arrives.
void DemoLinkClicks::OnPointerClick(ui::PointerEventData&) {
    auto* l = gameObject().getComponent<ui::RichTextLabel>();
    DemoScene* demo = demo_.get();
    if (!l || !demo) return;
    int index = l->linkAtScreenPoint(ui::Input::mousePosition());
    // A negative index means the click hit the paragraph outside its links.
    if (index >= 0) demo->linkClicked(index);
}

}  // namespace platform
