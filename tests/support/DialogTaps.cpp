#include "support/DialogTaps.h"

#include "app/PopUpDialogue.h"
#include "app/PopUpsManager.h"
#include "platform/ui/Input.h"

namespace testing_support {

namespace {
platform::GameObject* boutonPret(std::size_t i) {
    auto* p = dynamic_cast<PopUps::PopUpDialogue*>(PopUpsManager::ActifPopUpPortrait.get());
    if (!p || !p->PopupReady() || !p->GuardPassed() || i >= p->boutons.size()) return nullptr;
    auto* b = p->boutons[i].get();
    return b && b->activeInHierarchy() ? b : nullptr;
}
}  // namespace

bool tapDialogButton(std::size_t i, const std::function<void()>& frame, int maxFrames) {
    for (int n = 0; n < maxFrames && !boutonPret(i); ++n) frame();
    auto* b = boutonPret(i);
    if (!b) return false;
    platform::ui::Input::tap(platform::ui::Input::screenPointOf(*b));
    frame();
    frame();
    return true;
}

}  // namespace testing_support
