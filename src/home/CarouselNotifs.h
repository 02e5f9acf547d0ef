#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

namespace platform {
class GameObject;
}
class ModelNotif;
class Notification;

// The home screen's news carousel: one card of `ModelNotifs::notifications`
// at a time, turned every `_interval` seconds by sliding two card objects
// (in from the right, out to the left). Promotions with 15 s or less left are
// skipped; a list holding only those leaves the carousel still. A promotion
// shown turns the carousel at its end.
class CarouselNotifs : public platform::Component {
public:
    float _interval = 15;
    float _duration = 1;
    platform::Ref<platform::GameObject> groupe1, groupe2;
    bool isAwake = false;
    bool notif_ready = false;
    bool first_affichage = true;
    bool waiting_for_notifs = true;
    // false: groupe1 is current; true: groupe2.
    bool groupeActu = false;
    // The card prepared next, and the one shown; -1 before the first, so the
    // first card shown is the list's first.
    int NotifNextID = -1;
    int NotifActuID = -1;
    float Timer = 0;

    void Next();
    void PrepareNext();
    void ForceNext();
    void UpdateNotif();
    void AnimationComplete();
    void ChargementImageNotifComplete();
    void ClearCallbacks();
    void SetPositionsBefore();
    void SetPositionsAfter();

    // The carousel's two cards under its object ("groupe1", "groupe2").
    static void Construire(platform::GameObject& carrousel);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static ModelNotif* entree(int index);
    platform::GameObject* actuel() const;
    platform::GameObject* autre() const;
    Notification* carte(platform::GameObject* o) const;
    float largeurEcran() const;
    void placer(platform::GameObject* o, float x);
};
