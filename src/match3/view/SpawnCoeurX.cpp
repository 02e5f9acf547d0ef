/*
 * Plays a timed chain from Start to StepDestroy: each step launches its tweens and books the next
 * one, by a SetTimeout or by the end of a tween. A missing part is skipped, and where that part's
 * tween would have led on, a timer or a direct call does so instead. With the default reading time
 * the effect lasts about 0.13 + 0.65 + 0.5 + 0.18 = 1.46 s, then destroys its object, and
 * OnDestroy takes the overlay along.
 */
#include "match3/view/SpawnCoeurX.h"

#include "foundation/SetTimeout.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"

using platform::Callback;
using platform::GameObject;
using platform::ui::RectTransform;

namespace {
platform::ui::Transform* tr(const platform::Ref<GameObject>& o) { return o ? o->transformOrNull() : nullptr; }
platform::ui::CanvasGroup* groupe(const platform::Ref<GameObject>& o) {
    return o ? o->getOrAddComponent<platform::ui::CanvasGroup>() : nullptr;
}
platform::ui::Image* imageDe(const platform::Ref<GameObject>& o) {
    return o ? o->getComponent<platform::ui::Image>() : nullptr;
}
}  // namespace

void SpawnCoeurX::Start() {
    platform::Engine& e = gameObject().engine();
    if (GameObject* o = overlay.get()) {
        // The darkening covers the whole screen.
        if (GameObject* c = e.find("Canvas")) o->setParent(c, false);
        RectTransform& r = RectTransform::of(*o);
        // Corner anchors with zero offsets stretch the overlay over its parent, whatever that
        // parent's size.
        r.setAnchors({0, 0}, {1, 1});
        r.setOffsetMin({0, 0});
        r.setOffsetMax({0, 0});
        r.setLocalScale({1, 1, 1});
        r.setAnchoredPosition3D({0, 0, 0});
    }
    WriteTexte();
    // The hearts start ten times too large and transparent, so that Step1 can shrink them to 1
    // while they fade in.
    if (auto* t = tr(Coeurs)) t->setLocalScale({10, 10, 1});
    if (auto* g = groupe(Coeurs)) g->setAlpha(0);
    if (auto* img = imageDe(overlay)) {
        img->setAlpha(0);
        // FadeOverlayMax counts in 255ths: 50 gives an alpha of about 0.2.
        platform::tween::fade(*img, FadeOverlayMax / 255.0f, 0.18f);
    }
    if (auto* t = tr(TexteCoeurs)) t->setLocalScale({0, 0, 1});
    if (auto* t = tr(CoeursRosace)) t->setLocalScale({0, 0, 1});
    SetTimeout::Add(Callback::bind<&SpawnCoeurX::Step1>(this), 0.13f);
}

void SpawnCoeurX::WriteTexte() {
    // The upper limit is written back to the field, the lower one touches only the text: 7 becomes
    // 3 and reads +3, 0 stays 0 and reads +1.
    if (NombreDeCoeurs > 3) NombreDeCoeurs = 3;
    NbCoeurs = "+" + std::to_string(NombreDeCoeurs <= 0 ? 1 : NombreDeCoeurs);
    if (GameObject* o = TexteCoeurs.get())
        if (auto* l = o->getComponent<platform::ui::RichTextLabel>()) l->setText(NbCoeurs);
}

void SpawnCoeurX::Step1() {
    if (auto* g = groupe(Coeurs)) platform::tween::fade(*g, 1, 0.25f);
    if (auto* t = tr(Coeurs)) platform::tween::scale(*t, 1, 0.2f).setEase(platform::tween::Ease::OutBack);
    if (auto* t = tr(TexteCoeurs)) platform::tween::scale(*t, 1, 0.15f).setDelay(0.3f).setEase(platform::tween::Ease::OutBack);
    if (auto* t = tr(CoeursRosace)) platform::tween::scale(*t, 1.9f, 0.15f).setDelay(0.12f);
    SetTimeout::Add(Callback::bind<&SpawnCoeurX::Step2>(this), TempsLecture);
}

void SpawnCoeurX::Step2() {
    if (auto* t = tr(TexteCoeurs)) platform::tween::scale(*t, 0, 0.2f).setEase(platform::tween::Ease::InBack);
    // Step3 follows 0.5 s from here either way: 0.1 of delay and 0.4 of growth with hearts, a
    // plain timer without.
    if (auto* t = tr(Coeurs))
        platform::tween::scale(*t, 10, 0.4f).setDelay(0.1f).onComplete(Callback::bind<&SpawnCoeurX::Step3>(this));
    else
        SetTimeout::Add(Callback::bind<&SpawnCoeurX::Step3>(this), 0.5f);
    if (auto* t = tr(CoeursRosace)) platform::tween::scale(*t, 0, 0.2f).setDelay(0.1f);
    if (auto* g = groupe(Coeurs)) platform::tween::fade(*g, 0, 0.3f).setDelay(0.1f);
}

void SpawnCoeurX::Step3() {
    if (auto* img = imageDe(overlay))
        platform::tween::fade(*img, 0, 0.18f).onComplete(Callback::bind<&SpawnCoeurX::StepDestroy>(this));
    else
        StepDestroy();
}

void SpawnCoeurX::StepDestroy() { gameObject().engine().destroy(&gameObject()); }

void SpawnCoeurX::OnDestroy() {
    // The overlay left the effect for the screen's canvas: it goes with the effect.
    if (GameObject* o = overlay.get()) o->engine().destroy(o);
}
