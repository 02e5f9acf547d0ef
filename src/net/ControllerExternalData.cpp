#include "net/ControllerExternalData.h"

#include <algorithm>

#include "net/Settings.h"

std::string ControllerExternalData::VERSION_CLIENT = "3.2";
const std::string ControllerExternalData::PLATEFORME_CLIENT{Settings::PLATEFORME};

bool ControllerExternalData::EstCryptee(ActionsServeur action) {
    return std::find(CryptedActions.begin(), CryptedActions.end(), action) != CryptedActions.end();
}

std::string ControllerExternalData::VersionDepuisApplication(std::string_view version) {
    if (std::count(version.begin(), version.end(), '.') > 1) return std::string(version.substr(0, version.rfind('.')));
    return std::string(version);
}

std::string ControllerExternalData::GetSecureKey(std::int32_t id) {
    std::string s = std::to_string(id);
    if (s.size() < 8) s.insert(0, 8 - s.size(), '0');
    return s.substr(0, 8);
}
