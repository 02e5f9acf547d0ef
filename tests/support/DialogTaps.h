#pragma once
#include <cstddef>
#include <functional>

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

}  // namespace testing_support
