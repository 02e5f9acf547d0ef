#pragma once
#include <map>
#include <string>

#include "platform/Json.h"

namespace localserver {

// The account pages the game frames: the postal profile's form and the
// write-a-message form, and what each answers once sent. A saved profile's
// answer page sends the game its changes (a refresh to the game's message
// address); both pages keep their close handshake for the game's close button.
class AccountPages {
public:
    using Champs = std::map<std::string, std::string>;

    // The profile's form, filled from the record; erreur ("" for none) on top.
    static std::string ProfileForm(const platform::Json& fiche, const std::string& action, const std::string& erreur);
    // The saved profile: its changes ("maj") handed to the game.
    static std::string ProfileSaved(const platform::Json& maj);
    // Why a sent profile form is refused ("" when it is taken).
    static std::string ProfileRefusal(const Champs& champs);
    // The fields of the form, in its order.
    static const char* const kProfileFields[8];

    static std::string MessageForm(const std::string& action, const Champs& champs, const std::string& erreur);
    static std::string MessageSent();
    // A page for a visitor without a session.
    static std::string SignedOut(const std::string& titre, const std::string& fermeture);

    static std::string Escape(const std::string& s);
};

}  // namespace localserver
