#include "platform/DeviceServices.h"

#include "platform/StandInDeviceServices.h"

namespace platform {

namespace {
DeviceServices::Set& actuels() {
    static DeviceServices::Set s;
    return s;
}
void assurer() {
    // The push slot stands for the whole set: when it is empty, nothing has been installed yet or
    // Reset has just run.
    if (!actuels().push) StandInDeviceServices::Install(DeviceProfile{});
}
}  // namespace

AdvertisingIdService& DeviceServices::AdvertisingId() { return assurer(), *actuels().advertisingId; }
PushService& DeviceServices::Push() { return assurer(), *actuels().push; }
GameServicesClient& DeviceServices::GameServices() { return assurer(), *actuels().gameServices; }
SocialSdk& DeviceServices::Social() { return assurer(), *actuels().social; }
AttributionSdk& DeviceServices::Attribution() { return assurer(), *actuels().attribution; }
StorePaymentService& DeviceServices::Store() { return assurer(), *actuels().store; }
AnalyticsService& DeviceServices::Analytics() { return assurer(), *actuels().analytics; }
bool DeviceServices::IsAndroid() { return assurer(), actuels().android; }

void DeviceServices::Install(Set services) {
    // Empty slots take the default stand-ins.
    if (!services.advertisingId || !services.push || !services.gameServices || !services.social ||
        !services.attribution || !services.store || !services.analytics) {
        Set defaut = actuels();
        if (!defaut.push) {
            StandInDeviceServices::Install(DeviceProfile{});
            defaut = actuels();
        }
        if (!services.advertisingId) services.advertisingId = defaut.advertisingId;
        if (!services.push) services.push = defaut.push;
        if (!services.gameServices) services.gameServices = defaut.gameServices;
        if (!services.social) services.social = defaut.social;
        if (!services.attribution) services.attribution = defaut.attribution;
        if (!services.store) services.store = defaut.store;
        if (!services.analytics) services.analytics = defaut.analytics;
    }
    actuels() = std::move(services);
}

void DeviceServices::InstallStore(std::shared_ptr<StorePaymentService> store) {
    // The set is filled first so that the store replaces one slot of it; a null store changes
    // nothing.
    assurer();
    if (store) actuels().store = std::move(store);
}

void DeviceServices::Reset() {
    StandInDeviceServices::DropPending();
    actuels() = Set{};
}

}  // namespace platform
