#pragma once
#include <memory>

#include "app/DataPopUp_Tirelire.h"
#include "home/PopUpNiveau.h"
#include "platform/ui/Vector.h"

// The piggy-bank-won pop-up: the piggy bank with its new amount, and
// continue, which flies it into the level's piggy bank and goes on with the
// level (the next end-of-level step after a win; otherwise the board and the
// piggy-bank share once the pop-up has gone).
class PopUp_Tirelire : public PopUps::PopUpNiveau {
public:
    static constexpr const char* TEMPLATE = "PopUp_Tirelire";
    // Where the level keeps its piggy bank on the match-3 screen.
    static constexpr const char* CHEMIN_TIRELIRE_NIVEAU = "Canvas/Match3_portrait/Always Show/Fond Mauve (1)";
    static constexpr platform::ui::Vec2 PosInitialePig{0, 29.9f};
    static constexpr float DureeVol = 0.55f;
    // The level was won when the last piggy bank flew: no out-of-moves path after it.
    static inline bool StopOutMoveForPiggy = false;

    platform::Ref<platform::ui::RichTextLabel> texteRamasser, texteDansBouton;
    platform::Ref<platform::GameObject> MyButtonContinuer, Rosace, ParentPigInitial;
    platform::Ref<platform::GameObject> TirelireObject, ParentTirelire;
    platform::Ref<platform::ui::RichTextLabel> ProchaineCagnotte;
    platform::ui::Vec2 PositionTirelireFinale{-14, -40.2f};
    std::shared_ptr<DataPopUp_Tirelire> param_TirelireGagnee;

    void InitialisationAffichage(std::shared_ptr<DataPopUp> request) override;
    void UpdateView() override;
    void DisposePopup() override;
    void ActionTirelire();

    // The spare piggy bank: the image and its amount, made under parent.
    static platform::GameObject* NouvelleTirelire(platform::GameObject& parent);
    static void Build(platform::GameObject& root);

private:
    void vol();
    void particules();
    void cochonAnime();
    static void finGainTirelire();
    static void partageFinDeSequence();
};
