#pragma once
#include <memory>
#include <vector>

#include "app/DataPopUp.h"
#include "platform/Callback.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace platform::ui {
class CanvasGroup;
}
class BoutonBase;
class ButtonSimple;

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

    // One answer per opening. Repondre takes the answer (false when one was
    // already given, or while the pop-up is not on screen), makes every button of
    // the pop-up inert, clears the slot and runs what it held; with fermer it
    // then closes as soon as the guard allows.
    bool Repondre(platform::Callback& slot, bool fermer = true);
    bool Repondu() const { return repondu_; }
    // A close asked before the guard passes is carried out when it passes, so
    // OnClose (and its side effects) runs once the close is accepted.
    void FermerQuandPermis();
    bool FermetureEnAttente() const { return fermetureEnAttente_; }
    // The guard has passed.
    bool GuardPassed() const { return ActualDelayBoutons > DelayBoutons; }

protected:
    void Awake() override;
    void Update() override;
    platform::ui::CanvasGroup& group();

private:
    void _disapeared();
    void boutonsInertes();
    void boutonsRendus();
    // The buttons the answer made inert, given back at the next opening.
    std::vector<platform::Ref<BoutonBase>> inertes_;
    std::vector<platform::Ref<ButtonSimple>> inertesSimples_;
    bool repondu_ = false;
    bool fermetureEnAttente_ = false;
    platform::Ref<platform::ui::CanvasGroup> cGroup;
};

}  // namespace PopUps
