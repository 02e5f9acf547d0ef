/*
 * Builds the effect's parts as children of its own object and runs them through Start, Step2,
 * Step2Bis, Step3 and DestroyToutlemonde. Step2 hangs on the circle's opening fade, Step2Bis and
 * Step3 on timers set in Step2, and the end on the background's closing fade. The fades that lead
 * on call the next step on completion and on kill alike, so flags let Step2 and DestroyToutlemonde
 * act once. GoodOrBad, settled in InstanciateElements, chooses the colours, the sound and the part
 * of star 0. With the scales at 1 the steps begin at about 0, 0.16, 0.31, 0.96 and 1.12 s.
 */
#include "match3/view/TransitionLevels.h"

#include "foundation/ExtensionsMethods.h"
#include "foundation/SetTimeout.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/view/Match3SFX.h"
#include "match3/rules/SonsMatch3.h"
#include "platform/ArtSprites.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using platform::Callback;
using platform::GameObject;
using platform::tween::Ease;
namespace ui = platform::ui;

// Both tables are indexed like RectEtoiles: star i flies from its BEFORE to its AFTER place, as
// star 1 does from (65, -56) to (181, -206). Star 0 stays in the centre.
const std::array<ui::Vec2, 6> TransitionLevels::POS_ETOILES_BEFORE = {
    ui::Vec2{0, 0}, ui::Vec2{65, -56}, ui::Vec2{58, 54}, ui::Vec2{-10, 82}, ui::Vec2{-55, 37}, ui::Vec2{-33, -70}};
const std::array<ui::Vec2, 6> TransitionLevels::POS_ETOILES_AFTER = {
    ui::Vec2{0, 0}, ui::Vec2{181, -206}, ui::Vec2{250, 152}, ui::Vec2{-32, 245}, ui::Vec2{-197, 62}, ui::Vec2{-99, -255}};

namespace {
struct Partie {
    ui::RectTransform* rect;
    ui::Image* image;
};
Partie creerPartie(GameObject& parent, const char* nom, const char* sprite, ui::Vec2 taille, ui::Color c) {
    GameObject* o = parent.engine().createObject(nom, &parent);
    auto& r = ui::RectTransform::of(*o);
    // Centred anchors and pivot make positions offsets from the parent's middle, and scaling grows
    // a part evenly around its own centre.
    r.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    r.setPivot({0.5f, 0.5f});
    r.setSizeDelta(taille);
    r.setAnchoredPosition({0, 0});
    auto* img = o->addComponent<ui::Image>();
    img->setSprite(platform::ArtSprites::get(sprite));
    img->setColor(c);
    img->setRaycastTarget(false);
    return {&r, img};
}
void alpha(ui::Image* img, float a) {
    if (!img) return;
    ui::Color c = img->color();
    c.a = a;
    img->setColor(c);
}
void montrer(ui::Image* img, bool b) {
    if (img) img->gameObject().SetActive(b);
}
}  // namespace

TransitionLevels* TransitionLevels::Creer() {
    platform::Engine* e = platform::Engine::currentOrNull();
    if (!e) return nullptr;
    // The object is first made under the controller's scripts; Start moves it under CheminParent.
    GameObject* o = e->createObject("TransitionLevels", ControllerM3::AllScripts.get());
    ui::RectTransform::of(*o).setSizeDelta({100, 100});
    return o->addComponent<TransitionLevels>();
}

void TransitionLevels::OnDestroy() {
    // Both timers are bound to this object, which can go before they fire.
    SetTimeout::Remove(Callback::bind<&TransitionLevels::Step2Bis>(this));
    SetTimeout::Remove(Callback::bind<&TransitionLevels::Step3>(this));
}

void TransitionLevels::Start() {
    GameObject* parent = gameObject().engine().find(CheminParent);
    // Leaving here or at the next check keeps demarree_ false, with no part built and no step
    // booked.
    if (!parent) return;
    gameObject().setParent(parent, false);
    auto* moi = gameObject().getComponent<ui::RectTransform>();
    if (!moi) return;
    ExtensionsMethods::SetScale_Anchored_AndNullify(*moi, 1, 0, 0);
    demarree_ = true;
    InstanciateElements();
    const float S = ScaleTime, T = ScaleTimeStars;
    Match3SFX::PlayFX(GoodOrBad ? SonsMatch3::TransitionMonde : SonsMatch3::TransitionNegative);
    // The background is 100 units wide before scaling, so it opens at 1400 and reaches 2900 in
    // Step2.
    RectFond->setLocalScale({14, 14, 1});
    RectRond->setLocalScale({0, 0, 1});
    RectEtoileBig->setLocalScale({0.7f, 0.7f, 1});
    alpha(ImageFond.get(), 0);
    alpha(ImageRond.get(), 0);
    alpha(ImageEtoileBig.get(), 1);
    montrer(ImageEtoileBig.get(), false);
    for (std::size_t i = 0; i < 6; ++i) {
        // Each star gets its own size, between 1.7 and 2.2.
        const float s = 1.7f + 0.5f * platform::Random::looks().range(0.0f, 1.0f);
        RectEtoiles[i]->setLocalScale({s, s, 1});
        RectEtoiles[i]->setAnchoredPosition(POS_ETOILES_BEFORE[i]);
        alpha(ImageEtoiles[i].get(), 1);
        montrer(ImageEtoiles[i].get(), false);
    }
    if (!GoodOrBad) {
        // In the loss look star 0 is shown from the start and grows towards 20 over 3.5 s, longer
        // than the effect lasts at scale 1; Step2 leaves that growth alone.
        montrer(ImageEtoiles[0].get(), true);
        platform::tween::scale(*RectEtoiles[0], 20, 3.5f).setEase(Ease::Linear);
        alpha(ImageEtoiles[0].get(), 0);
        // Drawn clamped to 1: opaque within the first 1/255 of its time.
        platform::tween::fade(*ImageEtoiles[0], 1, S * 1.5f * T / 255).setEase(Ease::Linear);
    }
    platform::tween::fade(*ImageFond, 1, S * 0.16f).setEase(Ease::Linear);
    // A fade cut short still runs the sequence on: every part must go.
    platform::tween::fade(*ImageRond, 1, S * 0.16f)
        .setEase(Ease::Linear)
        .onComplete(Callback::bind<&TransitionLevels::Step2>(this))
        .onKill(Callback::bind<&TransitionLevels::Step2>(this));
}

void TransitionLevels::InstanciateElements() {
    // The loss flag is consumed here, so that it counts for one transition only.
    GoodOrBad = !ControllerM3::LooseTransition;
    ControllerM3::LooseTransition = false;
    if (ForcedBad) GoodOrBad = true;
    if (ForcedTrue) GoodOrBad = false;
    GameObject& moi = gameObject();
    const ui::Color fond = GoodOrBad ? ui::Color{128.0f / 255, 12.0f / 255, 224.0f / 255, 1} : ui::Color{0.25f, 0.25f, 0.32f, 1};
    const ui::Color rond = GoodOrBad ? ui::Color{0.96f, 0.47f, 0.75f, 1} : ui::Color{0.5f, 0.5f, 0.55f, 1};
    const ui::Color etoile = GoodOrBad ? ui::Color{1, 0.86f, 0.35f, 1} : ui::Color{0.75f, 0.75f, 0.8f, 1};
    auto f = creerPartie(moi, "Fond", "ui/white", {100, 100}, fond);
    RectFond = f.rect;
    ImageFond = f.image;
    auto r = creerPartie(moi, "Rond", "ui/disc", {100, 100}, rond);
    RectRond = r.rect;
    ImageRond = r.image;
    for (std::size_t i = 0; i < 6; ++i) {
        auto e = creerPartie(moi, "Etoile", "fx/star", {60, 60}, etoile);
        e.rect->setLocalEulerAngles({0, 0, i == 0 ? 36.0f : static_cast<float>(platform::Random::looks().range(0, 359))});
        RectEtoiles[i] = e.rect;
        ImageEtoiles[i] = e.image;
    }
    auto b = creerPartie(moi, "EtoileBig", "fx/star", {100, 100}, ui::Color{1, 1, 0.9f, 1});
    RectEtoileBig = b.rect;
    ImageEtoileBig = b.image;
}

void TransitionLevels::Step2() {
    if (step2_) return;
    step2_ = true;
    // A part already gone ends the effect at once, so the music still starts.
    if (!RectFond || !RectRond || !RectEtoileBig) return DestroyToutlemonde();
    const float S = ScaleTime, T = ScaleTimeStars;
    // Star 0 has been playing since Start in the loss look, so the loop leaves it out.
    for (std::size_t i = GoodOrBad ? 0 : 1; i < 6; ++i) {
        ui::RectTransform* r = RectEtoiles[i].get();
        ui::Image* img = ImageEtoiles[i].get();
        if (!r || !img) continue;
        montrer(img, true);
        // Star 0 swells after 0.3 s while the five others shrink to nothing, turn by 60 degrees
        // and fly outwards.
        auto s = platform::tween::scale(*r, i == 0 ? 5.0f : 0.0f, S * 0.5f * T).setEase(Ease::Linear);
        if (i == 0) s.setDelay(0.3f);
        platform::tween::fade(*img, 0, S * 0.5f * T).setEase(Ease::Linear);
        if (i > 0) {
            platform::tween::rotateZ(*r, r->localEulerAngles().z + 60, S * 0.5f * T);
            platform::tween::anchorPos(*r, POS_ETOILES_AFTER[i], S * 0.5f);
        }
    }
    if (auto* e0 = ImageEtoiles[0].get()) platform::tween::fade(*e0, 0, S * 0.5f * T).setEase(Ease::Linear);
    montrer(ImageEtoileBig.get(), true);
    platform::tween::scale(*RectEtoileBig, 13, S * 0.3f * T).setEase(Ease::Linear);
    platform::tween::scale(*RectFond, 29, S * 0.8f).setEase(Ease::Linear);
    platform::tween::scale(*RectRond, 18, S * 0.8f).setEase(Ease::Linear);
    // With the scales at 1 the big star grows for 0.3 s; its fade starts at 0.15 s and lasts 0.15
    // s, so it vanishes just as the growth ends.
    SetTimeout::Add(Callback::bind<&TransitionLevels::Step2Bis>(this), S * 0.15f);
    SetTimeout::Add(Callback::bind<&TransitionLevels::Step3>(this), S * 0.8f);
}

void TransitionLevels::Step2Bis() {
    if (auto* img = ImageEtoileBig.get()) platform::tween::fade(*img, 0, ScaleTime * 0.15f * ScaleTimeStars).setEase(Ease::Linear);
}

void TransitionLevels::Step3() {
    // ScaleTimeDisparitionFond stretches this closing fade alone.
    const float d = ScaleTime * 0.16f * ScaleTimeDisparitionFond;
    if (!ImageFond || !ImageRond) return DestroyToutlemonde();
    platform::tween::fade(*ImageRond, 0, d).setEase(Ease::Linear);
    platform::tween::fade(*ImageFond, 0, d)
        .setEase(Ease::Linear)
        .onComplete(Callback::bind<&TransitionLevels::DestroyToutlemonde>(this))
        .onKill(Callback::bind<&TransitionLevels::DestroyToutlemonde>(this));
}

void TransitionLevels::DestroyToutlemonde() {
    if (fini_) return;
    // Raised before the rest, so that a call coming back in through a killed tween stops at the
    // check above.
    fini_ = true;
    ControllerM3::LancerMusicDuNiveau();
    gameObject().engine().destroy(&gameObject());
}
