/*
 * Finds a button of the pop-up on screen and taps it where it is drawn, stepping frames until the
 * pop-up accepts clicks. The generic dialog is reached by slot number, other pop-ups through a
 * lookup supplied by the caller. Both paths ask for the same things before a tap: PopupReady,
 * GuardPassed and an object active in the hierarchy. The caller provides the frame step, and
 * running out of frames returns false.
 */
#include "support/DialogTaps.h"

#include <string_view>

#include "app/PopUpDialogue.h"
#include "app/PopUpsManager.h"
#include "platform/GameObject.h"
#include "platform/ui/Input.h"

namespace testing_support {

namespace {
// Slot i of the dialog shown once it takes clicks; past the slots, its close button.
platform::GameObject* boutonPret(std::size_t i) {
    auto* p = dynamic_cast<PopUps::PopUpDialogue*>(PopUpsManager::ActifPopUpPortrait.get());
    if (!p || !p->PopupReady() || !p->GuardPassed()) return nullptr;
    auto* b = i < p->boutons.size() ? p->boutons[i].get() : p->boutonClose.get();
    return b && b->activeInHierarchy() ? b : nullptr;
}

// The first object of that name shown under root, depth first.
platform::GameObject* boutonNomme(const platform::GameObject& root, std::string_view nom) {
    // The root's own name is not compared, and a hidden child is skipped together with all it
    // contains.
    for (std::size_t i = 0; i < root.childCount(); ++i) {
        auto* c = root.child(i);
        if (!c->activeInHierarchy()) continue;
        if (c->name() == nom) return c;
        if (auto* o = boutonNomme(*c, nom)) return o;
    }
    return nullptr;
}

bool taper(std::size_t i, const std::function<void()>& frame, int maxFrames) {
    for (int n = 0; n < maxFrames && !boutonPret(i); ++n) frame();
    // Asked again because the loop also ends when the frames run out.
    auto* b = boutonPret(i);
    if (!b) return false;
    platform::ui::Input::tap(platform::ui::Input::screenPointOf(*b));
    frame();
    frame();
    return true;
}
}  // namespace

bool tapDialogButton(std::size_t i, const std::function<void()>& frame, int maxFrames) {
    auto* p = dynamic_cast<PopUps::PopUpDialogue*>(PopUpsManager::ActifPopUpPortrait.get());
    // boutonPret answers a slot past the end with the close button, so with two buttons slot 2
    // would close the dialog instead of failing.
    if (p && i >= p->boutons.size()) return false;
    return taper(i, frame, maxFrames);
}

bool answerDialog(std::size_t i, const std::function<void()>& frame, int maxFrames) {
    for (int n = 0; n < maxFrames && !boutonPret(i); ++n) frame();
    // Read after the wait, so that it identifies the dialog about to be tapped and not one that
    // was still leaving.
    const auto donnees = PopUpsManager::ActualPopUp_Data;
    if (!donnees || !tapDialogButton(i, frame, maxFrames)) return false;
    for (int n = 0; n < maxFrames && PopUpsManager::ActualPopUp_Data == donnees; ++n) frame();
    return PopUpsManager::ActualPopUp_Data != donnees;
}

bool tapDialogClose(const std::function<void()>& frame, int maxFrames) {
    // The largest size_t lies past any list of slots, which leads boutonPret to the close button.
    return taper(static_cast<std::size_t>(-1), frame, maxFrames);
}

bool tapPopUpPart(const std::function<platform::GameObject*()>& part, const std::function<void()>& frame,
                  int maxFrames) {
    auto pret = [&]() -> platform::GameObject* {
        auto* p = PopUpsManager::ActifPopUpPortrait.get();
        if (!p || !p->PopupReady() || !p->GuardPassed()) return nullptr;
        // Looked up anew on each try, since the object may appear only after some frames.
        auto* o = part();
        return o && o->activeInHierarchy() ? o : nullptr;
    };
    for (int n = 0; n < maxFrames && !pret(); ++n) frame();
    auto* o = pret();
    if (!o) return false;
    platform::ui::Input::tap(platform::ui::Input::screenPointOf(*o));
    frame();
    frame();
    return true;
}

bool tapPopUpClose(const std::function<void()>& frame, int maxFrames) {
    return tapPopUpPart(
        []() -> platform::GameObject* {
            auto* actif = PopUpsManager::ActifPopUpPortrait.get();
            if (auto* d = dynamic_cast<PopUps::PopUpDialogue*>(actif)) return d->boutonClose.get();
            return actif ? boutonNomme(actif->gameObject(), "BoutonClose") : nullptr;
        },
        frame, maxFrames);
}

}  // namespace testing_support
