#pragma once
#include <string>

#include "platform/Callback.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichTextLabel.h"

// The tooltip bubble shown when its zone is pressed: it fades in, stays
// `persistance` seconds (or while held, for a bubble of the opened cave) and
// fades out; the cave bubbles close the other bubbles of their screen.
class Infobulle : public platform::Component,
                  public platform::ui::IPointerEnterHandler,
                  public platform::ui::IPointerExitHandler,
                  public platform::ui::IPointerDownHandler,
                  public platform::ui::IPointerUpHandler {
public:
    platform::Ref<platform::ui::RichTextLabel> texte;
    platform::Ref<platform::GameObject> zone;
    bool CloseAllOthers = false;
    bool CaverneLockedIB = false;
    bool In = false;
    float persistance = 5;
    platform::Callback updateText;

    void SetText(const std::string& value);
    bool AfficherInfo();
    void MasquerInfoDirect();

    platform::ui::CanvasGroup* Alpha() const { return alpha.get(); }

    void OnPointerEnter(platform::ui::PointerEventData&) override {}
    void OnPointerExit(platform::ui::PointerEventData&) override { released(); }
    void OnPointerDown(platform::ui::PointerEventData& e) override;
    void OnPointerUp(platform::ui::PointerEventData&) override { released(); }

protected:
    void Awake() override;
    void Update() override;

private:
    void released();
    void fadeTo(float target);
    platform::Ref<platform::ui::Image> zoneimg;
    platform::Ref<platform::ui::CanvasGroup> alpha;
    float _time = 0;
    bool fadingOut_ = false;
};
