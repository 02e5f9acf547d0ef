#pragma once
#include <map>
#include <string>

#include "platform/Json.h"

namespace localserver {

// The account pages the game frames: the postal profile's form and the
// write-a-message form, and what each answers once sent. A saved profile's
// answer page sends the game its changes (a refresh to the game's message
// address); both pages keep their close handshake for the game's close button.
// Each is written in the player's language (English for one it is not written in).
class AccountPages {
public:
    using Champs = std::map<std::string, std::string>;

    // The profile's form, filled from the record; erreur ("" for none) on top.
    static std::string ProfileForm(const platform::Json& fiche, const std::string& action, const std::string& erreur,
                                   const std::string& langue);
    // The saved profile: its changes ("maj") and the gems it earned
    // ("bonus_recu", when above 0) handed to the game.
    static std::string ProfileSaved(const platform::Json& maj, int bonus, const std::string& langue);
    // Why a sent profile form is refused ("" when it is taken).
    static std::string ProfileRefusal(const Champs& champs, const std::string& langue);
    // The fields of the form, in its order.
    static const char* const kProfileFields[8];

    static std::string MessageForm(const std::string& action, const Champs& champs, const std::string& erreur,
                                   const std::string& langue);
    // Why a sent message is refused.
    static std::string MessageRefusal(const std::string& langue);
    static std::string MessageSent(const std::string& langue);
    // The profile's page (or the write-a-message page) for a visitor without a session.
    static std::string SignedOut(bool profil, const std::string& langue);

    static std::string Escape(const std::string& s);
};

}  // namespace localserver
