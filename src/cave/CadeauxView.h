#pragma once
#include <vector>

#include "app/ScreenBehaviour.h"
#include "cave/CaverneVue.h"
#include "platform/Ref.h"
#include "platform/Task.h"

class BoutonBase;
class CadeauxViewElements;
class CaverneCadeaux;

// The opened gift cave: the header with the piggy bank, the PP count, the
// spend and PP buttons, over the scrolling grid of gift tiles. The cave
// controller drives its two actions and calls back its animations.
class CadeauxView : public Views::ScreenBehaviour<CadeauxView>, public CaverneVue {
public:
    static constexpr float TailleCanvas = 764;
    static constexpr float DelaiAvantDatteindreMaxContent = 2;
    // When the spend animation hands back to the controller, and when the
    // unlock animation does.
    static constexpr float FinAnimeDepense = 2.55f;
    static constexpr float FinAnimeOuverture = 1.5f;

    bool isInit = false;
    platform::Ref<CaverneCadeaux> CaverneAuxCadeaux;
    platform::Ref<CadeauxViewElements> MyElements;
    platform::Ref<BoutonBase> BoutonPP;
    // Builds one spend effect; set by the scene.
    platform::GameObject* (*FX10)(platform::GameObject* parent) = nullptr;
    std::vector<platform::Ref<BoutonBase>> Boutons;

    void ResolutionChanged() override;
    void UpdateView() override;
    platform::Task PrepareView() override;
    void StartView() override;

    void UpdateTirelire() override;
    void DisableBoutons() override;
    void EnableBoutons() override;
    void LancerAnimeDepense(platform::Callback fini) override;
    void LancerAnimeOuverture(int index, platform::Callback fini) override;
    void RetourAudebutScrollBar() override;

    void AllImageProgress(float p) { Progress = p; }
    void AllImageLoaded();

protected:
    void Awake() override;

private:
    void defiler();
    void reorganiser();
    void elements();
    void montrer();
};
