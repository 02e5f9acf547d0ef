/*
 * Reports events to the attribution SDK and carries the install conversion to the game server.
 * Conversion data may come before the login: HandleConversionDatas then parks it in
 * ConversionDatas, and SendLogin replays it. The saved "DONE" mark ends the work for later runs
 * too; a non-organic install gets it only once the request's callback reaches ConversionDataSent,
 * any other install at once.
 */
#include "net/AppsFlyerIntegration.h"

#include <map>
#include <memory>

#include "foundation/Logger.h"
#include "net/ControllerExternalData.h"
#include "net/PHP_AppsFlyerConversion.h"
#include "platform/Culture.h"
#include "platform/DeviceServices.h"
#include "platform/Json.h"
#include "platform/NumberText.h"
#include "platform/SavedPreferences.h"

namespace {
void conversionRecue(const std::string& datas) { AppsFlyerIntegration::HandleConversionDatas(datas); }

// Only an absent key gives the default; a number such as 12 comes back as "12", and a JSON null as
// "null".
std::string texteOu(const platform::Json& o, const char* cle, const char* defaut) {
    if (!o.contains(cle)) return defaut;
    const auto& v = o[cle];
    if (v.is_string()) return v.get<std::string>();
    // A value that is not text is taken as its JSON writing.
    return platform::toCompactJson(v);
}
}  // namespace

void AppsFlyerIntegration::Init() {
    auto& sdk = platform::DeviceServices::Attribution();
    sdk.SetDevKey(AF_DEV_KEY);
    sdk.SetAppId(ANDROID_PACKAGE_NAME);
    sdk.Start(AF_DEV_KEY);
    if (platform::savedPreferences().GetString(PREF_CONVERSION, "") != "DONE")
        sdk.RequestConversionData(platform::Delegate<const std::string&>::bindStatic<&conversionRecue>());
}

void AppsFlyerIntegration::SendLogin() {
    SendEvent("af_login");
    // LoggedIn must be set before the replay, or HandleConversionDatas would park the data again.
    LoggedIn = true;
    if (!ConversionDatas.empty()) HandleConversionDatas(ConversionDatas);
}

void AppsFlyerIntegration::SendPurchase(const std::string& currency, float revenu, int nb_gem) {
    // The invariant format keeps a decimal point in the revenue whatever the player's language.
    const auto& nf = platform::Culture::invariant().numbers();
    platform::DeviceServices::Attribution().RecordEvent(
        "af_purchase", {{"af_currency", currency},
                        {"af_revenue", platform::numtext::formatGeneral(revenu, 7, nf)},
                        {"af_quantity", std::to_string(nb_gem)}});
}

void AppsFlyerIntegration::SendEvent(const std::string& event_name) {
    OnEvent(event_name);
    platform::DeviceServices::Attribution().RecordEvent(event_name, {});
}

void AppsFlyerIntegration::HandleConversionDatas(const std::string& conversion_datas) {
    if (ConversionSent) return;
    auto& prefs = platform::savedPreferences();
    const std::string marque = prefs.GetString(PREF_CONVERSION, "");
    Logger::LogError("[AppsFlyerIntegration] HandleConversionDatas", conversion_datas, marque);
    // Empty data leaves ConversionSent false, so a later delivery is still handled; the saved mark
    // sets it and spares the next calls the lookup.
    if (marque == "DONE" || conversion_datas.empty()) {
        ConversionSent = marque == "DONE";
        return;
    }
    if (!LoggedIn) {
        ConversionDatas = conversion_datas;
        return;
    }
    auto json = platform::parseJson(conversion_datas);
    // Unreadable data marks nothing as done, so the conversion can be asked for again at the next
    // start.
    if (!json || !json->is_object()) return;
    const std::string status = texteOu(*json, "af_status", "N/A");
    const std::string media = texteOu(*json, "media_source", "N/A");
    const std::string agency = texteOu(*json, "agency", "N/A");
    const std::string campaign = texteOu(*json, "campaign", "N/A");
    const std::string cost = texteOu(*json, "cost_cents_USD", "0");
    if (status == "Non-organic") {
        auto req = std::make_shared<PHP_AppsFlyerConversion>();
        // The agency stands in for a missing media source; when both are missing, "N/A" is sent.
        req->media_source = media == "N/A" ? agency : media;
        req->campaign = campaign;
        req->cost_cents_USD = cost;
        req->raw = conversion_datas;
        req->callback_empty = platform::Callback::bindStatic<&AppsFlyerIntegration::ConversionDataSent>();
        // Nothing is marked here: if the callback never comes, the next Init requests the data
        // again.
        ControllerExternalData::SendAction(req, false);
        return;
    }
    ConversionSent = true;
    prefs.SetString(PREF_CONVERSION, "DONE");
}

void AppsFlyerIntegration::ConversionDataSent() {
    ConversionSent = true;
    platform::savedPreferences().SetString(PREF_CONVERSION, "DONE");
}

// The mark in the saved preferences stays, so after "DONE" a reset alone doesn't make the
// conversion go out again.
void AppsFlyerIntegration::ResetForTesting() {
    LoggedIn = false;
    ConversionSent = false;
    ConversionDatas.clear();
    OnEvent = {};
}
