#pragma once
#include "platform/Component.h"

// On a greyed cave button: tells the player the cave opens after a few more
// levels (the button's click is bound to it in the scene).
class AppelPopUpCaverneGris : public platform::Component {
public:
    static constexpr int TEXTE_TITRE = 2315;
    static constexpr int TEXTE = 2314;

    void AppelPopUpVousDevezJouer4Parties();
};
