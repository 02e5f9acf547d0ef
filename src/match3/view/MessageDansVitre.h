#pragma once
#include "match3/model/LevelLinks.h"
#include "match3/runtime/LevelScreenState.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichTextLabel.h"

// The glass panel's texts on the level screen: the level title, the round,
// the moves left with their icon (hidden while the panel is idle, blinking
// red at zero) and the cells not yet pink. Requests come as class-wide
// flags that its fixed step reads and clears.
class MessageDansVitre : public platform::Component {
public:
    // The moves display is hidden (the panel is idle).
    static inline bool& DontShowTexte = LevelScreenState::DontShowTexte;
    static inline bool ReactiveMesCoups = false;
    static inline bool& HideMsg = LevelLinks::HideMsg;
    static inline bool& ShowMsg = LevelScreenState::ShowMsg;
    // Set on the scene.
    static inline platform::Ref<platform::ui::RichTextLabel> Lvl{}, Avancement{}, CoupsRestants{}, TauxJelly{};
    static inline platform::Ref<platform::ui::Image> IconCoups{};
    // The cell count last written to TauxJelly.
    static inline float ActualTauxJelly = -1;

    static constexpr const char* ZeroRouge =
        "<font=\"BubCyrilic SDF\" material=\"BubCyrilic_CompteursContourRose_Rouge\">0";

    // Writes the texts from the level model.
    static void UpdateMesTextes();
    static void GestionIconeetcoups();
    // The cells not yet pink, as TauxJelly shows them ("0" when the count
    // is negative or not a number).
    static std::string TexteTauxJelly();
    static void Actualise_Mes_Textes_Des_Que_Ca_Change();
    // The flags back to their start values (a new screen, tests).
    static void ResetFlags();

    void ClignoteMonMove(bool Red);

protected:
    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void clignoteBlanc() { ClignoteMonMove(false); }
    void clignoteRouge() { ClignoteMonMove(true); }
    static inline platform::Ref<MessageDansVitre> courant_{};
};
