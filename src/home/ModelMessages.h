#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "foundation/EcrituresDifferees.h"
#include "home/ModelMessage.h"
#include "platform/Json.h"

// The mailbox.
class ModelMessages {
public:
    using Liste = std::vector<std::shared_ptr<ModelMessage>>;
    // Rebuilt by each list reply, in the server's order; none before the first.
    static inline std::optional<Liste> ListeMessages;

    // The GET_MESSAGES object: "liste" rebuilds the list (the old messages drop
    // their pending receivers), else "message" {"num_message", "value"} fills
    // one body; then "maj"."nouveau_mail" (not -1) is the unread count.
    static void FromGetMessages(const platform::Json& messages);
    static void LireGetMessages(const platform::Json& messages, Utilities::EcrituresDifferees& ecritures);
    // The first message of that number; null without one.
    static std::shared_ptr<ModelMessage> GetMessageByID(std::int32_t id);

    static void Reset();
};
