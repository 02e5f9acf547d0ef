#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/Json.h"

// The player's small preferences. Some live on the server: a dictionary the
// login reply hands over and the client sends back whole (SHARED_OBJECT) a
// second after the last change. The others live on the device: the sound and
// music switches, when they last changed, and when the daily bonus was taken.
class SharedObjects {
public:
    // The server-stored dictionary; none until the login reply or a change.
    static inline std::optional<platform::Json> data;

    // The value under name, or null without a dictionary or such a key.
    static const platform::Json* GetData(std::string_view name);
    // Stores value under name (creating the dictionary) and schedules the send.
    static void SetData(std::string_view name, platform::Json value);
    // Sends the dictionary: at once with force (a pending send is dropped),
    // else one second from now, so that changes close together make one request.
    static void Flush(bool force);

    // Named integers of the server dictionary; 0 when missing.
    static std::int32_t OpenKDO() { return GetEntier("OpenKDO"); }
    static void SetOpenKDO(std::int32_t v) { SetData("OpenKDO", v); }
    static std::int32_t OpenFB() { return GetEntier("OpenFB"); }
    static void SetOpenFB(std::int32_t v) { SetData("OpenFB", v); }
    static std::int32_t invitable_page() { return GetEntier("invitable_page"); }
    static void Setinvitable_page(std::int32_t v) { SetData("invitable_page", v); }
    static std::int32_t invitable_update() { return GetEntier("invitable_update"); }
    static void Setinvitable_update(std::int32_t v) { SetData("invitable_update", v); }

    // Device preferences. A switch is on unless its saved text is exactly
    // "false"; setting one stamps LastSoundUpdate with the server time.
    static bool EtatSon();
    static void SetEtatSon(bool etat);
    static bool EtatMusic();
    static void SetEtatMusic(bool etat);
    static std::int32_t LastSoundUpdate();
    static void SetLastSoundUpdate(std::int32_t t);
    static std::int32_t LastForceKDO();
    static void SetLastForceKDO(std::int32_t t);

    // Switches not touched for this long are turned back on at login.
    static constexpr std::int32_t DUREE_RAPPEL_SON = 777600;  // 9 days

    // The login reply's "shared" object: "datas" holds the dictionary as JSON
    // text; without it the object itself is the dictionary.
    static void FromLogin(const platform::Json& shared);

    // A new account: the dictionary is forgotten and a pending send dropped,
    // so nothing of the previous account is sent under the next one.
    static void Reset();

    // The send itself (the frame timer runs it).
    static void _flush();

private:
    static std::int32_t GetEntier(std::string_view name);
};
