#pragma once
#include "platform/Callback.h"

// The gift-cave requests the cave screens send (the cave's opening and the PP
// exchange's requests are sent by the navigation and the exchange screen).
// Each hands its request to the exchange with `callback` as its completion;
// the reply has refreshed the cave model when it runs.
class ActionsServeurCaverne {
public:
    // "tirelire_spend"; false, sending nothing, while the piggy bank holds
    // less than one spend (bouton_spend).
    static bool Caverne_DepenserTirelire(platform::Callback callback);
    // "pp_unlock" of the catalogue gift at `index`; false, sending nothing,
    // for an index outside the catalogue, an empty slot, or too few PP.
    static bool Caverne_DebloquerCadeauPP(int index, platform::Callback callback);
    // "buy_piece" (button type "buy") or "upgrade_map" for the current gift;
    // false, sending nothing, while its button is greyed ("gris").
    static bool Cadeau_DepensePP(platform::Callback callback);

    // The PP exchange builds its own requests: these stay empty.
    static void OuvirEchangePP() {}
    static void EchangePP_AcheteOffre(int) {}
    static void EchangePP_ResetOffres() {}
};
