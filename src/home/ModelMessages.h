#pragma once
#include <optional>
#include <vector>

#include "foundation/EcrituresDifferees.h"
#include "home/ModelMessage.h"
#include "platform/Json.h"

// The mailbox.
class ModelMessages {
public:
    // Rebuilt by each list reply; none before the first.
    static inline std::optional<std::vector<ModelMessage>> ListeMessages;

    // The GET_MESSAGES object: "liste" rebuilds the list, else "message"
    // {"num_message", "value"} fills one body; then "maj"."nouveau_mail" is the
    // unread count.
    static void FromGetMessages(const platform::Json& messages);
    static void LireGetMessages(const platform::Json& messages, Utilities::EcrituresDifferees& ecritures);

    static void Reset() { ListeMessages.reset(); }
};
