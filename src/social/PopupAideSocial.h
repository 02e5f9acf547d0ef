#pragma once
#include <array>

#include "app/PopUpStandard.h"
#include "social/AideSocialItem.h"

// The slot machine's help: the pay table, one row per paying combination
// (at most nine; rows the table does not fill are hidden).
class PopupAideSocial : public PopUps::PopUpStandard {
public:
    static constexpr const char* TEMPLATE = "PopupAideSocial";
    static constexpr int NB_ITEMS = 9;

    std::array<platform::Ref<AideSocialItem>, NB_ITEMS> items;

    void UpdateView() override;

    static void Register();
    static void Build(platform::GameObject& root);
};
