#pragma once
#include <cstdint>
#include <string>

#include "boot/InitMobileCommun.h"

// Login flow version 2, for a device that holds a saved player number: the
// advertising id and the push token, the Facebook step, then LOGIN_V2 with
// that number while the game-services sign-in and the deferred deep link run
// beside it; after the first screen, the account check, the deep-link report
// and the game-services account link.
class InitMobile_V2 : public InitMobileCommun {
public:
    InitMobile_V2();
    ~InitMobile_V2() override;
    Version version() const override { return Version::V2; }

    bool _socialPlatformOK = false;
    bool _loginReady = false;
    static inline bool _deepLinkWaiting = false;
    // The player number sent with the last LOGIN_V2.
    static std::int32_t no_joueur_login() { return no_joueur_login_; }

    void Cancel() override;
    void Preinit() override;
    void OnInitComplete() override;
    void DoLogin() override;

    void OnBeforeLoginComplete();
    void GetGSID();
    void _socialServiceComplete(bool ok);
    void GetFacebookDeepLink();
    void DeepLinkResult(const std::string& link);
    void SendSyncGameCenter();
    void _SyncSocialServiceRetourServeur();
    void _ConfirmLinkGameCenter();
    void _CancelLinkGameCenter();
    void ResetForRecoFB() override;
    void ValiderNouveauCompteFB() override;

    bool loginReady() const override { return _loginReady; }
    bool deepLinkWaiting() const override { return _deepLinkWaiting; }
    void setDeepLinkWaiting(bool v) override { _deepLinkWaiting = v; }

    static void ResetForTesting();

protected:
    void sauverIdsFacebook(const std::string& actuel) override;
    void apresFacebook() override;
    void apresPremierEcran() override;

private:
    void envoyerLogin();
    static inline std::int32_t no_joueur_login_ = -1;
    // "idj_invalide" answers followed in this start-up (one relog at most).
    int relogs_ = 0;
};
