#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

class BoutonBase;

// The look of the music-and-sound switch: red with the muted icon while
// either is off, yellow with the note once both play. What it switches is
// wired by the screen.
class ClickBoutonSon : public platform::Component {
public:
    bool On = true;  // the button shows the "off" look
    platform::Ref<BoutonBase> MonBouton{};

    void ChangeEtatSon();
    // Takes the look from the switches again, after something turned them.
    void Actualiser();

protected:
    void Start() override;

private:
    void appliquer();
};
