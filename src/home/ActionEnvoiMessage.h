#pragma once
#include <string>

#include "foundation/EcrituresDifferees.h"
#include "platform/Callback.h"
#include "platform/Json.h"

// Sending a mail to the support.
class ActionEnvoiMessage {
public:
    enum class CasRetour { ErreurSujet = 0, ErreurMessage = 1, ErreurEnvoi = 2, Success = 3 };
    using Retour = platform::Delegate<CasRetour, const std::string&>;

    // Fewest characters (not bytes) of a subject and of a body.
    static constexpr std::size_t SUJET_MIN = 4;
    static constexpr std::size_t MESSAGE_MIN = 10;

    // The server accepted the last mail.
    static inline bool AutoriseLast = false;

    // Refuses a short subject or body at once; else sends the mail behind the
    // overlay and answers after (the latest caller only) with the outcome and
    // the text to show.
    static void EnvoyerMessage(const std::string& sujet, const std::string& message, Retour after);

    // The SEND_MESSAGES object: accepted when "etat"."autorise" is the text "1".
    static void FromEnvoiMessage(const platform::Json& messagerie);
    static void LireEnvoiMessage(const platform::Json& messagerie, Utilities::EcrituresDifferees& ecritures);

    static void ResetForTesting() { _envoiMessageCompleteAction = {}; AutoriseLast = false; }

private:
    static void envoiTermine();
    static inline Retour _envoiMessageCompleteAction;
};
