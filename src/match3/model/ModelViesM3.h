#pragma once
#include <optional>

#include "platform/Json.h"

// The player's lives.
class ModelViesM3 {
public:
    static inline int max = 0;
    static inline int attente = 0;
    static inline int _dispo = 0;
    static inline int prochain = 0;
    static inline int cout = 0;

    // The stored count less the lives received and not yet announced, never below 0.
    static int Dispo();
    static void SetDispo(int v) { _dispo = v; }

    // The values of capital.vie a reply carries, each when present.
    struct Lecture {
        std::optional<int> quant;
        std::optional<int> next;
        std::optional<int> max;
    };
    // Reads without changing anything; throws on a value that does not convert.
    static Lecture Lire(const platform::Json& service_m3);
    static void Appliquer(const Lecture& l);
    // Lire then Appliquer: 0, or the refusal result with nothing changed.
    static int FromObject(const platform::Json& service_m3);

    static void ResetToDefaults();
};
