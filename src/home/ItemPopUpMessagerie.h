#pragma once
#include <memory>
#include <vector>

#include "home/ModelMessage.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/EventHandlers.h"

namespace platform::ui {
class Image;
class RichTextLabel;
}  // namespace platform::ui
namespace Gesture {
class FixScrollRect;
}
class BoutonBase;
class Cliker2;
class PopUpMessagerie;

// One row of the mailbox: subject, time, envelope and the read button. A tap
// on the row opens the mail whatever the lock; the read button respects it.
class ItemPopUpMessagerie : public platform::Component,
                            public platform::ui::IPointerClickHandler,
                            public platform::ui::IPointerDownHandler,
                            public platform::ui::IPointerUpHandler {
public:
    // --- set on the template
    platform::Ref<platform::ui::RichTextLabel> titre, heure;
    // The envelopes by state: 0 read, 1 unread.
    std::vector<platform::Ref<platform::ui::Image>> Enveloppes;
    platform::Ref<platform::ui::Image> EnveloppeIcone;
    platform::Ref<Cliker2> MyClik;
    platform::Ref<BoutonBase> MonBoutonLire;
    // --- set by the list
    platform::Ref<Gesture::FixScrollRect> MyRect;
    platform::Ref<PopUpMessagerie> LaMessagerie;
    bool LockedMessage = false;

    const std::shared_ptr<ModelMessage>& Message() const { return _message; }
    void SetMessage(std::shared_ptr<ModelMessage> m);

    void OnPointerClick(platform::ui::PointerEventData&) override { ouvrir(); }
    void OnPointerDown(platform::ui::PointerEventData&) override {}
    void OnPointerUp(platform::ui::PointerEventData&) override {}
    // The read button: nothing while the row is locked.
    void CallActionBouton();
    void ContenuMessageOK(const std::string& body);
    // True while the row's mail is unread.
    bool CheckColorBoutonLire() const { return _message && _message->NonLu(); }
    void DisableBoutonLire();
    void EnableBoutonsLire();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ouvrir();
    void afficherTextes();
    std::shared_ptr<ModelMessage> _message;
};
