#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/Camera.h"

// Gives its canvas the scene's main camera (the object tagged "MainCamera"),
// found when it starts; none when the scene has no such camera.
class GetCam : public platform::Component {
public:
    platform::Ref<platform::ui::Camera> worldCamera;

protected:
    void Start() override;
};
