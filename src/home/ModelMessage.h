#pragma once
#include <cstdint>
#include <string>

#include "platform/Callback.h"
#include "platform/Json.h"
#include "platform/Trackable.h"

// One mail of the mailbox, owned by the list (ModelMessages). Request
// completions reach it through a weak handle, so a list replaced meanwhile
// leaves them nothing to call.
class ModelMessage : public platform::Trackable {
public:
    enum EtatMessage : std::int32_t { LU = 0, NON_LU = 1 };
    using Receveur = platform::Delegate<const std::string&>;

    std::int32_t ID = 0;          // "num_message", the key of every request about it
    std::int32_t NumElement = 0;  // "num", running number in the list
    std::string Sujet;
    std::string Message;          // the body as rich text; empty until fetched
    std::int32_t Etat = LU;       // "etat": 0 read, any other value unread
    std::string Heure;            // "heure_gain", shown as the server wrote it

    bool NonLu() const { return Etat != LU; }

    // Throws ConversionError on a value that does not convert.
    static std::shared_ptr<ModelMessage> FromData(const platform::Json& item);
    // The server's HTML as rich text, links coloured.
    void SetMessageFromServer(const std::string& html);
    // Hands the body to after (may be empty), fetching it first when needed,
    // and marks the message read when the body was already there.
    void GetMessageContent(Receveur after);
    // Forgets the pending body receiver.
    void Dispose() { _getMessageContentCompleteAction = {}; }
    bool ReceveurEnAttente() const { return static_cast<bool>(_getMessageContentCompleteAction); }

private:
    // The fetch reply has been read: the body is there (or stands in), and the
    // pending receiver gets it.
    void contenuRecu();
    Receveur _getMessageContentCompleteAction;
};
