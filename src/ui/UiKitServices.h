#pragma once
#include <functional>
#include <string>

#include "platform/HookState.h"

// What the interface kit asks of the layers above it, named after the services
// that answer. Each higher layer installs its own entry when it starts; until
// then the defaults below stand in (the device clock with no server offset,
// dollars, no cave screen, no pointer shape, links opened by LiensExternes).
struct UiKitServices {
    // GameController.ShowHandCursor / RemoveHandCursor: the pointer shape over buttons.
    std::function<void()> ShowHandCursor;
    std::function<void()> RemoveHandCursor;
    // ViewManager.AfficheLink: a link id of a rich text nobody listens to.
    std::function<void(const std::string&)> AfficheLink;
    // ModelPrincipal.GetTempsRestantTo / GetTempsPasseFrom: seconds to or since a
    // server timestamp, on the server's clock.
    std::function<long long(long long)> GetTempsRestantTo;
    std::function<long long(long long)> GetTempsPasseFrom;
    // ModelPrincipal.FormatCurrencyTirelire: "$" and the dollar amount;
    // ModelPrincipal.FormatCurrencyUser: the amount in the player's currency.
    std::function<std::string(int, bool)> FormatCurrencyTirelire;
    std::function<std::string(int, bool)> FormatCurrencyUser;
    // ModelJoueur.Devise: the player's ISO currency code.
    std::function<std::string()> Devise;
    // CaverneCadeaux.Me?.CloseAllPopUps(): true when the opened cave existed.
    std::function<bool()> CaverneCadeauxCloseAllPopUps;
    // CaverneLockedCadeaux.CloseAllIB().
    std::function<void()> CaverneLockedCadeauxCloseAllIB;

    static UiKitServices& Get();
    // Each entry, and whether it still holds its default.
    static platform::HookStates Hooks();
    // Back to the defaults (tests, a full reset).
    static void Reset();
};
