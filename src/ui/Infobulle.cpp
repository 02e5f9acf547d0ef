/*
 * Shows the bubble when it has text, counts its age in Update and fades it out when the age
 * reaches `persistance`. Showing it again restarts the age and clears fadingOut_, the flag that
 * keeps Update from starting the same fade-out each frame.
 */
#include "ui/Infobulle.h"

#include "foundation/ExtensionsMethods.h"
#include "platform/Engine.h"
#include "platform/tween/Tweens.h"
#include "ui/UiKitServices.h"

void Infobulle::Awake() {
    alpha = gameObject().getOrAddComponent<platform::ui::CanvasGroup>();
    alpha->setAlpha(0);
    if (auto* t = texte.get()) t->setText("");
    if (auto* z = zone.get()) zoneimg = z->getComponent<platform::ui::Image>();
    if (auto* img = zoneimg.get()) ExtensionsMethods::SetAlpha(*img, 0);
}

void Infobulle::SetText(const std::string& value) {
    if (auto* t = texte.get()) t->setText(value);
}

void Infobulle::fadeTo(float target) {
    auto* g = alpha.get();
    if (!g) return;
    // One fade at a time: a new one replaces a running one from where it is.
    platform::tween::kill(g, false);
    platform::tween::fade(*g, target, 0.2f);
}

bool Infobulle::AfficherInfo() {
    // Runs before the empty test, since it may supply the text.
    if (updateText) updateText();
    auto* t = texte.get();
    if (!t || t->text().empty()) return false;
    _time = 0;
    fadingOut_ = false;
    fadeTo(1);
    return true;
}

void Infobulle::MasquerInfoDirect() {
    fadingOut_ = true;
    fadeTo(0);
}

void Infobulle::Update() {
    // A negative value holds the bubble open: its age stands still until released() sets a delay
    // again.
    if (persistance < 0) return;
    _time += static_cast<float>(gameObject().engine().time().deltaTime);
    if (_time >= persistance && !fadingOut_) MasquerInfoDirect();
}

void Infobulle::OnPointerDown(platform::ui::PointerEventData&) {
    const auto& s = UiKitServices::Get();
    if (CloseAllOthers && s.CaverneCadeauxCloseAllPopUps && s.CaverneCadeauxCloseAllPopUps()) {
        In = true;
        persistance = -1;
    }
    if (CaverneLockedIB && s.CaverneLockedCadeauxCloseAllIB) s.CaverneLockedCadeauxCloseAllIB();
    // Comes after the closing calls, so this bubble is shown even if they closed it too.
    AfficherInfo();
}

void Infobulle::released() {
    // Only a held bubble gets the short delay of 0.8 s; the others keep their own.
    if (!In) return;
    _time = 0;
    persistance = 0.8f;
}
