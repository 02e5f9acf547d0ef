#pragma once
#include <vector>

#include "platform/Callback.h"
#include "platform/Ref.h"
#include "social/RankingPage.h"

namespace platform::ui {
class Image;
class RichTextLabel;
}  // namespace platform::ui
class BoutonBase;
class SoloColecteOK;

// The solo page: the milestones along a gauge of the player's cups. Each
// milestone shows the cups it needs and either its reward button (locked, or
// collectible and blinking) or, once collected, a badge with the reward.
class RankingSolo : public RankingPage {
public:
    // Past the last milestone the gauge fills over this many more cups.
    static constexpr int COUPES_APRES_DERNIER = 2000;

    platform::Delegate<int> CollectBonusAction;
    // The gauge's fill at each milestone, and one more past the last.
    std::vector<float> paliers_jauge;
    platform::Ref<platform::ui::RichTextLabel> titre;
    std::vector<platform::Ref<platform::ui::RichTextLabel>> textes_paliers;
    std::vector<platform::Ref<BoutonBase>> boutons_paliers;
    std::vector<platform::Ref<SoloColecteOK>> collecte_ok_paliers;
    platform::Ref<platform::ui::Image> jauge;

    void UpdateContent() override;
    void UpdatePaliers();
    void MajJauge();
    void onClickCollect(int k);
    platform::GameObject* GetBoutonAtIndex(int k);
    void Clear() override;
    platform::GameObject* OrigineGain() override { return nullptr; }

    // The gauge's fill for `coupes` cups over the model's milestones, within [0, 1].
    float Remplissage(int coupes) const;
};
