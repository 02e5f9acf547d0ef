/*
 * Looks the camera up once at start; a camera tagged afterwards is not picked up.
 */
#include "match3/view/GetCam.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

void GetCam::Start() {
    platform::GameObject* tagged = gameObject().engine().findWithTag("MainCamera");
    worldCamera = tagged ? tagged->getComponent<platform::ui::Camera>() : nullptr;
}
