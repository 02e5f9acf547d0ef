/*
 * Holds the replaceable functions that interface parts call for the hand cursor, links, time,
 * currency and pop-ups. One shared set is created with default behaviour on first use; callers
 * reach it through Get() and may put their own functions in it. Reset() brings the defaults back,
 * and Hooks() compares each entry with a fresh default set.
 */
#include "ui/UiKitServices.h"

#include "foundation/CurrencyFormatter.h"
#include "platform/Clock.h"
#include "ui/LiensExternes.h"

namespace {
long long nowSeconds() { return platform::Clock::nowSeconds(); }

UiKitServices defaults() {
    UiKitServices s;
    s.ShowHandCursor = [] {};
    s.RemoveHandCursor = [] {};
    s.AfficheLink = [](const std::string& id) { LiensExternes::Ouvrir(id); };
    // Seconds left until t, negative once it has passed: 100 seconds ahead gives 100, 5 seconds
    // ago gives -5. The next one is its mirror.
    s.GetTempsRestantTo = [](long long t) { return t - nowSeconds(); };
    s.GetTempsPasseFrom = [](long long t) { return nowSeconds() - t; };
    // Decimals only below 10000 dollars, whatever the caller asks.
    s.FormatCurrencyTirelire = [](int usd, bool fixe) {
        return CurrencyFormatter::format("USD", static_cast<float>(usd), fixe && usd < 10000);
    };
    s.FormatCurrencyUser = [](int usd, bool fixe) {
        // The currency is asked for at each call through the shared set, so a replaced Devise
        // takes effect here too.
        return CurrencyFormatter::format(UiKitServices::Get().Devise(), static_cast<float>(usd), fixe && usd < 10000);
    };
    s.Devise = [] { return std::string("USD"); };
    s.CaverneCadeauxCloseAllPopUps = [] { return false; };
    s.CaverneLockedCadeauxCloseAllIB = [] {};
    return s;
}
}  // namespace

UiKitServices& UiKitServices::Get() {
    // Built once, on the first call; later calls return the same object.
    static UiKitServices services = defaults();
    return services;
}

// Assigns into the shared object, so references obtained earlier stay valid but see the defaults.
void UiKitServices::Reset() { Get() = defaults(); }

platform::HookStates UiKitServices::Hooks() {
    const UiKitServices& s = Get();
    // A separate set that stays untouched when the shared one is changed.
    static const UiKitServices d = defaults();
    return {
        {"UiKitServices.ShowHandCursor", platform::atDefault(s.ShowHandCursor, d.ShowHandCursor)},
        {"UiKitServices.RemoveHandCursor", platform::atDefault(s.RemoveHandCursor, d.RemoveHandCursor)},
        {"UiKitServices.AfficheLink", platform::atDefault(s.AfficheLink, d.AfficheLink)},
        {"UiKitServices.GetTempsRestantTo", platform::atDefault(s.GetTempsRestantTo, d.GetTempsRestantTo)},
        {"UiKitServices.GetTempsPasseFrom", platform::atDefault(s.GetTempsPasseFrom, d.GetTempsPasseFrom)},
        {"UiKitServices.FormatCurrencyTirelire",
         platform::atDefault(s.FormatCurrencyTirelire, d.FormatCurrencyTirelire)},
        {"UiKitServices.FormatCurrencyUser", platform::atDefault(s.FormatCurrencyUser, d.FormatCurrencyUser)},
        {"UiKitServices.Devise", platform::atDefault(s.Devise, d.Devise)},
        {"UiKitServices.CaverneCadeauxCloseAllPopUps",
         platform::atDefault(s.CaverneCadeauxCloseAllPopUps, d.CaverneCadeauxCloseAllPopUps)},
        {"UiKitServices.CaverneLockedCadeauxCloseAllIB",
         platform::atDefault(s.CaverneLockedCadeauxCloseAllIB, d.CaverneLockedCadeauxCloseAllIB)},
    };
}
