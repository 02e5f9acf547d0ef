#pragma once
#include <memory>

#include "app/DataPopUpCollecteInactive.h"
#include "home/PopUp_Reactiver.h"

// The inactive-harvest question, asked when a level with an active harvest
// is given up: yes goes back to the out-of-moves offer, no loses the level
// and has the offer's bonus pieces chosen again next time.
class PopUpCollecteInactive : public PopUp_Reactiver {
public:
    static constexpr const char* TEMPLATE = "PopUpCollecteInactive";

    std::shared_ptr<DataPopUpCollecteInactive> param_CollecteInactive;

    void InitialisationAffichage(std::shared_ptr<DataPopUp> request) override;
    void UpdateView() override;
    void ActionOui() override;
    void ActionNon() override;

    static void Build(platform::GameObject& root);
};
