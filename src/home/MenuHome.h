#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

namespace platform {
class GameObject;
}
namespace platform::ui {
class VerticalLayoutGroup;
}
class BoutonBase;

// The home menu: seven buttons, a close button and a tap-to-close overlay.
// While mail is unread, only the messages button works and the menu can be
// left only through it.
class MenuHome : public platform::Component {
public:
    platform::Ref<platform::GameObject> GO_boutonBoutique, GO_boutonProfil, GO_boutonReglages, GO_boutonMessages,
        GO_boutonCadeaux, GO_boutonVIP, GO_boutonDeco, GO_boutonClose, GO_overlay;
    platform::Ref<platform::ui::VerticalLayoutGroup> layoutGroup;

    // Takes the buttons and wires them (the scene builder calls it once the fields are set).
    void Init();
    void ShowMenu();
    void HideMenu();
    void ActionHideMenu();
    void UpdateMenu();
    void ChangeOrientation(int orientation);
    static void ShowButton(platform::GameObject* objet, float delay);

    bool IsAwake() const { return isAwake; }

private:
    BoutonBase* bouton(const platform::Ref<platform::GameObject>& o) const;
    platform::Ref<BoutonBase> boutonBoutique, boutonProfil, boutonReglages, boutonMessages, boutonCadeaux, boutonVIP,
        boutonDeco;
    bool updateWaiting = false;
    bool isAwake = false;
};
