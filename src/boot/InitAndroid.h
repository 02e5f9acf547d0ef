#pragma once
#include <string>

#include "boot/InitMobileCommun.h"

// Login flow version 1, for a device without a saved player number: the
// game-services sign-in first (it gates everything), with the advertising id
// and the push token beside it, then the Facebook step, the deferred deep
// link, LOGIN without a player number, and the store's readiness before the
// game goes on.
class InitAndroid : public InitMobileCommun {
public:
    Version version() const override { return Version::V1; }
    // The wait for the store after the login reply is bounded.
    static constexpr float TIMEOUT_BOUTIQUE = 20;
    static constexpr float GIVE_UP_COURT = 15;
    static constexpr float GIVE_UP_LONG = 60;

    bool _socialPlatformOK = false;
    bool _socialPlatformConnected = false;
    bool _deeplinkOK = false;
    bool _deeplinkTimedOut = false;
    static inline bool _deepLinkWaiting = false;
    static inline bool _loginReady = false;

    void Cancel() override;
    void Preinit() override;
    void OnInitComplete() override;
    void DoLogin() override;

    void _Preinit();
    void _googlePlayComplete(bool ok);
    void ForceSocialComplete();
    void DeepLinkResult(const std::string& link);
    void DeepLinkTimeout();
    void OnBeforeLoginComplete();
    void InitPaiementsOK(bool success);
    void BoutiqueTimeout();
    void ResetForRecoFB() override;
    void ValiderNouveauCompteFB() override;

    bool loginReady() const override { return _loginReady; }
    bool deepLinkWaiting() const override { return _deepLinkWaiting; }
    void setDeepLinkWaiting(bool v) override { _deepLinkWaiting = v; }

    static void ResetForTesting();

protected:
    void sauverIdsFacebook(const std::string& actuel) override;
    void apresFacebook() override { DoLogin(); }
    void apresPremierEcran() override;

private:
    void envoyerLogin();
    void deepLinkStep();
    bool attenteBoutique_ = false;
};
