#pragma once
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace platform::ui {
class Sprite;
}

// The icons of the skinned buttons, published once for the run like the skins.
class BoutonIcones : public platform::Component {
public:
    enum BoutonIcone : int {
        NONE = -1, CADEAU = 0, COUPE, MESSAGE, GEM, HOME, INFO, AIDE, MENU, MUSIC_OFF, MUSIC_ON,
        PLUS, PROFIL, REGLAGE, DECO, TIMER, PLAY, FACEBOOK, SPIN, RETOUR, PRIZE_POINT,
        FLECHE_BAS, FLECHE_HAUT, JETON, VIE, PLUS_MINI, INFO_MINI, TIMER_MINI, TIRELIRE, CHAMPIGNON, COURONNE
    };
    static constexpr int kIconCount = 30;

    static BoutonIcones* Instance() { return instance_.get(); }

    std::vector<std::shared_ptr<platform::ui::Sprite>> textures_icones;
    static inline std::vector<std::shared_ptr<platform::ui::Sprite>> s_textures_icones;

    // The icon's sprite; none before the table is published or outside it.
    static std::shared_ptr<platform::ui::Sprite> GetButtonIcone(int icone);
    static void InitFromRuntime();
    static bool IsInitialised() { return IsInit; }
    static void ResetForTesting();

protected:
    void Awake() override;

private:
    static inline bool IsInit = false;
    static inline platform::Ref<BoutonIcones> instance_;
};
