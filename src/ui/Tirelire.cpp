/*
 * Writes the amount as rich text and lets Update alternate between the dollar form and the
 * player's currency. _nextTime is both the wait before the next swap and the switch: a negative
 * value stops Update, as it does before the first SetTirelire and for a player who uses USD.
 */
#include "ui/Tirelire.h"

#include "foundation/ExtensionsMethods.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "ui/UiKitServices.h"

void Tirelire::SetTirelire(int value) {
    _montant_USD = value;
    showUSD();
}

void Tirelire::SetScale(float scale) {
    ExtensionsMethods::SetScale(platform::ui::RectTransform::of(gameObject()), scale);
}

void Tirelire::showUSD() {
    isUSD = true;
    const auto& s = UiKitServices::Get();
    // forceAvecVirgule wins when both flags are set; only forceSansVirgule alone makes this false.
    const bool fixe = forceAvecVirgule ? true : !forceSansVirgule;
    const std::string amount = s.FormatCurrencyTirelire(_montant_USD, fixe);
    const std::string material = materialString.empty() ? "BubCyrilic_OutlineShadow" : materialString;
    if (auto* t = texte.get())
        t->setText("<font=\"BubCyrilic SDF\" material=\"" + material + "\"><b>" + prefixe.value_or("") + amount + "</b>");
    if (s.Devise() != "USD") {
        // Restarting the wait gives a new amount its full 6 seconds in dollars, even if it arrives
        // while the other currency shows.
        _time = 0;
        _nextTime = 6;
    } else {
        _nextTime = -1;
    }
}

void Tirelire::showCurrency() {
    isUSD = false;
    const std::string amount = UiKitServices::Get().FormatCurrencyUser(_montant_USD, true);
    if (auto* t = texte.get())
        t->setText("<font=\"BubCyrilic SDF\" material=\"BubCyrilic_TextePopupBulle\"><color=#000000>= " +
                   prefixe.value_or("") + amount + "</size></color>");
    _nextTime = 2;
    _time = 0;
}

void Tirelire::Update() {
    if (_nextTime < 0) return;
    _time += static_cast<float>(gameObject().engine().time().deltaTime);
    if (_time <= _nextTime) return;
    _time = 0;
    if (isUSD)
        showCurrency();
    else
        showUSD();
}
