/*
 * Drives three reels as one unit: the calls fan out through Slot, a reel that is not set is
 * skipped, and the reels report back one at a time to _slotEnd. Init has to come before a spin,
 * since it hands each reel its end callback. Both start_anim and stopAt set the count of stopped
 * reels back to zero, and the third report after that fires the stored callback.
 */
#include "social/RouleauxSpin.h"

#include <vector>

#include "platform/GameObject.h"
#include "platform/PlaceholderArt.h"
#include "platform/Random.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "social/ModelSocial.h"
#include "ui/BoutonIcones.h"
#include "ui/SceneBuilding.h"

using platform::Callback;
using platform::ui::Color;

void RouleauxSpin::HabillerIcone(platform::GameObject* o, std::int32_t symbole) {
    using platform::ArtCatalog;
    switch (symbole) {
        case ModelSocial::PHP_GEM: SceneBuilding::addImage(o, ArtCatalog::iconSprite(BoutonIcones::GEM)); break;
        case ModelSocial::PHP_CHAMPI: SceneBuilding::addImage(o, ArtCatalog::iconSprite(BoutonIcones::CHAMPIGNON)); break;
        case ModelSocial::PHP_JETON: SceneBuilding::addImage(o, ArtCatalog::iconSprite(BoutonIcones::JETON)); break;
        case ModelSocial::PHP_COCHON_ROSE:
            SceneBuilding::addImage(o, ArtCatalog::iconSprite(BoutonIcones::TIRELIRE), Color{1.f, 0.72f, 0.85f, 1.f});
            break;
        // Takes the gold pig and also a symbol outside the list, so an unexpected number still
        // draws an image.
        default:
            SceneBuilding::addImage(o, ArtCatalog::iconSprite(BoutonIcones::TIRELIRE), Color{1.f, 0.8f, 0.15f, 1.f});
            break;
    }
    platform::ui::RectTransform::of(*o).setSizeDelta({RouleauSpin::ZONE_WIDTH - 20, RouleauSpin::ITM_HEIGHT - 20});
}

RouleauSpin* RouleauxSpin::Slot(std::int32_t reel) const {
    switch (reel) {
        case 0: return slot1.get();
        case 1: return slot2.get();
        case 2: return slot3.get();
        default: return nullptr;
    }
}

void RouleauxSpin::Init(Callback end, std::uint64_t seed) {
    _callbackEnd = std::move(end);
    platform::Rng rng(seed);
    std::vector<std::int32_t> restants = {0, 1, 2, 3, 4};
    std::array<std::int32_t, 3> depart{};
    // Drawing without putting back keeps the start symbols different: indexes 2, 2, 0 give 2, then
    // 3 from {0, 1, 3, 4}, then 0 from {0, 1, 4}.
    for (auto& d : depart) {
        const auto i = static_cast<std::size_t>(rng.range(0, static_cast<int>(restants.size())));
        d = restants[i];
        restants.erase(restants.begin() + static_cast<std::ptrdiff_t>(i));
    }
    const std::int32_t sens[3] = {-1, 1, -1};
    for (std::int32_t r = 0; r < 3; ++r)
        if (auto* s = Slot(r)) {
            // Each reel gets its own seed, so their random draws differ: a seed of 10 gives 31, 32
            // and 33, and 11 gives 34 to 36.
            s->Init(Callback::bind<&RouleauxSpin::_slotEnd>(this), r, sens[r], seed * 3 + static_cast<std::uint64_t>(r) + 1);
            s->_setPosition(static_cast<float>(depart[static_cast<std::size_t>(r)] - 1));
        }
}

void RouleauxSpin::start_anim() {
    _nbEnded = 0;
    for (std::int32_t r = 0; r < 3; ++r)
        if (auto* s = Slot(r)) s->start_anim();
}

void RouleauxSpin::stopAt(std::int32_t s1, std::int32_t s2, std::int32_t s3) {
    // Counted afresh here too, so an end reported since start_anim cannot make this stop finish a
    // reel early.
    _nbEnded = 0;
    const std::int32_t s[3] = {s1, s2, s3};
    for (std::int32_t r = 0; r < 3; ++r)
        if (auto* slot = Slot(r)) slot->stopAt(s[r]);
}

void RouleauxSpin::_slotEnd() {
    // The test is for exactly 3, so a further report before the next reset of the count does not
    // fire the callback twice.
    if (++_nbEnded == 3 && _callbackEnd) _callbackEnd();
}

void RouleauxSpin::Reset() {
    // Dropped before the reels are forced to stop: a reel that reports its end from ForceStopIndex
    // then finds nothing to call.
    _callbackEnd = {};
    for (std::int32_t r = 0; r < 3; ++r)
        if (auto* s = Slot(r)) s->ForceStopIndex(0);
}

// Shifts symbols, numbered from 1, to strip positions from 0: symbols 1, 4 and 2 become 0, 3 and
// 1. The end count is left alone.
void RouleauxSpin::initPos(std::int32_t s1, std::int32_t s2, std::int32_t s3) {
    const std::int32_t s[3] = {s1, s2, s3};
    for (std::int32_t r = 0; r < 3; ++r)
        if (auto* slot = Slot(r)) slot->_setPosition(static_cast<float>(s[r] - 1));
}

// Null for a reel number outside 0 to 2 or a reel that is not set, so the caller must test it.
platform::GameObject* RouleauxSpin::getItem(std::int32_t reel) const {
    auto* s = Slot(reel);
    return s ? s->getItemActu() : nullptr;
}

void RouleauxSpin::releaseItem(std::int32_t reel) {
    if (auto* s = Slot(reel)) s->releaseItemActu();
}
