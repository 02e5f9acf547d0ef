/*
 * Adapts a row's object to the RankingRows calls, which want its rect and, for the entrance, its
 * canvas group.
 */
#include "social/RankingLigne.h"

#include "platform/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "social/RankingRows.h"

namespace RankingLigne {

namespace {
// Adds a group only when the row has none, so Placer and ShowItem work on the same one.
platform::ui::CanvasGroup& groupe(platform::GameObject& o) {
    auto* g = o.getComponent<platform::ui::CanvasGroup>();
    return g ? *g : *o.addComponent<platform::ui::CanvasGroup>();
}
}  // namespace

void Placer(platform::GameObject& ligne, int i) {
    groupe(ligne).setAlpha(0);
    RankingRows::PlacerNouvelleLigne(platform::ui::RectTransform::of(ligne), i);
}

void ShowItem(platform::GameObject& ligne, int i, int d) {
    RankingRows::Entree(platform::ui::RectTransform::of(ligne), &groupe(ligne), i, d);
}

}  // namespace RankingLigne
