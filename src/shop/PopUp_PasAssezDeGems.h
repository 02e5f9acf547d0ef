#pragma once
#include <memory>

#include "app/PopUpStandard.h"
#include "shop/DataPopUp_PasAssezDeGems.h"

namespace platform::ui {
class RichTextLabel;
}

// The not-enough-gems pop-up: its text and a recharge button that opens the
// shop once the pop-up has gone, in place of the request's close step.
class PopUp_PasAssezDeGems : public PopUps::PopUpStandard {
public:
    static constexpr const char* TEMPLATE = "PopUp_PasAssezDeGems";

    platform::Ref<platform::ui::RichTextLabel> texte, texteRecharger;
    platform::Ref<platform::GameObject> MyButtonGems;
    std::shared_ptr<DataPopUp_PasAssezDeGems> param_PasAssezDeGems;
    bool M3 = false;

    void InitialisationAffichage(std::shared_ptr<DataPopUp> request) override;
    void UpdateView() override;
    void DisposePopup() override;
    void ActionRecharger();

    static void Register();
    static void Build(platform::GameObject& root);
};
