#include "match3/view/Match3ColourBombView.h"

#include <utility>

#include "match3/runtime/CreationTableau.h"
#include "platform/Engine.h"
#include "platform/Templates.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/RectTransform.h"

using platform::GameObject;
using platform::ui::ParticleSystem;
using platform::ui::RectTransform;

Match3ColourBombView::Match3ColourBombView(GameObject& root, std::string sparks, std::string burst)
    : root_(&root), sparks_(std::move(sparks)), burst_(std::move(burst)) {}

void Match3ColourBombView::Appear() {
    GameObject* r = root_.get();
    if (!r) return;
    // The rules stand the emitter 14 units in from its cell's corner; on the
    // screen it glows on the bomb's piece, in the layer's piece space.
    auto& t = RectTransform::of(*r);
    const auto at = t.anchoredPosition();
    const auto origin = CreationTableau::GetPositionPiece(0, 0);
    t.setAnchoredPosition({at.x - 14 + origin.x, at.y + 10 + origin.y});
    if (auto* p = r->getComponent<ParticleSystem>()) p->Play(false);
}

void Match3ColourBombView::ShootRay(const LightningRay& ray) {
    // On the target's piece: the ray layer shares the piece stock's origin.
    const auto p = CreationTableau::GetPositionPiece(ray.i, ray.j);
    spawn(sparks_, p.x, p.y);
}

void Match3ColourBombView::Burst(int i, int j, float, float) {
    const auto p = CreationTableau::GetPositionPiece(i, j);
    spawn(burst_, p.x, p.y);
}

void Match3ColourBombView::ShrinkOut(float) {
    if (GameObject* r = root_.get())
        if (auto* p = r->getComponent<ParticleSystem>()) p->Stop(false, false);
}

void Match3ColourBombView::spawn(const std::string& templateName, float x, float y) {
    GameObject* r = root_.get();
    if (!r || templateName.empty()) return;
    GameObject* o = r->engine().templates().instantiate(templateName, r);
    if (!o) return;
    const auto at = RectTransform::of(*r).anchoredPosition();
    auto& t = RectTransform::of(*o);
    t.setAnchoredPosition3D({x - at.x, y - at.y, 0});
    t.setLocalScale({1, 1, 1});
    // A lightning's sparks sit under its flash.
    if (auto* p = o->getComponentInChildren<ParticleSystem>()) p->Play(false);
}
