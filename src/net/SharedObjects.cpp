/*
 * Keeps a dictionary of values shared with the server, and the sound and music switches in the
 * device's saved preferences. SetData changes the dictionary and schedules _flush, which sends it
 * whole. FromLogin replaces it with the server's copy and may turn the switches back on, while
 * Reset drops it together with any send still waiting.
 */
#include "net/SharedObjects.h"

#include <memory>
#include <string>

#include "foundation/SetTimeout.h"
#include "foundation/TypeFromServer.h"
#include "net/ControllerExternalData.h"
#include "net/ModelPrincipal.h"
#include "net/PHP_SharedObject.h"
#include "platform/Log.h"
#include "platform/SavedPreferences.h"

namespace {
// Built in one place so that adding, forcing, testing and removing all name the same timer.
platform::Callback flushCallback() { return platform::Callback::bindStatic<&SharedObjects::_flush>(); }
}  // namespace

// The pointer leads into data itself: do not keep it across SetData, FromLogin or Reset.
const platform::Json* SharedObjects::GetData(std::string_view name) {
    if (!data || !data->is_object()) return nullptr;
    auto it = data->find(name);
    return it == data->end() ? nullptr : &*it;
}

void SharedObjects::SetData(std::string_view name, platform::Json value) {
    // FromLogin may have stored something other than a dictionary; it is discarded here, since a
    // named value needs an object to go into.
    if (!data || !data->is_object()) data = platform::Json::object();
    (*data)[std::string(name)] = std::move(value);
    Flush(false);
}

void SharedObjects::Flush(bool force) {
    if (force) SetTimeout::ForceNow(flushCallback());
    else SetTimeout::Add(flushCallback(), 1.0f);
}

void SharedObjects::_flush() {
    if (!data) return;
    auto req = std::make_shared<PHP_SharedObject>();
    // The text holds the whole dictionary, so one send carries all the changes made before it.
    req->data = platform::toCompactJson(*data);
    ControllerExternalData::SendAction(req, false);
}

std::int32_t SharedObjects::GetEntier(std::string_view name) {
    const platform::Json* v = GetData(name);
    if (!v) return 0;
    try {
        return Utilities::TypeFromServer::GetInt(v);
    } catch (const std::exception&) {
        // A value the server stored in another form reads as unset.
        return 0;
    }
}

// Only the exact text "false" means off, so a device with nothing saved starts with sound on.
bool SharedObjects::EtatSon() { return platform::savedPreferences().GetString("EtatSon", "") != "false"; }

void SharedObjects::SetEtatSon(bool etat) {
    platform::savedPreferences().SetString("EtatSon", etat ? "true" : "false");
    SetLastSoundUpdate(ModelPrincipal::GetTimeStamp());
}

bool SharedObjects::EtatMusic() { return platform::savedPreferences().GetString("EtatMusic", "") != "false"; }

void SharedObjects::SetEtatMusic(bool etat) {
    platform::savedPreferences().SetString("EtatMusic", etat ? "true" : "false");
    SetLastSoundUpdate(ModelPrincipal::GetTimeStamp());
}

std::int32_t SharedObjects::LastSoundUpdate() { return platform::savedPreferences().GetInt("LastSoundUpdate", 0); }
void SharedObjects::SetLastSoundUpdate(std::int32_t t) { platform::savedPreferences().SetInt("LastSoundUpdate", t); }
std::int32_t SharedObjects::LastForceKDO() { return platform::savedPreferences().GetInt("LastOpenKDO", 0); }
void SharedObjects::SetLastForceKDO(std::int32_t t) { platform::savedPreferences().SetInt("LastOpenKDO", t); }

void SharedObjects::FromLogin(const platform::Json& shared) {
    if (shared.is_object() && shared.contains("datas")) {
        const platform::Json& datas = shared["datas"];
        // Emptied before decoding, so an unusable text leaves no dictionary rather than the values
        // held before the login.
        data.reset();
        if (datas.is_string()) {
            auto decoded = platform::parseJson(datas.get_ref<const std::string&>());
            if (decoded && decoded->is_object()) data = std::move(*decoded);
        }
        if (!data) platform::logLine(platform::LogLevel::Warning, "[SharedObjects] \"datas\" is not a dictionary text; starting empty");
    } else {
        data = shared;
    }
    // A change exactly DUREE_RAPPEL_SON old keeps the player's choice; one second older turns both
    // switches on. The setters stamp the current time, so the period starts again. The time stamp
    // must be up to date before this call.
    if (LastSoundUpdate() < ModelPrincipal::GetTimeStamp() - DUREE_RAPPEL_SON) {
        SetEtatMusic(true);
        SetEtatSon(true);
    }
}

void SharedObjects::Reset() {
    // Tested before the removal, after which a pending send could no longer be detected.
    if (SetTimeout::IsScheduled(flushCallback()))
        platform::logLine(platform::LogLevel::Warning, "[SharedObjects] reset dropped a change not yet sent");
    SetTimeout::Remove(flushCallback());
    data.reset();
}
