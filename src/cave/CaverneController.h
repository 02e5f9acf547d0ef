#pragma once
#include <memory>

#include "cave/CaverneVue.h"

class ModelCadeauCaverne;

// The two actions of the open cave screen: spending the piggy bank into the
// gift gauges and unlocking a locked real gift with PP. Each sends one
// request, lets the screen animate the reply, then gives the controls back.
class CaverneController {
public:
    // The open cave screen when it wakes; `vivant` is its life token, so a
    // reply that comes after the screen went reaches nothing.
    static void Init(CaverneVue* vue, std::weak_ptr<const void> vivant);

    // The spend button.
    static void DepenserTirelire();
    // A real gift tile's button: `id` is the gift's catalogue index.
    static void CliqueCadeau(int id);
    // A tile's button: the tile names its gift, found in the catalogue by
    // identity, so a grid that closed up over an empty slot never acts on
    // another gift.
    static void CliqueCadeau(const std::shared_ptr<ModelCadeauCaverne>& cadeau);

    static void DepenserTirelire_ServerComplete();
    static void DepenserTirelire_AnimeComplete();
    static void CadeauDebloquePP_ServeurComplete();
    static void CadeauDebloquePP_AnimeComplete();

    static bool ActionEnCours() { return _actionEnCours; }
    // The catalogue index of the gift being unlocked, -1 when none.
    static int IndexEnOuverture() { return _id; }

    static void Reset();

private:
    static CaverneVue* Vue();

    static inline CaverneVue* vue_ = nullptr;
    static inline std::weak_ptr<const void> vivant_;
    static inline bool _actionEnCours = false;
    static inline int _id = -1;
};
