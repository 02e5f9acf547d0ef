/*
 * Scrolls one reel and stops it on a chosen symbol. start_anim launches one accelerating turn,
 * after which _roule chains turns through the tween's completion until stopAt has set _mustStop.
 * It then launches the braking run, which finishes in _end and the callback. Init must come first,
 * and stopAt after start_anim, which resets the stop. The time of the last tick is static, so the
 * reels share it.
 */
#include "social/RouleauSpin.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/SFXManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweens.h"
#include "social/RouleauxSpin.h"
#include "ui/SceneBuilding.h"

using platform::Callback;
using platform::ui::RectTransform;

namespace tw = platform::tween;

// Folds p into 0..5, rounding up: 4.3 gives 5, 5 gives 0, and -1.5 gives -1, then 4.
std::int32_t RouleauSpin::PosActu(float p) {
    const auto c = static_cast<std::int32_t>(std::ceil(std::fmod(p, static_cast<float>(NB_ITEMS))));
    return c < 0 ? c + NB_ITEMS : c;
}

// A whole number of turns plus the index, so the result folds back onto index: p = 0, one extra
// turn and index 2 give 7 forward and -3 backward, both resting on 2.
float RouleauSpin::CibleArret(float p, std::int32_t extra, std::int32_t sens, std::int32_t index) {
    return (std::ceil(p / NB_ITEMS) + static_cast<float>(extra * sens)) * NB_ITEMS + static_cast<float>(index);
}

std::int32_t RouleauSpin::IndexArret(std::int32_t symbol, platform::Rng& rng) {
    const std::int32_t i = symbol == -10 ? rng.range(1, 5) : symbol - 1;
    // Symbol 3 gives index 2, while 0 and 9 are held to 0 and 4.
    return std::clamp(i, 0, NB_ITEMS - 1);
}

void RouleauSpin::Init(Callback end, std::int32_t id, std::int32_t sens, std::uint64_t seed) {
    _callbackEnd = std::move(end);
    _id = id;
    _sens = sens < 0 ? -1 : 1;
    rand_.reseed(seed);
    for (std::size_t k = 0; k < _items.size(); ++k) {
        if (_items[k]) continue;
        const int symbole = static_cast<int>(k % NB_ITEMS) + 1;
        auto* o = gameObject().engine().createObject(
            "RouleauSpin_" + std::to_string(id) + "_Item_" + std::to_string(k % NB_ITEMS), &gameObject());
        RouleauxSpin::HabillerIcone(o, symbole);
        auto& r = RectTransform::of(*o);
        r.setAnchoredPosition({0, ITM_HEIGHT * static_cast<float>(k)});
        _items[k] = o;
    }
    _setPosition(static_cast<float>(rand_.range(0, NB_ITEMS)));
}

void RouleauSpin::_setPosition(float p) {
    _position = p;
    float v = ITM_HEIGHT * std::fmod(p, static_cast<float>(NB_ITEMS));
    // fmod keeps the sign of p: p = -1 gives -160, brought to 640, the offset of index 4.
    if (v < 0) v += ITM_HEIGHT * NB_ITEMS;
    auto& r = RectTransform::of(gameObject());
    r.setAnchoredPosition({r.anchoredPosition().x, OFFSET - v});
}

void RouleauSpin::SetPosition(float p) {
    if (std::fabs(p - _position) < 0.01f) return;
    const double now = gameObject().engine().time().time;
    if (now - lastTing > TICK_INTERVAL && std::ceil(p) != std::ceil(_position)) {
        lastTing = now;
        ++tintements;
        SFXManager::PlayFX(SFXManager::SonsSFX::BoutonSTD);
    }
    _setPosition(p);
}

void RouleauSpin::tweenVers(float cible, float seconds, int ease, void (RouleauSpin::*fin)()) {
    auto t = tw::to(
        this, [this] { return _position; }, [this](float p) { SetPosition(p); }, cible, seconds);
    t.setEase(static_cast<tw::Ease>(ease));
    if (fin == &RouleauSpin::_roule)
        t.onComplete(Callback::bind<&RouleauSpin::_roule>(this));
    else
        t.onComplete(Callback::bind<&RouleauSpin::_end>(this));
}

void RouleauSpin::start_anim() {
    tw::kill(this);
    _mustStop = -1;
    tourne_ = true;
    const float a = static_cast<float>(posActu());
    _setPosition(a);
    tweenVers(a + static_cast<float>(NB_ITEMS * _sens), START_TIME / FRAMERATE, static_cast<int>(tw::Ease::InSine),
              &RouleauSpin::_roule);
}

void RouleauSpin::_roule() {
    // The turn just made folds back into 0..5.
    _setPosition(static_cast<float>(posActu()));
    // -1 means no stop asked yet, so a stop waits for the turn under way to finish.
    if (_mustStop == -1) {
        tweenVers(_position + static_cast<float>(NB_ITEMS * _sens), BOUCLE_TIME / FRAMERATE,
                  static_cast<int>(tw::Ease::Linear), &RouleauSpin::_roule);
        return;
    }
    const std::int32_t extra = rand_.range(1, 3);
    const float cible = CibleArret(_position, extra, _sens, _mustStop);
    // Half a second per turn: 7 units last 0.7 s.
    const float duree = std::fabs(cible - _position) / NB_ITEMS * END_TIME / FRAMERATE;
    tweenVers(cible, duree, static_cast<int>(tw::Ease::OutSine), &RouleauSpin::_end);
}

void RouleauSpin::stopAt(std::int32_t symbol) { _mustStop = IndexArret(symbol, rand_); }

void RouleauSpin::_end() {
    tourne_ = false;
    // The state is settled before the callback, which can then read Tourne and getItemActu.
    _setPosition(static_cast<float>(_mustStop));
    if (_callbackEnd) _callbackEnd();
}

platform::GameObject* RouleauSpin::getItemActu() const {
    const auto i = static_cast<std::size_t>(std::clamp(posActu(), 0, 5));
    return _items[i];
}

// Puts the item in the window back in its strip slot, at y = 320 for index 2. The strip must not
// have turned since the item was taken, because it is found from the current position.
void RouleauSpin::releaseItemActu() {
    auto* o = getItemActu();
    if (!o) return;
    o->setParent(&gameObject(), false);
    auto& r = RectTransform::of(*o);
    r.setAnchoredPosition({0, static_cast<float>(posActu()) * ITM_HEIGHT});
    r.setLocalScale({1, 1, 1});
}

void RouleauSpin::OnDestroy() { _callbackEnd = {}; }
