#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"

// The "+amount" that pops up when the piggy bank is spent into the gauges;
// it rises, fades and removes itself 2.5 s after it starts.
class FX10 : public platform::Component {
public:
    platform::Ref<platform::ui::RichTextLabel> PlusCombien;
    platform::Ref<platform::ui::RectTransform> MonRect;
    platform::Ref<platform::ui::CanvasGroup> MonCanvasGroup;

    void Disapear();

protected:
    void Start() override;

private:
    void detruire();
};
