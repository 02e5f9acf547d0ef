#pragma once
#include <optional>

#include "platform/Json.h"

// The piggy-bank objective of the level: mushrooms to collect and the money
// they win.
class ModelObjectifM3 {
public:
    static inline int attente = 0;
    static inline int num = 0;
    static inline int reward = 0;
    static inline int champi = 0;
    static inline bool gagne = false;
    static inline int achat_complement = 0;

    struct Lecture {
        std::optional<int> num;
        std::optional<int> reward;
        std::optional<int> champi;
        std::optional<bool> gagne;
        std::optional<int> tirelire;
        std::optional<int> achat_complement;
    };
    // Reads without changing anything; throws on an unreadable value (gagne
    // not a boolean, a number that does not convert).
    static Lecture Lire(const platform::Json& service_m3);
    // Also writes the player's piggy bank (ModelJoueur::Tirelire).
    static void Appliquer(const Lecture& l);
    static int FromObject(const platform::Json& service_m3);

    static void ResetToDefaults();
};
