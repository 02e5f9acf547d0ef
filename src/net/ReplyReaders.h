#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "foundation/EcrituresDifferees.h"
#include "net/ActionsServeur.h"
#include "platform/Json.h"

// Who reads each action's reply. The protocol reads its own models' replies;
// each feature registers at start-up the readers of the replies that fill its
// models, and the parts of the login and level replies that are its own. An
// action with no reader is refused (ModelPrincipal::UpdateModels).
class ReplyReaders {
public:
    // Reads a reply that passed the exchange's checks; answers a RetourServeur value.
    using Reader = std::int32_t (*)(const platform::Json& reponse);
    // Reads a feature's part of a reply's service object, queuing its writes
    // so the reply is taken whole or not at all.
    using Section = void (*)(const platform::Json& service, Utilities::EcrituresDifferees& ecritures);

    // The parts of shared replies that features read, in the order they are read.
    enum class Part : int {
        Login_Notifs,
        Login_Social,
        Login_Popups,
        Login_FB,
        Login_Profil,
        // After the server-stored preferences: the sound and music switches.
        Login_Sons,
        Match3_SaveTimes,
        Match3_Ranking,
        Count
    };
    static constexpr std::size_t kParts = static_cast<std::size_t>(Part::Count);

    // Registering again replaces; a null reader drops the action's.
    static void Register(ActionsServeur action, Reader reader);
    static Reader Find(ActionsServeur action);
    // Whether an action with no reader is to be told in the log now: once per
    // action, so a server that keeps sending it does not flood the log, and
    // never for the actions whose reply carries nothing to read.
    static bool TellMissing(ActionsServeur action);
    static void RegisterPart(Part part, Section section);
    // Queues the registered parts from first to last (both included), in order.
    static void ReadParts(Part first, Part last, const platform::Json& service, Utilities::EcrituresDifferees& w);

    // Back to the protocol's own readers only, nothing told yet (tests).
    static void Reset();

private:
    static std::array<Reader, NB_ACTIONS_SERVEUR> readers_;
    static inline std::array<Section, kParts> parts_{};
    static inline std::array<bool, NB_ACTIONS_SERVEUR> told_{};
};
