#pragma once
#include "app/ScreenBehaviour.h"
#include "platform/Ref.h"
#include "platform/Task.h"
#include "platform/ui/RichTextLabel.h"

class BoutonBase;
class CaverneLockedCadeaux;
class CaverneLockedLayout;
class Tirelire;

// The locked gift cave: what opening it takes (a piggy-bank amount or PP), the
// player's piggy bank, the carousel of the real gifts, and three buttons: home,
// the PP exchange and the cave's help.
class CadeauxLockView : public Views::ScreenBehaviour<CadeauxLockView> {
public:
    static constexpr int TEXTE_MIN_TIRELIRE = 2220;
    static constexpr int TEXTE_MIN_PP = 2225;

    platform::Ref<Tirelire> tirelire;
    platform::Ref<BoutonBase> boutonHome, boutonPP, boutonAide;
    platform::Ref<platform::ui::RichTextLabel> texte, texteFooter;
    platform::Ref<CaverneLockedLayout> layout;
    platform::Ref<CaverneLockedCadeaux> carousel_cadeaux;
    bool isInit = false;

    void ResolutionChanged() override;
    void UpdateView() override;
    platform::Task PrepareView() override;
    void StartView() override;

    void AllImageProgress(float p) { Progress = p; }
    void AllImageLoaded();

private:
    void trouverElements();
};
