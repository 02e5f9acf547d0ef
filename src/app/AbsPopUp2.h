#pragma once
#include <memory>

#include "app/DataPopUp.h"
#include "platform/Callback.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace platform::ui {
class CanvasGroup;
}

namespace PopUps {

// The base of every pop-up, on the root of its template: the show and hide
// animations, the flags of appearing, shown and gone, the half-second guard
// before a close is accepted, and the order of the callbacks once it has gone.
class AbsPopUp2 : public platform::Component {
public:
    float targetScale = 1;
    // False: a show waits behind the input-blocking overlay until Show is called again.
    bool readyToShow = true;
    bool bPoping = false;
    bool bPoped = false;
    bool bDisapearing = false;
    bool bDisapeared = false;
    float DelayBoutons = 0.5f;
    float ActualDelayBoutons = 0;
    std::shared_ptr<DataPopUp> datapopup;
    // The manager's close handler; cleared before it is called.
    platform::Callback PopupHided;
    bool isShow = false;
    bool overlayFromReadyToShow = false;

    virtual void InitialisationAffichage(std::shared_ptr<DataPopUp> request);
    virtual void ForceClose(bool clear);
    virtual void UpdateView() {}
    virtual void Hide();
    virtual void OnBeforeClose() {}
    virtual void OnAfterClose() {}
    virtual void Show();
    virtual void _appeared();
    virtual void OnClose();
    virtual void DisposePopup();
    virtual void DisposePopup2(bool fromForceClose, bool clear);

    bool PopupReady() const { return bPoped && !bPoping && !bDisapearing && !bDisapeared; }
    // The guard has passed.
    bool GuardPassed() const { return ActualDelayBoutons > DelayBoutons; }

protected:
    void Awake() override;
    void Update() override;
    platform::ui::CanvasGroup& group();

private:
    void _disapeared();
    platform::Ref<platform::ui::CanvasGroup> cGroup;
};

}  // namespace PopUps
