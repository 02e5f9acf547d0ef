#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "foundation/EcrituresDifferees.h"
#include "platform/Json.h"
#include "social/ModelRankingSoloGain.h"

// The solo milestones: one state and one reward per milestone, by index. The
// server sends the two lists together, but they are kept as they came, so a
// reader must stop at the shorter.
class ModelRankingSolo {
public:
    enum Etat : std::int32_t { COLLECTE = 0, BLOQUE = 1, COLLECTABLE = 2 };

    static inline std::vector<std::int32_t> boutons;
    // A slot whose item was not an object stays empty, so the others keep their index.
    static inline std::vector<std::optional<ModelRankingSoloGain>> gains;

    // Reads "bouton" and "param" of `o`; each list replaces its array only when present.
    static void FromObject(const platform::Json& o);
    static void Lire(const platform::Json& o, Utilities::EcrituresDifferees& w);
    static void Reset();
};
