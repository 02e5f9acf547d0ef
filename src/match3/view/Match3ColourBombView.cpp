#include "match3/view/Match3ColourBombView.h"

#include <utility>

#include "match3/rules/BoardState.h"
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
    if (GameObject* r = root_.get())
        if (auto* p = r->getComponent<ParticleSystem>()) p->Play(false);
}

void Match3ColourBombView::ShootRay(const LightningRay& ray) {
    // Where the target's burst will be, in the layer's space.
    spawn(sparks_, ray.j * BoardState::TaillePiece + 15, -ray.i * BoardState::TaillePiece - 10);
}

void Match3ColourBombView::Burst(int, int, float x, float y) { spawn(burst_, x, y); }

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
    if (auto* p = o->getComponent<ParticleSystem>()) p->Play(false);
}
