#pragma once
#include <optional>

#include "platform/Json.h"

// The mushroom harvest: collected mushrooms, whether harvesting is on, and
// when it comes back on or the harvest is lost.
class ModelChampisM3 {
public:
    static inline int quantite = 0;
    static inline bool actif = false;
    static inline int next_actif = 0;
    static inline int next_mort = 0;
    static inline int cout = 0;
    static inline int destruction = 0;

    // Mushrooms harvested on the board. The first of a new harvest starts its
    // lifetime and refreshes the whole view.
    static void AddChampisFromMatch3(int toAdd);

    struct Lecture {
        std::optional<int> quantite;
        std::optional<bool> actif;
        std::optional<int> next_actif;
        std::optional<int> next_mort;
        std::optional<int> cout;
        std::optional<int> destruction;
    };
    // Reads without changing anything; throws on an unreadable value
    // (champi_actif not a text, a number that does not convert).
    static Lecture Lire(const platform::Json& service_m3);
    static void Appliquer(const Lecture& l);
    static int FromObject(const platform::Json& service_m3);

    static void ResetToDefaults();
};
