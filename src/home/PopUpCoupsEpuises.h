#pragma once
#include <memory>

#include "app/DataPopUp_CoupsEpuises.h"
#include "home/PopUpNiveau.h"
#include "platform/ui/Vector.h"

// The out-of-moves prompt: the moves on sale for gems and the special pieces
// the purchase will put on the board. Buying turns the request's close step
// into the purchase; closing runs the level's end-of-moves continuation.
class PopUpCoupsEpuises : public PopUps::PopUpNiveau {
public:
    static constexpr const char* TEMPLATE = "PopUpCoupsEpuises";
    // The step between bonus pieces, each piece nearly as wide: large enough
    // to tell the pieces apart, eight of them still inside the panel.
    static constexpr float Spacing = 88;
    static constexpr float SpacingReduit = 62;
    // The number of bonus pieces last shown, until they are destroyed.
    static inline int PositionPourLePlus = 0;

    platform::Ref<platform::ui::RichTextLabel> IlVousManque, Continuer, BoutonAcheterCoups, Coups5;
    platform::Ref<platform::GameObject> MyButton;
    platform::Ref<platform::GameObject> LayoutForItems;
    platform::Ref<platform::GameObject> PlusSuperOrMega;
    platform::Ref<platform::GameObject> CoupsParent;
    platform::ui::Vec2 PositionBase{0, 14.6f};
    platform::ui::Vec2 PositionDouble{0, 45.9f};
    std::shared_ptr<DataPopUp_CoupsEpuises> param_coupsepuises;

    void InitialisationAffichage(std::shared_ptr<DataPopUp> request) override;
    void UpdateView() override;
    void OnClose() override;
    void DisposePopup2(bool fromForceClose, bool clear) override;
    void ActionBouton();

    void DestructionPiecesBonus();
    void ConstructionPiecesBonus();

    static void Build(platform::GameObject& root);
};
