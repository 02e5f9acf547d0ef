#include "social/RankingLigne.h"

#include "platform/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace RankingLigne {

namespace {
platform::ui::CanvasGroup& groupe(platform::GameObject& o) {
    auto* g = o.getComponent<platform::ui::CanvasGroup>();
    return g ? *g : *o.addComponent<platform::ui::CanvasGroup>();
}
}  // namespace

void Placer(platform::GameObject& ligne, int i) {
    groupe(ligne).setAlpha(0);
    auto& rt = platform::ui::RectTransform::of(ligne);
    rt.setLocalScale({1, 1, 1});
    rt.setAnchoredPosition({rt.anchoredPosition().x, PlaceY(i) + DEPART});
    ligne.setSiblingIndex(0);
}

void ShowItem(platform::GameObject& ligne, int i, int d) {
    auto& rt = platform::ui::RectTransform::of(ligne);
    auto& g = groupe(ligne);
    // A row shown again mid-entrance starts its entrance over.
    platform::tween::kill(&rt);
    platform::tween::kill(&g);
    const float x = rt.anchoredPosition().x;
    if (d < 0 || d > 9) {
        rt.setAnchoredPosition({x, PlaceY(i)});
        g.setAlpha(1);
        return;
    }
    const float delai = 0.08f * static_cast<float>(d);
    rt.setAnchoredPosition({x, PlaceY(i) + DEPART});
    g.setAlpha(0);
    platform::tween::anchorPosY(rt, PlaceY(i), 0.25f).setEase(platform::tween::Ease::OutBack).setDelay(delai);
    platform::tween::fade(g, 1, 0.245f).setEase(platform::tween::Ease::OutBack).setDelay(delai + 0.005f);
}

}  // namespace RankingLigne
