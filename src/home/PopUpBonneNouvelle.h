#pragma once
#include <memory>

#include "home/DataPopUpBonneNouvelle.h"
#include "home/PopUpNiveau.h"

// The good-news pop-up: lives came from friends; its close runs the lives gain effect.
class PopUpBonneNouvelle : public PopUps::PopUpNiveau {
public:
    static constexpr const char* TEMPLATE = "PopUpBonneNouvelle";

    std::shared_ptr<DataPopUpBonneNouvelle> param_BonneNouvelle;

    void InitialisationAffichage(std::shared_ptr<DataPopUp> request) override;
    void UpdateView() override;
    void OnClose() override;
    void DisposePopup() override;

    static void Build(platform::GameObject& root);
};
