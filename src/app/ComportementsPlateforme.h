#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "app/IInit.h"
#include "platform/Callback.h"
#include "platform/HookState.h"

// The one way to the device-specific behaviour: the selected login flow, the
// in-app pages and the store page, and the device's record of player numbers
// ("no_joueur" without Facebook, "fb_accounts" per Facebook id). Static.
class ComportementsPlateforme {
public:
    static inline bool HasIframe = false;

    // The selected flow, chosen on first use from the saved player numbers.
    static IInit& MyInit();
    static IInit::Version Version() { return MyInit().version(); }

    static void Preinit() { MyInit().Preinit(); }
    static void OnInitComplete() { MyInit().OnInitComplete(); }
    static void DatasFromExternal() { MyInit().DatasFromExternal(); }
    static void LoginComplete() { MyInit().LoginComplete(); }
    static void CheckEtatJeu() { MyInit().CheckEtatJeu(); }
    static void ChangeBackground(int scene, int num) { MyInit().ChangeBackground(scene, num); }
    static void AfficheIFrame(const std::string& url, int width, int height) { MyInit().AfficheIFrame(url, width, height); }
    static void CloseIFrame(bool clear) { MyInit().CloseIFrame(clear); }
    static void AfficheProfil() { MyInit().AfficheProfil(); }
    static void OpenAppRating() { MyInit().OpenMyAppInStore(true); }
    static void OpenMyAppInStore() { MyInit().OpenMyAppInStore(false); }
    static void AfficheEcrireMessage(platform::Callback onClose) { MyInit().AfficheEcrireMessage(std::move(onClose)); }
    static void Cancel() { MyInit().Cancel(); }
    // The store page received with INIT, in the system browser.
    static void AfficheMobileRating();

    static void InitV2();
    static void InitV1();

    // Makes the flow of a version. The flows reach the features above the
    // shell, so the boot installs this; without it a flow that does nothing
    // stands in and says so in the log.
    using FabriqueFlux = std::unique_ptr<IInit> (*)(IInit::Version);
    static void SetFabrique(FabriqueFlux fabrique) { fabrique_ = fabrique; }
    static platform::HookStates Hooks() { return {{"ComportementsPlateforme.Fabrique", fabrique_ == nullptr}}; }

    static std::int32_t GetNoJoueur(const std::string& idfb);
    static void AddNoJoueur(const std::string& idfb, std::int32_t no_joueur);
    static void AddFacebookAccount(const std::string& idfb, std::int32_t no_joueur);
    static void ResetNumeroJoueur(std::int32_t idj);
    static void ResetAllIds();

    // The web view's pages (installed by the in-app pages; none: nothing opens).
    static void SetPagesWeb(IPagesWeb* pages) { pages_ = pages; }
    static IPagesWeb* PagesWeb() { return pages_; }

    // Tests only: the next use chooses the flow again.
    static void ResetForTesting();

private:
    static void choisir();
    static std::unique_ptr<IInit> creer(IInit::Version version);
    static inline std::unique_ptr<IInit> myInit_;
    static inline FabriqueFlux fabrique_ = nullptr;
    static inline IPagesWeb* pages_ = nullptr;
};
