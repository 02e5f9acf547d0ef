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
    s.GetTempsRestantTo = [](long long t) { return t - nowSeconds(); };
    s.GetTempsPasseFrom = [](long long t) { return nowSeconds() - t; };
    // Decimals only below 10000 dollars, whatever the caller asks.
    s.FormatCurrencyTirelire = [](int usd, bool fixe) {
        return CurrencyFormatter::format("USD", static_cast<float>(usd), fixe && usd < 10000);
    };
    s.FormatCurrencyUser = [](int usd, bool fixe) {
        return CurrencyFormatter::format(UiKitServices::Get().Devise(), static_cast<float>(usd), fixe && usd < 10000);
    };
    s.Devise = [] { return std::string("USD"); };
    s.CaverneCadeauxCloseAllPopUps = [] { return false; };
    s.CaverneLockedCadeauxCloseAllIB = [] {};
    return s;
}
}  // namespace

UiKitServices& UiKitServices::Get() {
    static UiKitServices services = defaults();
    return services;
}

void UiKitServices::Reset() { Get() = defaults(); }
