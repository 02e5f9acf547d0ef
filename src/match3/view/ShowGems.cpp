#include "match3/view/ShowGems.h"

#include <string>
#include <utility>

#include "app/PopUpsManager.h"
#include "net/ModelJoueur.h"
#include "platform/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "ui/BoutonBase.h"

using platform::Callback;
using platform::tween::Ease;

void ShowGems::Start() {
    Shown = false;
    onClick = {};
    CloseOnClick = false;
    courant_ = this;
    Myrect = gameObject().getComponent<platform::ui::RectTransform>();
    NbGems = gameObject().getComponentInChildren<platform::ui::RichTextLabel>();
    stBoutonRecharger = BoutonRecharger;
    if (auto* b = BoutonRecharger.get()) b->AddClickListener(Callback::bindStatic<&ShowGems::recharger>());
}

void ShowGems::OnDestroy() {
    // The pop-ups outlive the screen: they must not find a shown panel that is gone.
    if (courant_ == this) {
        courant_ = nullptr;
        Shown = false;
        onClick = {};
    }
}

void ShowGems::ShowMyGems(Callback After, bool HideWhenClik) {
    if (Shown) return;
    auto* r = Myrect.get();
    if (!r) return;
    onClick = std::move(After);
    CloseOnClick = HideWhenClik;
    if (auto* t = NbGems.get()) t->setText(std::to_string(ModelJoueur::NbGems));
    Shown = true;
    platform::tween::kill(r);
    platform::tween::anchorPosY(*r, Visible, Duree).setEase(Ease::OutBack, Rebond);
}

void ShowGems::HideMyGems() {
    if (!Shown) return;
    Shown = false;
    if (auto* r = Myrect.get()) {
        platform::tween::kill(r);
        platform::tween::anchorPosY(*r, Cache, Duree).setEase(Ease::InBack, Rebond);
    }
}

void ShowGems::ActionRecharger() {
    if (!Shown) return;
    Callback c = std::exchange(onClick, {});
    // The pop-ups are closed before the tap's action runs, so that what the
    // action opens (the shop, or the offer shown in its place) is never
    // closed by the same tap. A pop-up closed here does not continue its
    // flow: the action given with the panel carries it on.
    if (CloseOnClick) {
        HideMyGems();
        PopUpsManager::CloseAllPopUp();
    }
    if (c) c();
}
