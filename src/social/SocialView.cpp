/*
 * Connects the social hub's controller to its objects on screen. Awake registers the view with
 * SocialController, prepares the reels and wraps each orientation's tree in a SocialViewElements;
 * later orders from the controller go to both sets, so that the hidden one is already up to date
 * when the screen turns. A spin runs from StartRouleaux through StopRouleaux to _rouleauxEnd,
 * which the reels call back. The reels and the gain animation exist once, so a change of
 * orientation or resolution must move the first and aim the second again.
 */
#include "social/SocialView.h"

#include "app/GameController.h"
#include "app/MusicManager.h"
#include "app/Scenes.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/ui/RectTransform.h"
#include "social/AnimeGainSpin.h"
#include "social/RouleauxSpin.h"
#include "social/SocialController.h"

using platform::Callback;
using platform::ui::RectTransform;

// The base class's Awake comes last, once the reels and both element sets exist. An absent object
// is skipped, and the methods that use it then do nothing or fall back.
void SocialView::Awake() {
    SocialController::Init(this, lifeToken());
    if (auto* o = Go_rouleaux.get()) rouleaux = o->getComponent<RouleauxSpin>();
    if (auto* r = rouleaux.get())
        r->Init(Callback::bind<&SocialView::_rouleauxEnd>(this), graineRouleaux.value_or(platform::Random::clockSeed()));
    if (auto* p = ui_portrait.get()) elements_portrait = std::make_unique<SocialViewElements>(*p, PORTRAIT);
    if (auto* p = ui_paysage.get()) elements_paysage = std::make_unique<SocialViewElements>(*p, LANDSCAPE);
    ScreenBehaviour<SocialView>::Awake();
}

// The controller lets go of this view before the base class tears it down.
void SocialView::OnDestroy() {
    SocialController::Reset();
    ScreenBehaviour<SocialView>::OnDestroy();
}

void SocialView::StartView() {
    GameController::ChangeBackground(Scenes::Social, 0);
    MusicManager::PlayMusic(MusicManager::MUSIC_HOME);
    SocialController::Start();
}

float SocialView::StopView() {
    Reset();
    return 0;
}

// Null when the root of the orientation shown was not set, so callers must test it.
SocialViewElements* SocialView::ElementsActuels() const {
    return Orientation() == LANDSCAPE ? elements_paysage.get() : elements_portrait.get();
}

void SocialView::OrientationChanged() {
    auto* conteneur = (Orientation() == LANDSCAPE ? containerRouleauxPaysage : containerRouleauxPortrait).get();
    if (auto* o = Go_rouleaux.get(); o && conteneur) {
        // With false the reels do not keep their world position; position and scale are then reset
        // so that they sit centred in the new container.
        o->setParent(conteneur, false);
        auto& r = RectTransform::of(*o);
        r.setAnchoredPosition({0, 0});
        r.setLocalScale({1, 1, 1});
    }
    cibler();
}

// A new size moves the anchored counters, so the animation's targets have to be measured again.
void SocialView::ResolutionChanged() { cibler(); }

// The gain animation flies to the counters of the orientation shown, in the
// space of its own parent.
void SocialView::cibler() {
    auto* anime = animeGainSpin.get();
    auto* e = ElementsActuels();
    if (!anime || !e) return;
    // Without a parent, the animation's own object serves as the space the targets are expressed
    // in.
    platform::GameObject* parent = anime->gameObject().parent();
    if (!parent) parent = &anime->gameObject();
    anime->Init(e->GetTChampis(*parent), e->GetTTirelire(*parent), e->GetTGems(*parent), e->GetTJetons(*parent),
                rouleaux.get());
}

// Like the other calls through lesDeux, this does nothing unless both sets exist: a single one is
// not updated alone.
void SocialView::UpdateView() {
    lesDeux([](SocialViewElements& e) { e.Update(); });
}
void SocialView::DisableBoutons() {
    lesDeux([](SocialViewElements& e) { e.DisableBoutons(); });
}
void SocialView::EnableBoutons() {
    lesDeux([](SocialViewElements& e) { e.EnableBoutons(); });
}
void SocialView::SetChampis(std::int32_t v) {
    lesDeux([v](SocialViewElements& e) { e.SetChampis(v); });
}
void SocialView::SetGems(std::int32_t v) {
    lesDeux([v](SocialViewElements& e) { e.SetGems(v); });
}
void SocialView::SetJetons(std::int32_t v) {
    lesDeux([v](SocialViewElements& e) { e.SetJetons(v); });
}
void SocialView::SetTirelire(std::int32_t v) {
    lesDeux([v](SocialViewElements& e) { e.SetTirelire(v); });
}

// The lights run until _rouleauxEnd stops them, not until StopRouleaux, which only gives the reels
// the symbols to stop on.
void SocialView::StartRouleaux() {
    if (auto* r = rouleaux.get()) r->start_anim();
    lesDeux([](SocialViewElements& e) { e.StartLights(); });
}

void SocialView::StopRouleaux(std::int32_t s1, std::int32_t s2, std::int32_t s3) {
    if (auto* r = rouleaux.get()) r->stopAt(s1, s2, s3);
}

void SocialView::StartGain(const std::vector<std::int32_t>& positions, const std::string& gain, std::int32_t symbol,
                           platform::Delegate<std::int32_t> onComplete, bool isEnd, std::int32_t i) {
    auto* anime = animeGainSpin.get();
    if (!anime) {
        // Without its animation the gain still reaches its counter.
        if (onComplete) onComplete(i);
        return;
    }
    // The scene builds the animation inactive, so it is activated before it is started.
    anime->gameObject().SetActive(true);
    anime->StartGain(positions, gain, symbol, std::move(onComplete), isEnd, i);
}

void SocialView::Reset() {
    if (auto* r = rouleaux.get()) r->Reset();
}

// Passed to the reels in Awake. The controller hears of the end first, then the lights go out.
void SocialView::_rouleauxEnd() {
    SocialController::SpinEnd();
    lesDeux([](SocialViewElements& e) { e.StopLights(); });
}
