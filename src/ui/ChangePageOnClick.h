#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/RichTextLabel.h"

// Pages the object's label back and forth, one page a click.
class ChangePageOnClick : public platform::Component, public platform::ui::IPointerClickHandler {
public:
    int pageActu = 0;
    int sens = 1;

    void OnPointerClick(platform::ui::PointerEventData& e) override;

protected:
    void Awake() override { texte = gameObject().getComponent<platform::ui::RichTextLabel>(); }

private:
    platform::Ref<platform::ui::RichTextLabel> texte;
};
