#pragma once
#include <memory>

#include "home/DataPopUp_AchatReussi.h"
#include "home/PopUpNiveau.h"

// The purchase-success pop-up: it shows its template's texts only.
class PopUp_AchatReussi : public PopUps::PopUpNiveau {
public:
    static constexpr const char* TEMPLATE = "PopUp_AchatReussi";

    std::shared_ptr<DataPopUp_AchatReussi> param_AchatReussi;

    void InitialisationAffichage(std::shared_ptr<DataPopUp> request) override;

    static void Build(platform::GameObject& root);
};
