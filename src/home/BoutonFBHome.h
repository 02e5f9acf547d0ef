#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

namespace platform {
class GameObject;
}
namespace platform::ui {
class TextGraphic;
}
class BoutonBase;

// The home screen's social-hub button: a Facebook face for a player not
// connected, a slot-machine face for a connected one, and the token counter
// "n/max".
class BoutonFBHome : public platform::Component {
public:
    platform::Ref<platform::GameObject> SpinTx;
    platform::Ref<platform::GameObject> FBTx;
    platform::Ref<platform::GameObject> JetonGroupe;
    platform::Ref<platform::ui::TextGraphic> NbJetons;
    platform::Ref<BoutonBase> MyBouton;
    platform::Ref<platform::GameObject> GroupeJetons;
    platform::Ref<platform::GameObject> _smallEncart;
    platform::Ref<platform::GameObject> _IsConnectedCenter;
    platform::Ref<platform::GameObject> _isConnectedUnder;
    platform::Ref<platform::GameObject> _FondCentred;

    // Requests for the next frame: recount the tokens; stop the Facebook face's blinking.
    static inline bool UpdateJetons = false;
    static inline bool StopClignoteFB = false;

    void SetSpin(bool clignote);
    void SetFB();
    void GestionAffichageJetons();

protected:
    void Update() override;

private:
    bool faceFB() const;
};
