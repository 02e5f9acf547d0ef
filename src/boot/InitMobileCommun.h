#pragma once
#include <string>

#include "app/IInit.h"
#include "platform/DeviceServices.h"
#include "social/AmiFB.h"

// The steps both device login flows share: the advertising id, the push token,
// the Facebook step with its retry dialogs, the player and game state checks
// after the login, the Facebook account check and the deep-link report. Each
// flow adds its own order of steps and its login request.
class InitMobileCommun : public IInit {
public:
    static constexpr float TIMEOUT_IDFA = 5;
    static constexpr float TIMEOUT_NOTIFS = 5;

    bool _initOK = false;
    bool _idfaOK = false;
    bool _notifsOK = false;
    bool _facebookOK = false;
    bool _loginOK = false;
    std::string IDFA;
    bool WasFB = false;
    std::string ID_FB;
    bool FirstFBFail = true;
    AmiFB datasfb1, datasfb2;
    std::string DeepLinkLogin;

    void LoginComplete() override;
    void CheckEtatJeu() override;

    // Steps (public for the dialogs' buttons and the tests).
    void GetIDFA();
    void IdfaReady(const platform::AdvertisingIdAnswer& answer);
    void IdfaTimeOut();
    // always: registers whatever the saved opt-in says.
    void _getNotificationID(bool always);
    void NotifIDRecu(const std::string& provider, const std::string& regId);
    void CancelGetNotif();
    void InitFacebook();
    void _facebookComplete();
    void DoRetryConnectFB();
    void CancelConnectFB2();
    void RetryConnectFB();
    void RetryConnectFB2();
    void CancelConnectFB();
    void CheckCompteFacebook();
    void DataFbReceived1(const AmiFB& d);
    void DataFbReceived2(const AmiFB& d);
    void ErreurCompteFB1();
    void ErreurCompteFB2();
    virtual void ResetForRecoFB() = 0;
    virtual void ValiderNouveauCompteFB() = 0;
    void SendDeepLink();

    bool facebookEnCours() const { return _facebookEnCours; }
    virtual bool loginReady() const = 0;
    virtual bool deepLinkWaiting() const = 0;
    virtual void setDeepLinkWaiting(bool v) = 0;

protected:
    // The current Facebook id has been found: each flow saves the ids its way.
    virtual void sauverIdsFacebook(const std::string& actuel) = 0;
    // After the Facebook step, completed or given up.
    virtual void apresFacebook() = 0;
    // After the first screen was asked for (the follow-up tasks).
    virtual void apresPremierEcran() = 0;
    // The device id ("PLAYER_UID", made once).
    static std::string deviceId();
    // The fields both login requests carry: device, Facebook, push token,
    // advertising id and deep link.
    template <class Login>
    void champsLogin(Login& req) {
        req.UID = deviceId();
        req.FB_ID = facebookId();
        req.FB_LANG = facebookLangue();
        req.NOTIF_TOKEN = jetonPush();
        req.IDFA = IDFA;
        req.DeepLinkFB = DeepLinkLogin;
    }
    static std::string facebookId();
    static std::string facebookLangue();
    static std::string jetonPush();
    void cancelCommun();
    void preinitCommun();

    bool _facebookEnCours = false;
    int profilsRecus_ = 0;
};
