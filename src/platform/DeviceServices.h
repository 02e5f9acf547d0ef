#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/Callback.h"
#include "platform/StorePayments.h"
#include "platform/SocialSdk.h"

namespace platform {

// The device services the login flows and the attribution reporter call, each
// a small interface; DeviceServices holds the process-wide ones (recording
// stand-ins until a device plugs in its own).

// The device's advertising identifier, asked for asynchronously.
struct AdvertisingIdAnswer {
    std::string id;
    bool trackingEnabled = false;
    std::string error;
};
class AdvertisingIdService {
public:
    virtual ~AdvertisingIdService() = default;
    // False when the request cannot be started (no answer will come).
    virtual bool Request(Delegate<const AdvertisingIdAnswer&> done) = 0;
};

// The push-notification service.
class PushService {
public:
    virtual ~PushService() = default;
    // False when the service cannot start (no registration will come).
    virtual bool Initialise() = 0;
    virtual bool NotificationsAllowed() const = 0;
    virtual bool NotificationsEnabled() const = 0;
    // (provider name, registration id); may fire again later.
    Delegate<const std::string&, const std::string&> OnRegistration;
    // The user data of a clicked notification.
    Delegate<const std::map<std::string, std::string>&> OnNotificationClicked;
};

// The game-services sign-in client.
class GameServicesClient {
public:
    virtual ~GameServicesClient() = default;
    virtual void Configure(bool debugLog) = 0;
    virtual void Activate() = 0;
    virtual bool SignedIn() const = 0;
    virtual void SignIn(Delegate<bool> done) = 0;
    virtual std::string LocalUserId() const = 0;
};

// The attribution service's SDK.
class AttributionSdk {
public:
    virtual ~AttributionSdk() = default;
    virtual void SetDevKey(const std::string& key) = 0;
    virtual void SetAppId(const std::string& appId) = 0;
    virtual void Start(const std::string& key) = 0;
    // The install conversion data, as JSON text, delivered later.
    virtual void RequestConversionData(Delegate<const std::string&> done) = 0;
    virtual void RecordEvent(const std::string& name, const std::map<std::string, std::string>& values) = 0;
};

// Analytics: receives the player id, gender and birth year.
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    virtual void SetUserId(const std::string& id) = 0;
    virtual void SetUserGender(bool male) = 0;
    virtual void SetUserBirthYear(int year) = 0;
};

class DeviceServices {
public:
    static AdvertisingIdService& AdvertisingId();
    static PushService& Push();
    static GameServicesClient& GameServices();
    static SocialSdk& Social();
    static AttributionSdk& Attribution();
    static StorePaymentService& Store();
    static AnalyticsService& Analytics();
    // False off Android-like devices (the push step then needs the opt-in).
    static bool IsAndroid();

    struct Set {
        std::shared_ptr<AdvertisingIdService> advertisingId;
        std::shared_ptr<PushService> push;
        std::shared_ptr<GameServicesClient> gameServices;
        std::shared_ptr<SocialSdk> social;
        std::shared_ptr<AttributionSdk> attribution;
        std::shared_ptr<StorePaymentService> store;
        std::shared_ptr<AnalyticsService> analytics;
        bool android = true;
    };
    // Replaces the services; an empty slot takes the default stand-in.
    static void Install(Set services);
    // Replaces the store alone (the desktop's stand-in store with its file).
    static void InstallStore(std::shared_ptr<StorePaymentService> store);
    // Back to the default stand-ins.
    static void Reset();
};

}  // namespace platform
