#pragma once
#include "platform/Component.h"

// Like Destruction, and folds the sliding menu at once just before its object goes.
class DestroyAndCloseMenuRapide : public platform::Component {
public:
    DestroyAndCloseMenuRapide();
    float LaunchTime = 5;
    double creationTime = 0;

protected:
    void Update() override;

private:
    bool done_ = false;
};
