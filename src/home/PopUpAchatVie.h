#pragma once
#include <memory>

#include "app/DataPopUp_AchatVie.h"
#include "home/PopUpNiveau.h"

namespace ElementsCommuns {
class Timer;
}

// The buy-a-life prompt: ask friends, buy a life with gems, or wait for the
// countdown to the next life (which ends the prompt with one more life).
// A prompt opened with no life left unfolds the level's menu when it closes.
class PopUpAchatVie : public PopUps::PopUpNiveau {
public:
    static constexpr const char* TEMPLATE = "PopUpAchatVie";

    platform::Ref<platform::ui::RichTextLabel> Recharger, Acheter, Attendre, Choisissez, Gratuit, CoupGems;
    platform::Ref<ElementsCommuns::Timer> Time;
    platform::Ref<platform::GameObject> MyButtonFB, MyButtonGems;
    bool HaveToDeplierMenu = false;
    std::shared_ptr<DataPopUp_AchatVie> param_AchatVie;

    void InitialisationAffichage(std::shared_ptr<DataPopUp> request) override;
    void UpdateView() override;
    void OnClose() override;
    void ActionBoutonFB();
    void ActionBoutonGems();
    void AttendreComplete();
    void _appeared() override;

    static void Build(platform::GameObject& root);

private:
    // The countdown ran out before the prompt was on screen: its answer comes once it is.
    bool vieEnAttente_ = false;
};
