#pragma once
#include "platform/Component.h"
#include "platform/ListenerList.h"
#include "platform/Ref.h"
#include "platform/ui/EventHandlers.h"

class ItemPopUpMessagerie;

// A mailbox row's click relay: runs its actions on a click and hands press and
// release to the list's scroll view, so a drag that starts on a row still
// scrolls the list.
class Cliker2 : public platform::Component,
                public platform::ui::IPointerClickHandler,
                public platform::ui::IPointerDownHandler,
                public platform::ui::IPointerUpHandler {
public:
    platform::ListenerList<> MonAction;
    platform::Ref<ItemPopUpMessagerie> MyItem;

    void OnPointerClick(platform::ui::PointerEventData&) override { MonAction.invoke(); }
    void OnPointerDown(platform::ui::PointerEventData& e) override;
    void OnPointerUp(platform::ui::PointerEventData& e) override;
};
