#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

namespace platform {
class GameObject;
}

// The home screen's sliding panel: slides its object sideways to reveal the
// home menu, and back. A toggle within the guard after the last one is
// ignored; a toggle during a slide stops it and slides back from where it is.
class ScreenGoingSide : public platform::Component {
public:
    static inline platform::Ref<ScreenGoingSide> Instance;
    // True while the menu is out.
    static inline bool bDeplie = false;

    float ScreenMovingSidePixelNumber = 260;
    float Speed = 0.7f;
    platform::Ref<platform::GameObject> BouttonMenu;
    platform::Ref<platform::GameObject> Menu;
    platform::Ref<platform::GameObject> Panel;
    float DelaiSafety = 0.3f;
    float ActualDelai = 0;

    static void ToggleMenu();
    void GestionMenu();
    // Places the panel value units right of its rest position.
    void UpdateAnim(float value);
    void MenuClosed();
    float Anime() const { return _anime; }
    void SetAnime(float value) {
        _anime = value;
        UpdateAnim(value);
    }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void glisser(float fin, bool fermeture);
    float _anime = 0;
    float precedente = 0;
    float restMinX_ = 0;
    float restMaxX_ = 0;
    bool pret_ = false;
};
