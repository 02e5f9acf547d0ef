#pragma once
#include "social/ModelRankingClassement.h"

// One entry of the friends ranking: a world entry plus whether an inactive
// friend may be sent a reactivation request. The placeholder (no object) is
// the fake entry that stands for the reactivation row.
struct ModelRankingAmis : ModelRankingClassement {
    bool inactif_ok = false;  // key "bouton"
    bool is_fake = false;

    ModelRankingAmis() = default;
    explicit ModelRankingAmis(const platform::Json* o) { FromObject(o); }

    void FromObject(const platform::Json* o);
    bool IsInactif() const { return couleur == "gris"; }
};
