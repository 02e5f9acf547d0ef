/*
 * Lays out a doubled row of gift tiles and slides their container left each frame, wrapping after
 * one copy's width. Init rebuilds the tiles, resets the count and position, then tests readiness;
 * later the pictures of the first copy come back through ImgLoaded, which reports progress and
 * tests again. NB_ITEMS and _cadeauxst are static, so instances share them and CloseAllIB needs no
 * instance.
 */
#include "cave/CaverneLockedCadeaux.h"

#include <cmath>

#include "cave/ModelCaverne.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"

using platform::Callback;
using platform::GameObject;
using platform::ui::RectTransform;

ImagesLoader& CaverneLockedCadeaux::imageLoader() {
    // The pool is not deleted here, so the returned reference stays usable until the process ends.
    static ImagesLoader* pool = new ImagesLoader(5);
    return *pool;
}

void CaverneLockedCadeaux::Init(Callback allImgloaded, platform::Delegate<float> allImgProgress) {
    AllImgloaded = std::move(allImgloaded);
    AllImgProgress = std::move(allImgProgress);
    for (auto& t : _cadeaux)
        if (auto* c = t.get()) gameObject().engine().destroy(&c->gameObject());
    _cadeaux.clear();
    nbLoaded = 0;
    running = false;
    GameObject* parent = container ? container.get() : &gameObject();
    std::vector<std::shared_ptr<ModelCadeauCaverne>> reels;
    if (ModelCaverne::cadeauxCaverne)
        for (const auto& g : *ModelCaverne::cadeauxCaverne)
            if (g && !g->EstVirtuel()) reels.push_back(g);
    // Set before the tiles are made, since the second copy's places start at NB_ITEMS: with 4
    // gifts, gift 1 sits at k = 1 (x = 210) and again at k = 5 (x = 1050).
    NB_ITEMS = static_cast<int>(reels.size());
    // The strip twice: only the first copy reports its pictures.
    for (int passe = 0; passe < 2; ++passe)
        for (std::size_t i = 0; i < reels.size(); ++i) {
            const int k = passe * NB_ITEMS + static_cast<int>(i);
            auto* tile = CaverneLockCadeau::GetCadeau(parent, {k * SPACING, 0}, reels[i], k,
                                                      passe == 0 ? Callback::bind<&CaverneLockedCadeaux::ImgLoaded>(this)
                                                                 : Callback{});
            _cadeaux.emplace_back(tile);
        }
    _cadeauxst = _cadeaux;
    SetPosition(0);
    running = true;
    peutEtrePret();
}

void CaverneLockedCadeaux::ImgLoaded() {
    ++nbLoaded;
    if (AllImgProgress && NB_ITEMS > 0) AllImgProgress(static_cast<float>(nbLoaded) / static_cast<float>(NB_ITEMS));
    peutEtrePret();
}

// Ready at half the pictures, counted as "at least" so that one gift (a
// target of 0) or no gift at all never waits for a picture that cannot come.
void CaverneLockedCadeaux::peutEtrePret() {
    if (!AllImgloaded || nbLoaded < NB_ITEMS / 2) return;
    // The member is emptied before the call, so later pictures find nothing to run and a callback
    // that calls Init again keeps the one it sets.
    auto cb = std::move(AllImgloaded);
    AllImgloaded = {};
    cb();
}

void CaverneLockedCadeaux::UpdateItems() {
    for (auto& t : _cadeaux)
        if (auto* c = t.get()) c->UpdateItem();
}

void CaverneLockedCadeaux::SetPosition(float p) {
    _pos = p;
    // Without a real gift there is no strip to move.
    if (NB_ITEMS <= 0) return;
    // fmod keeps the sign of p, hence the shift below: with 4 gifts, p = 5 gives 210, while p = -1
    // gives -210 and then 630.
    float offset = std::fmod(p, static_cast<float>(NB_ITEMS)) * SPACING;
    if (offset < 0) offset += NB_ITEMS * SPACING;
    if (auto* c = container.get()) {
        auto& rt = RectTransform::of(*c);
        rt.setAnchoredPosition({-offset, rt.anchoredPosition().y});
    }
}

void CaverneLockedCadeaux::Update() {
    if (!running || NB_ITEMS <= 0) return;
    SetPosition(_pos + static_cast<float>(gameObject().engine().time().smoothDeltaTime) * VITESSE);
}

void CaverneLockedCadeaux::CloseAllIB() {
    for (auto& t : _cadeauxst)
        if (auto* c = t.get()) c->CloseInfo();
}

void CaverneLockedCadeaux::OnDestroy() { _cadeauxst.clear(); }
