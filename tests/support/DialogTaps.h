#pragma once
#include <cstddef>
#include <functional>

#include "app/PopUpsManager.h"
#include "platform/Ref.h"

namespace testing_support {

// Steps frames until the generic dialog on screen takes clicks (at most
// maxFrames), then taps its button slot i at its place on screen through the
// input system, as a player does, and steps two frames more. False when no
// such dialog or button showed.
bool tapDialogButton(std::size_t i, const std::function<void()>& frame, int maxFrames = 600);
// Taps button slot i as above, then steps frames until the dialog has gone
// (its button's action runs once its closing ends). False when no such button
// showed or the dialog stayed.
bool answerDialog(std::size_t i, const std::function<void()>& frame, int maxFrames = 600);
// The same as tapDialogButton with the dialog's close button.
bool tapDialogClose(const std::function<void()>& frame, int maxFrames = 600);
// Steps frames until the pop-up on screen takes clicks and part() names one
// of its objects shown, then taps that object at its place on screen and
// steps two frames more. For pop-ups other than the generic dialog.
bool tapPopUpPart(const std::function<platform::GameObject*()>& part, const std::function<void()>& frame,
                  int maxFrames = 600);
// The same with the close button of the pop-up on screen: the dialog's, or
// the shown object named BoutonClose of any other pop-up.
bool tapPopUpClose(const std::function<void()>& frame, int maxFrames = 600);

// The pop-up of class P on screen once it has opened, or null.
template <class P>
P* shownPopUp() {
    auto* p = PopUpsManager::ActifPopUpPortrait.get();
    return p && p->PopupReady() ? p->gameObject().template getComponent<P>() : nullptr;
}
// Taps the part of the pop-up P named by a member, as tapPopUpPart does.
template <class P, class B>
bool tapPopUpPart(platform::Ref<platform::GameObject> B::*part, const std::function<void()>& frame,
                  int maxFrames = 600) {
    return tapPopUpPart(
        [part]() -> platform::GameObject* {
            auto* p = shownPopUp<P>();
            return p ? (p->*part).get() : nullptr;
        },
        frame, maxFrames);
}

}  // namespace testing_support
