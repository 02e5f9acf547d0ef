#pragma once
#include <array>
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace platform::ui {
class RichTextLabel;
}
class ClaquezIci;

// The in-level help: four panels shown one after the other (the bonus, the
// mushroom harvest, the piggy bank with the menu unfolded, the cup
// contest), each advanced by a tap at least DelaiMinimalSwap after the last.
// While it runs the board and the HUD take no input; "Tutonb" counts how
// often it was opened, weighted by level.
class GestionTuto : public platform::Component {
public:
    static constexpr const char* CleVu = "Tutonb";

    // 0 harvest, 1 bonus, 2 piggy bank, 3 cup contest.
    std::array<platform::Ref<platform::GameObject>, 4> MesGameobjets{};
    platform::Ref<platform::ui::RichTextLabel> txtTuto1{}, txtTuto2{}, txtTuto3{}, txtTuto4{};
    // The tap target over the panels, active while the help runs.
    platform::Ref<platform::GameObject> Cible{};
    platform::Ref<ClaquezIci> MonClaquage{};
    std::string TexteCollecteOK, TexteCollectePasOK, TexteBonus, TexteTirelire, TexteRanking;
    float DelaiMinimalSwap = 0.55f;
    float DelaiActuel = 0;
    bool HaveToDeplierMenu = false;
    int iAnimEncour = 1;

    static inline bool AnimTutoEnCours = false;
    static inline bool SwapRequested = false;
    static inline platform::Ref<GestionTuto> Courant{};

    // The help button.
    static void LanceCourant();
    void LanceMoiMonAnimPourLeTuto();
    void ContinueAnim();
    void EnableOnDisableOthers(int ID);
    void DisableAllGO();
    int PanneauMontre() const;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ComposeTextes();
    void Step1();
    void Step2();
    void Step2etdemi();
    void Step3();
    void Step4();
    void DisableAll();
};
