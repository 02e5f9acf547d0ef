#include "match3/runtime/Match3SceneLifetime.h"

#include "match3/runtime/ControllerM3.h"

void Match3SceneLifetime::Awake() { current_ = this; }

void Match3SceneLifetime::OnDestroy() {
    if (current_.get() == this) current_ = nullptr;
}

void Match3SceneLifetime::ApresChampisBoums() { ControllerM3::ApresChampisBoums(); }
void Match3SceneLifetime::RelanceLeJeu() { ControllerM3::_RELANCELEJEU(); }
void Match3SceneLifetime::FinSonBloquage() { ControllerM3::SonBloquage(false); }
