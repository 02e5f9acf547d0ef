#pragma once
#include "app/AbsView.h"
#include "app/GameController.h"

namespace Views {

// What every screen of the screen-id table does on waking: it becomes its
// class's Instance, resets its preparation and announces itself to the root
// controller, which starts the preparation half a second later.
template <class T>
class ScreenBehaviour : public AbsView {
public:
    static inline T* Instance = nullptr;

protected:
    void Awake() override {
        Instance = static_cast<T*>(this);
        IsDone = false;
        Progress = 0;
        GameController::OnViewAwake();
    }
    void OnDestroy() override {
        if (Instance == static_cast<T*>(this)) Instance = nullptr;
    }
};

}  // namespace Views
